// The small timetables as one HTML page: an outer table with so many small
// timetables per row ("Número de horarios por fila"), each a bold title (with
// the tutor beside it when more than three days show) over a bordered grid
// of the chosen days and periods whose cells hold two short lines.
#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/html/html_documents.h"
#include "print/html/html_writer.h"
#include "print/print_state.h"
#include "print/small_timetable_cells.h"
#include "print/small_timetable_settings.h"
#include "print/timetable_labels.h"
#include "services/message_boxes.h"

namespace print {
namespace {

constexpr int kSmallDayChars = 8;
constexpr int kSmallLabelChars = 2;
constexpr int kSmallSpacerChars = 2;
constexpr int kSmallWidthSpare = 4;
constexpr int kTitleCells = 3;
constexpr int kStrTutorMark = 821;  // "T:"

// A short text in its kind's colour.
void WriteSmallKindText(HtmlBytes& out, int kind, const std::string& text) {
  WriteHtmlKindFontTag(out, kind);
  WriteHtmlText(out, text);
  WriteExportText(out, "</font>");
}

void WriteSmallBoldAbbreviation(HtmlBytes& out, int kind, int element) {
  WriteHtmlKindFontTag(out, kind);
  WriteExportText(out, "<b>");
  WriteHtmlText(out, SmallAbbreviation(kind, element, kSmallAbbreviationChars));
  WriteExportText(out, "</b></font>");
}

// The title: with more than three days of a group or teacher, a table of
// three cells, the abbreviation in the middle and "T:" with the first tutor
// partner on the right; else the abbreviation alone.
void WriteSmallTitle(HtmlBytes& out, int kind, int element, int width, int days) {
  if (kind == model::kRooms || days < kSmallFewestDaysForTutor) {
    WriteSmallBoldAbbreviation(out, kind, element);
  } else {
    const int third = width / kTitleCells;
    WriteHtmlTableStart(out, 0);
    WriteExportText(out, "<tr>");
    WriteHtmlWidthCell(out, kHtmlAlignCentre, third);
    WriteHtmlCellEndLine(out);
    WriteHtmlWidthCell(out, kHtmlAlignCentre, third);
    WriteSmallBoldAbbreviation(out, kind, element);
    WriteHtmlCellEndLine(out);
    WriteHtmlWidthCell(out, kHtmlAlignCentre, third);
    const int partner = FirstSmallTutorPartner(kind, element);
    const std::string mark = platform::Cp1252FromUtf8(services::LoadResString(kStrTutorMark));
    if (partner >= 0 && !mark.empty()) {
      const int other = kind == model::kGroups ? model::kTeachers : model::kGroups;
      WriteExportText(out, mark + " ");
      WriteSmallKindText(out, other, SmallAbbreviation(other, partner, kSmallAbbreviationChars));
    }
    WriteHtmlCellEndLine(out);
    WriteExportText(out, "</tr></table>");
  }
  WriteExportNewline(out);
  WriteHtmlTableStart(out, 1);
}

// A cell: two lines, the second a non-breaking space when the cell shows
// nothing there. A group's second class starts its line on a new line of
// the file; a room's or teacher's groups always do.
void WriteSmallCell(HtmlBytes& out, int kind, const SmallCellLines& lines) {
  const bool first = !lines.subject1.empty() || !lines.other1.empty();
  if (first) {
    WriteSmallKindText(out, model::kSubjects, lines.subject1);
    WriteExportText(out, " ");
    WriteSmallKindText(out, lines.otherKind1, lines.other1);
  }
  if (first && (kind != model::kGroups || !lines.subject2.empty())) {
    WriteHtmlBrLine(out);
  } else {
    WriteExportText(out, "<br>");
  }
  if (!lines.group.empty()) {
    WriteSmallKindText(out, model::kGroups, lines.group);
  } else if (!lines.subject2.empty()) {
    WriteSmallKindText(out, model::kSubjects, lines.subject2);
    WriteExportText(out, " ");
    WriteSmallKindText(out, lines.otherKind2, lines.other2);
  } else {
    WriteHtmlNbsp(out, 1);
  }
  if (lines.digit > 0) WriteExportText(out, " " + FurtherCountText(lines.digit));
}

void WriteSmallTimetable(HtmlBytes& out, int kind, int element, const std::vector<int>& days,
                         const std::vector<int>& periods, int width) {
  WriteSmallTitle(out, kind, element, width, static_cast<int>(days.size()));
  WriteExportText(out, "<tr>");
  WriteHtmlWidthCell(out, kHtmlAlignCentre, kSmallLabelChars);
  WriteHtmlCellEndLine(out);
  for (int day : days) {
    WriteHtmlWidthCell(out, kHtmlAlignCentre, kSmallDayChars);
    WriteExportText(out, "<b>");
    WriteHtmlText(out, platform::Cp1252FromUtf8(TimetableLabel(kLabelFirstDay + day)).substr(0, kSmallDayChars));
    WriteExportText(out, "</b>");
    WriteHtmlCellEndLine(out);
  }
  WriteExportText(out, "</tr>");
  const model::WorkingTimetable& w = model::Working();
  for (int period : periods) {
    WriteExportText(out, "<tr>");
    WriteHtmlWidthCell(out, kHtmlAlignCentre, kSmallLabelChars);
    WriteHtmlText(out, std::string(1, static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period])));
    WriteHtmlCellEndLine(out);
    for (int day : days) {
      const int cell = day * model::PeriodsPerDay() + period;
      const int unit = model::TableValue(w.base.matrix[static_cast<std::size_t>(kind)], element * w.cellsPerWeek + cell);
      const bool shown = unit > 0 && model::UnitHasElementForOutput(kind, element, unit) != 0;
      WriteHtmlTopCell(out);
      WriteSmallCell(out, kind, shown ? SmallCellLinesOf(kind, element, unit) : SmallCellLines{});
      WriteHtmlCellEndLine(out);
    }
    WriteExportText(out, "</tr>");
  }
}

}  // namespace

void WriteHtmlSmallTimetables(HtmlBytes& out) {
  const int kind = PrintState().elementKind;
  const std::vector<int> days = ChosenSmallDays();
  const std::vector<int> periods = ChosenSmallPeriods();
  const int width = kSmallDayChars * static_cast<int>(days.size()) + kSmallWidthSpare;
  const int perRow = std::max(SmallSheet().across, 1);
  const int count = model::ElementCountOfKind(kind);
  HtmlOutput().widths.fill(0);
  HtmlOutput().widths[kHtmlExtraWidth] = SmallTimetableByte(kind, kSmallExtraWidth);
  WriteHtmlHead(out);
  WriteHtmlPageHeader(out);
  WriteHtmlTableStart(out, 0);
  for (int position = NextSmallTimetableElement(kind, 0); position < count;) {
    for (int i = 0; i < perRow && position < count; ++i, position = NextSmallTimetableElement(kind, position + 1)) {
      if (i == 0) {
        WriteExportText(out, "<tr>");
      } else {
        WriteHtmlWidthCell(out, kHtmlAlignCentreTop, kSmallSpacerChars);
        WriteHtmlCellEndLine(out);
      }
      WriteHtmlWidthCell(out, kHtmlAlignCentreTop, width);
      WriteSmallTimetable(out, kind, model::ElementAtOrderPosition(kind, position), days, periods, width);
      WriteExportText(out, "</table>");
      WriteHtmlCellEndLine(out);
    }
    WriteExportText(out, "</tr>");
  }
  WriteExportText(out, "</table>");
  WriteExportNewline(out);
  WriteHtmlFoot(out);
}

}  // namespace print
