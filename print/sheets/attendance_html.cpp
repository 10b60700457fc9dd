// The attendance sheets as one HTML document (data kind 133): a page per
// sheet the printed sheets would give, with the same head, rows and cells.
#include <cstdint>
#include <string>
#include <vector>

#include "files/files.h"
#include "files/print_settings.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "print/html/html_writer.h"
#include "print/html_output.h"
#include "print/sheets/attendance_sheets.h"
#include "print/timetable_labels.h"
#include "services/print_service.h"

namespace print {
namespace {

constexpr int kHtmlSheetsKind = 133;
constexpr int kSheetTimeCellChars = 6;

AttendanceRun& HtmlSheetsRun() {
  static AttendanceRun run;
  return run;
}

void WriteSheetHead(HtmlBytes& out, const AttendanceRun& run, int element, int day) {
  WriteHtmlPageHeader(out);
  WriteHtmlBrLine(out);
  WriteHtmlTableRowCell(out, 0);
  WriteHtmlKindFontTag(out, run.kind);
  WriteHtmlText(out, platform::Cp1252FromUtf8(TimetableLabel(run.kind)));
  WriteExportText(out, "</font>: ");
  WriteHtmlCellEndLine(out);
  bool first = true;
  const auto writeName = [&](int kind, int named) {
    if (!first) {
      WriteExportText(out, "<tr><td>");
      WriteHtmlCellEndLine(out);
    }
    first = false;
    WriteExportText(out, "<td>");
    WriteHtmlText(out, platform::Cp1252FromUtf8(SheetElementName(kind, named)));
    WriteExportText(out, "</td></tr>");
    WriteExportNewline(out);
  };
  writeName(run.kind, element);
  if (run.classOptions.oneTimetable) {
    for (int s = NextSelectedSubject(element); s >= 0; s = NextSelectedSubject(s)) {
      if (model::IsElementPrintable(model::kSubjects, s) != 0) writeName(model::kSubjects, s);
    }
  }
  WriteExportText(out, "</table>");
  WriteHtmlBrLine(out);
  WriteHtmlText(out, platform::Cp1252FromUtf8(TimetableLabel(kLabelDay) + ": " + TimetableLabel(kLabelFirstDay + day)));
  WriteExportText(out, "<br>");
  WriteHtmlBrLine(out);
  WriteHtmlTableStart(out, 1);
  WriteExportText(out, "<tr>");
  WriteHtmlWidthCell(out, kHtmlAlignCentre, kSheetTimeCellChars);
  WriteHtmlCellEndLine(out);
  const auto& w = run.settings.widths;
  const int columns[kSheetColumnTitles] = {w[kSheetClassColumn], w[kSheetSecondColumn], w[kSheetThirdColumn]};
  for (int t = 0; t < kSheetColumnTitles; ++t) {
    if (t > 0 && columns[t] <= 0) continue;
    WriteHtmlWidthCell(out, kHtmlAlignCentre, columns[t]);
    WriteExportText(out, "<b>");
    WriteHtmlText(out, run.settings.titles[static_cast<std::size_t>(t)]);
    WriteExportText(out, "</b>");
    WriteHtmlCellEndLine(out);
  }
  WriteExportText(out, "</tr>");
  WriteExportNewline(out);
}

void WriteSheetTimes(HtmlBytes& out, int period) {
  WriteHtmlTopCell(out);
  WriteExportText(out, "<b>");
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
  HtmlOutput().cellNotEmpty = false;
  WriteHtmlTopCell(out);
  int column = 0;
  for (const SheetClass& c : SheetCellClasses(run.kind, element, day, period, run.classOptions)) {
    if (column != 0) column = run.settings.widths[kSheetClassColumn];
    for (const SheetItem& item : c) {
      // A kind of width 0 is not shown and takes no room, as on the printed sheet.
      if (run.settings.widths[static_cast<std::size_t>(item.kind)] > 0) column = WriteHtmlCellElement(out, item.kind, item.element, column, 0);
    }
  }
  if (!HtmlOutput().cellNotEmpty) WriteHtmlNbsp(out, 1);
  WriteHtmlCellEndLine(out);
  for (int index : {kSheetSecondColumn, kSheetThirdColumn}) {
    if (run.settings.widths[static_cast<std::size_t>(index)] <= 0) continue;
    WriteHtmlTopCell(out);
    WriteHtmlNbsp(out, 1);
    WriteHtmlCellEndLine(out);
  }
  WriteExportText(out, "</tr>");
  WriteExportNewline(out);
}

void WriteSheetsDocument(HtmlBytes& out) {
  const AttendanceRun& run = HtmlSheetsRun();
  HtmlOutputSettings& s = HtmlOutput();
  s.widths.fill(0);
  for (int i = 0; i < kSheetWidthValues && i < kHtmlWidthCount; ++i) s.widths[static_cast<std::size_t>(i)] = run.settings.widths[static_cast<std::size_t>(i)];
  WriteHtmlHead(out);
  bool first = true;
  ForEachAttendanceSheet(run, !run.onlyWithClasses, [&](int element, int day) {
    if (!first) WriteHtmlPageSeparator(out);
    first = false;
    WriteSheetHead(out, run, element, day);
    for (int period : ChosenSheetPeriods()) WriteSheetRow(out, run, element, day, period);
    WriteExportText(out, "</table><br><br>");
    WriteExportNewline(out);
    return true;
  });
  WriteHtmlFoot(out);
}

}  // namespace

void WriteAttendanceSheetsHtml(platform::WindowHandle owner, const AttendanceRun& run) {
  HtmlSheetsRun() = run;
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
