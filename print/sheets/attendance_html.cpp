// The attendance sheets as one HTML document (data kind 133): a page per
// sheet the printed sheets would give, with the same head, rows and cells.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "files/files.h"
#include "files/print_settings.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "print/html/html_writer.h"
#include "print/html_output.h"
#include "print/sheets/attendance_sheets.h"
#include "print/sheets/sheet_html.h"
#include "print/timetable_labels.h"
#include "services/print_service.h"

namespace print {
namespace {

// Builds the whole HTML document in a byte buffer. WriteAttendanceSheetsHtml parks a copy of the
// run in a static and starts the output for the data kind under which RegisterAttendanceSheetsHtml
// entered its writer. That writer receives just the buffer and an int, so it reads the run back
// from the static. For each element and day that ForEachAttendanceSheet visits, it writes a head
// that leaves a table open, a row per chosen period and the closing tag.
constexpr int kHtmlSheetsKind = 133;
constexpr int kSheetTimeCellChars = 6;

AttendanceRun& HtmlSheetsRun() {
  static AttendanceRun run;
  return run;
}

void WriteAttendanceSheetHtmlHead(HtmlBytes& out, const AttendanceRun& run, int element, int day) {
  WriteHtmlPageHeader(out);
  WriteHtmlBrLine(out);
  std::vector<std::pair<int, int>> named{{run.kind, element}};
  // With one sheet for all subjects, the head also names the selected subjects after this one,
  // skipping those that are not printable.
  if (run.classOptions.oneTimetable) {
    for (int s = NextSelectedSubject(element); s >= 0; s = NextSelectedSubject(s)) {
      if (model::IsElementPrintable(model::kSubjects, s) != 0) named.emplace_back(model::kSubjects, s);
    }
  }
  WriteSheetHtmlNames(out, run.kind, named);
  WriteHtmlText(out, platform::Cp1252FromUtf8(TimetableLabel(kLabelDay) + ": " + TimetableLabel(kLabelFirstDay + day)));
  WriteExportText(out, "<br>");
  WriteHtmlBrLine(out);
  WriteHtmlTableStart(out, 1);
  WriteExportText(out, "<tr>");
  WriteHtmlWidthCell(out, kHtmlAlignCentre, kSheetTimeCellChars);
  WriteHtmlCellEndLine(out);
  WriteSheetHtmlTitles(out, run.settings);
}

void WriteSheetTimes(HtmlBytes& out, int period) {
  WriteHtmlTopCell(out);
  WriteExportText(out, "<b>");
  // Start times are two-byte words, so period 3 is read 6 bytes past kPeriodStartOffset. A start
  // of 0 means the period has no times, and its one-character label is written instead.
  const int start = model::ParameterWord(model::kPeriodStartOffset + 2 * period);
  if (start > 0) {
    char text[16] = {};
    model::FormatMinutesBlank(start, text);
    WriteExportText(out, std::string(text) + "<br>");
    model::FormatMinutesBlank(model::ParameterWord(model::kPeriodEndOffset + 2 * period), text);
    WriteExportText(out, text);
  } else {
    WriteExportText(out, std::string(1, static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period])));
  }
  WriteExportText(out, "</b>");
  WriteHtmlCellEndLine(out);
}

void WriteSheetRow(HtmlBytes& out, const AttendanceRun& run, int element, int day, int period) {
  WriteExportText(out, "<tr>");
  WriteSheetTimes(out, period);
  // Cleared before the classes are written, so that after the loop it tells whether this cell got
  // content; if not, a non-breaking space fills it.
  HtmlOutput().cellNotEmpty = false;
  WriteHtmlTopCell(out);
  int column = 0;
  for (const SheetClass& c : SheetCellClasses(run.kind, element, day, period, run.classOptions)) {
    // Once a class has left a nonzero position, the next one starts from the full class column
    // width: with a width of 20 and a returned position of 7, it is handed 20.
    if (column != 0) column = run.settings.widths[kSheetClassColumn];
    column = WriteSheetHtmlItems(out, run.settings, c, column);
  }
  if (!HtmlOutput().cellNotEmpty) WriteHtmlNbsp(out, 1);
  WriteSheetHtmlRowEnd(out, run.settings);
}

// The sheet of the element for the day: its head and a row per chosen period.
void WriteAttendanceSheetHtml(HtmlBytes& out, const AttendanceRun& run, int element, int day) {
  WriteAttendanceSheetHtmlHead(out, run, element, day);
  for (int period : ChosenSheetPeriods()) WriteSheetRow(out, run, element, day, period);
  WriteExportText(out, "</table><br><br>");
  WriteExportNewline(out);
}

void WriteSheetsDocument(HtmlBytes& out) {
  const AttendanceRun& run = HtmlSheetsRun();
  UseSheetHtmlWidths(run.settings);
  WriteHtmlHead(out);
  bool first = true;
  ForEachAttendanceSheet(run, !run.onlyWithClasses, [&](int element, int day) {
    if (!first) WriteHtmlPageSeparator(out);
    first = false;
    WriteAttendanceSheetHtml(out, run, element, day);
    return true;
  });
  WriteHtmlFoot(out);
}

}  // namespace

void WriteAttendanceSheetsHtml(platform::WindowHandle owner, const AttendanceRun& run) {
  HtmlSheetsRun() = run;
  // The colour choice is loaded for this kind before the output and stored back afterwards,
  // whatever the output's outcome, since its result is not looked at.
  HtmlOutput().fontColourChoice = files::SheetHtmlColourTable(run.kind);
  services::PrintEngine().requestFlags = 0;
  RunHtmlOutput(owner, kHtmlSheetsKind, {});
  files::SetSheetHtmlColourTable(run.kind, HtmlOutput().fontColourChoice);
}

void RegisterAttendanceSheetsHtml() {
  files::RegisterDataKindWriter(kHtmlSheetsKind, [](std::vector<std::uint8_t>& out, int) {
    WriteSheetsDocument(out);
    return true;
  });
}

}  // namespace print
