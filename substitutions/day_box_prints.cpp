// The day boxes: the classes of one date to cover in a ruled table, by
// periods (each row a period, a block per class side by side) or by columns
// (a column of blocks per absent teacher, a row per class period of the
// day), with the notes under it.
#include "substitutions/day_box_prints.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "services/fixed_texts.h"
#include "services/message_boxes.h"
#include "services/print_service.h"
#include "substitutions/covered_classes.h"
#include "substitutions/day_box_layout.h"
#include "substitutions/substitution_cells.h"
#include "substitutions/substitution_list.h"
#include "substitutions/substitutions_window.h"

namespace substitutions {
namespace {

constexpr int kStrDayBoxTitle = 568;        // "Sustituciones"
constexpr int kStrNotes = 4252;             // "Notas:"
constexpr int kStrPeriodHeading = 519;      // "Hora"
constexpr int kStrTeacherHeading = 515;     // "Profesor"
constexpr int kStrAbsentHeading = 4721;     // "ausente"
constexpr int kStrSubjectHeading = 512;     // "Asignatura"
constexpr int kStrGroupHeading = 513;       // "Grupo"
constexpr int kStrRoomHeading = 514;        // "Aula"
constexpr int kStrSubstituteHeading = 4724;  // "sustituto"
constexpr int kDayBoxReportKind = 0;
constexpr int kDayBoxLines = 21;
constexpr int kDayBoxFontCategories = 31;
constexpr int kFieldAbsent = 1;
constexpr int kFieldSubject = 2;
constexpr int kFieldGroup = 3;
constexpr int kFieldRoom = 4;
constexpr int kFieldSubstitute = 5;
constexpr int kWidestName = 35;
constexpr int kLabelOnlyWidth = 5;
constexpr int kTimesWidth = 10;
constexpr unsigned kBoxText = platform::kTextSingleLine | platform::kTextNoPrefix;

enum class BoxRule { Heading = 0, FirstRow = 1, RowLine = 2, TableEnd = 3, PageHeading = 4, PageEnd = 5, FurtherRow = 6 };

services::PrintJob& BoxJob() { return services::PrintEngine(); }

// The x positions of the table on the page.
struct BoxGeometry {
  DayBoxWidths widths;
  int quarter = 0;
  int half = 0;
  int left = 0;        // the outer frame
  int inner = 0;       // the inner left border
  int periodEnd = 0;   // the period column's right border
  int blockWidth = 0;
  int right = 0;       // the outer frame

  int BlockLeft(int block) const { return periodEnd + block * blockWidth; }
  // The left of a field (1 to 5) inside a block.
  int FieldOffset(int field) const {
    int chars = 0;
    for (int f = kFieldAbsent; f < field; ++f) chars += widths.used[static_cast<std::size_t>(f)];
    return chars * BoxJob().charWidth;
  }
};

BoxGeometry MeasureBox(const DayBoxWidths& widths) {
  const services::PrintJob& job = BoxJob();
  BoxGeometry g;
  g.widths = widths;
  g.quarter = job.charWidth / 4;
  g.half = job.charWidth / 2;
  g.left = job.leftMargin;
  g.inner = g.left + g.quarter;
  g.periodEnd = g.inner + widths.used[0] * job.charWidth;
  for (int f = kFieldAbsent; f < kDayBoxFields; ++f) g.blockWidth += widths.used[static_cast<std::size_t>(f)] * job.charWidth;
  g.right = g.periodEnd + widths.perRow * g.blockWidth + g.quarter;
  return g;
}

int LineTop() { return BoxJob().headerHeight + BoxJob().linePosition; }
int LinesLeft() { return (BoxJob().bodyHeight - BoxJob().linePosition) / std::max(BoxJob().lineHeight, 1); }

void DrawVerticals(const BoxGeometry& g, int top, int bottom) {
  for (int x : {g.left, g.right, g.inner, g.periodEnd}) services::DrawPrintLine(x, top, x, bottom);
  for (int block = 0; block < g.widths.perRow; ++block) {
    for (int f = kFieldAbsent; f < kDayBoxFields; ++f) {
      if (g.widths.typed[static_cast<std::size_t>(f)] == 0) continue;
      const int x = g.BlockLeft(block) + g.FieldOffset(f);
      services::DrawPrintLine(x, top, x, bottom);
    }
    const int end = g.BlockLeft(block + 1);
    services::DrawPrintLine(end, top, end, bottom);
  }
}

void DrawCentred(const std::string& text, int left, int right, int top) {
  services::DrawPrintText(text, {left, top, right, top + BoxJob().lineHeight}, kBoxText | platform::kTextCentre);
}

// A heading over the width of its field, cut to it; a one-line heading a
// half line down.
void DrawHeading(int left, int typed, int top, const std::string& first, const std::string& second = {}) {
  const int right = left + typed * BoxJob().charWidth;
  const auto cut = [typed](const std::string& s) { return services::FirstCodePoints(s, typed); };
  if (second.empty()) {
    DrawCentred(cut(first), left, right, top + BoxJob().lineHeight / 2);
    return;
  }
  DrawCentred(cut(first), left, right, top);
  DrawCentred(cut(second), left, right, top + BoxJob().lineHeight);
}

void DrawHeadings(const BoxGeometry& g, int top) {
  services::SelectPrintBoldFont();
  DrawHeading(g.inner, g.widths.typed[0], top, services::LoadResString(kStrPeriodHeading));
  const std::string teacher = services::LoadResString(kStrTeacherHeading);
  for (int block = 0; block < g.widths.perRow; ++block) {
    const auto at = [&](int field) { return g.BlockLeft(block) + g.FieldOffset(field) + g.quarter; };
    const auto typed = [&](int field) { return g.widths.typed[static_cast<std::size_t>(field)]; };
    DrawHeading(at(kFieldAbsent), typed(kFieldAbsent), top, teacher, services::LoadResString(kStrAbsentHeading));
    if (typed(kFieldSubject) != 0) DrawHeading(at(kFieldSubject), typed(kFieldSubject), top, services::LoadResString(kStrSubjectHeading));
    if (typed(kFieldGroup) != 0) DrawHeading(at(kFieldGroup), typed(kFieldGroup), top, services::LoadResString(kStrGroupHeading));
    if (typed(kFieldRoom) != 0) DrawHeading(at(kFieldRoom), typed(kFieldRoom), top, services::LoadResString(kStrRoomHeading));
    DrawHeading(at(kFieldSubstitute), typed(kFieldSubstitute), top, teacher, services::LoadResString(kStrSubstituteHeading));
  }
  services::SelectPrintBodyFont();
}

// The rules of one mode over the lines it takes; the line position moves
// past them.
void DrawDayBoxRule(BoxRule mode, const BoxGeometry& g) {
  services::PrintJob& job = BoxJob();
  const int top = LineTop();
  const int line = job.lineHeight;
  switch (mode) {
    case BoxRule::Heading:
    case BoxRule::PageHeading:
      services::DrawPrintLine(g.left, top, g.right, top);
      if (mode == BoxRule::Heading) services::DrawPrintLine(g.inner, top + g.quarter, g.right - g.quarter, top + g.quarter);
      DrawVerticals(g, top, top + 2 * line);
      DrawHeadings(g, top);
      job.linePosition += 2 * line;
      return;
    case BoxRule::FirstRow:
    case BoxRule::FurtherRow:
      services::DrawPrintLine(mode == BoxRule::FirstRow ? g.inner : g.periodEnd, top + g.half, g.right - g.quarter, top + g.half);
      DrawVerticals(g, top, top + line);
      job.linePosition += line;
      return;
    case BoxRule::RowLine:
      DrawVerticals(g, top, top + line);
      job.linePosition += line;
      return;
    case BoxRule::PageEnd:
    case BoxRule::TableEnd:
      DrawVerticals(g, top, top + g.half);
      if (mode == BoxRule::TableEnd) services::DrawPrintLine(g.inner, top + g.half, g.right - g.quarter, top + g.half);
      services::DrawPrintLine(g.left, top + g.half + g.quarter, g.right, top + g.half + g.quarter);
      job.linePosition += line;
      return;
  }
}

// An element cut to the typed width (its abbreviation and level up to 11
// characters, else its name); nothing for an element that does not exist.
std::string BoxElementText(int kind, int element, int typed) {
  if (element < 0 || element >= model::ElementCountOfKind(kind) || typed <= 0) return {};
  std::string text = print::ElementTextForWidth(kind, element, std::min(typed, kWidestName));
  print::TrimTrailingBlanks(text);
  return platform::Utf8From1252(text);
}

// The period label, centred in its column: the label character when the
// column is narrow or the period has no end time; else its start (with the
// day's own times when the day has them) and, when wide enough, its end.
std::string BoxPeriodLabel(int weekday, int period, int typed) {
  const int dayEnd = model::CellEndEntry(weekday, period);
  int start = model::ParameterWord(model::kPeriodStartOffset + 2 * period);
  int end = model::ParameterWord(model::kPeriodEndOffset + 2 * period);
  if (dayEnd != 0) {
    start = model::CellTableEntry(weekday, period);
    end = dayEnd;
  }
  if (typed < kLabelOnlyWidth || end == 0) return std::string(1, static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period]));
  const auto minutes = [](int m) {
    char text[8] = {};
    model::FormatMinutesBlank(m, text);
    std::string t(text);
    return t.substr(t.find_first_not_of(' ') == std::string::npos ? 0 : t.find_first_not_of(' '));
  };
  return minutes(start) + (typed > kTimesWidth ? "-" + minutes(end) : std::string());
}

void DrawBoxField(const BoxGeometry& g, int block, int field, int kind, int element, int top) {
  const int typed = g.widths.typed[static_cast<std::size_t>(field)];
  if (typed == 0) return;
  const int x = g.BlockLeft(block) + g.FieldOffset(field) + g.quarter;
  BoxJob().colourKind = kind;
  services::DrawPrintText(BoxElementText(kind, element, typed), {x, top, x + typed * BoxJob().charWidth, top + BoxJob().lineHeight},
                          kBoxText | platform::kTextLeft);
}

// The block of a class on the current line; true when it used a second line.
bool DrawBox(const BoxGeometry& g, int block, model::ConstWords r, const CoveredClass& c) {
  const int top = LineTop();
  const int next = top + BoxJob().lineHeight;
  std::vector<int> groups;
  if (c.entry != nullptr) {
    const model::ConstWords list = GroupListOf(c.entry);
    const std::uint8_t* end = model::ListTableEnd(list);
    for (model::ConstWords w = list; model::BoundedWord(w, end) != model::kEndWord && groups.size() < 2; w += model::kWordBytes) {
      groups.push_back(model::WordAt(w, 0));
    }
  }
  DrawBoxField(g, block, kFieldAbsent, model::kTeachers, model::RecordElement(r), top);
  DrawBoxField(g, block, kFieldSubject, model::kSubjects, c.entry != nullptr ? model::EntrySubject(c.entry) : -1, top);
  DrawBoxField(g, block, kFieldGroup, model::kGroups, groups.empty() ? -1 : groups[0], top);
  DrawBoxField(g, block, kFieldRoom, model::kRooms, c.entry != nullptr ? model::EntryRoom(c.entry) : -1, top);
  DrawBoxField(g, block, kFieldSubstitute, model::kTeachers, c.substitute, top);
  bool second = false;
  if (groups.size() > 1 && g.widths.typed[kFieldGroup] != 0) {
    DrawBoxField(g, block, kFieldGroup, model::kGroups, groups[1], next);
    second = true;
  }
  if (c.partner > 0) {
    DrawBoxField(g, block, kFieldSubstitute, model::kTeachers, c.partner, next);
    second = true;
  }
  return second;
}

// The records of the list that the boxes of the date consider.
std::vector<int> ConsideredRecords(std::uint32_t date) {
  std::vector<int> records;
  if (!WeekdayInTimetable(model::WeekdayOfDate(date))) return records;
  for (int position = 0; position < SubstitutionListLength(); ++position) {
    const int record = SubstitutionAt(position);
    const model::ConstWords r = model::GetSubstitutionRecord(record);
    if (model::RecordDate(r) == date && model::IsAbsenceRecord(r) && model::RecordElement(r) != 0) records.push_back(record);
  }
  return records;
}

// A new page with the heading again; false when the job must stop.
bool TurnBoxPage(const BoxGeometry& g) {
  DrawDayBoxRule(BoxRule::PageEnd, g);
  if (services::NewPrintPage(services::kFooterNumbered) != 0) return false;
  DrawDayBoxRule(BoxRule::PageHeading, g);
  return true;
}

void CloseBoxRow(const BoxGeometry& g, bool second) {
  DrawDayBoxRule(BoxRule::RowLine, g);
  if (second) DrawDayBoxRule(BoxRule::RowLine, g);
}

void DrawPeriodLabel(const BoxGeometry& g, std::uint32_t date, int period) {
  DrawCentred(BoxPeriodLabel(model::WeekdayOfDate(date), period, g.widths.typed[0]), g.inner, g.periodEnd, LineTop());
}

// Each period a row of blocks (more rows when there are more classes than
// blocks per row); false when the job must stop.
bool PrintDayBoxByPeriods(const BoxGeometry& g, std::uint32_t date) {
  const std::vector<int> records = ConsideredRecords(date);
  DrawDayBoxRule(BoxRule::Heading, g);
  for (int period = 0; period < model::SubstitutionPeriods() && PeriodInDay(period); ++period) {
    int inRow = 0;
    bool open = false;
    bool firstRow = true;
    bool second = false;
    for (int record : records) {
      const model::ConstWords r = model::GetSubstitutionRecord(record);
      const CoveredClass c = CoveredClassAt(r, period);
      if (c.substitute < 0) continue;
      if (open && inRow == g.widths.perRow) {
        CloseBoxRow(g, second);
        open = false;
      }
      if (!open) {
        if (LinesLeft() < 2 && !TurnBoxPage(g)) return false;
        DrawDayBoxRule(firstRow ? BoxRule::FirstRow : BoxRule::FurtherRow, g);
        if (firstRow) DrawPeriodLabel(g, date, period);
        open = true;
        firstRow = false;
        inRow = 0;
        second = false;
      }
      second = DrawBox(g, inRow++, r, c) || second;
    }
    if (open) CloseBoxRow(g, second);
  }
  DrawDayBoxRule(BoxRule::TableEnd, g);
  return true;
}

// The considered records in chunks of the blocks per row, a table each: a
// row per class period of the day, a column per record.
bool PrintDayBoxByColumns(const BoxGeometry& g, std::uint32_t date) {
  const std::vector<int> records = ConsideredRecords(date);
  const int weekday = model::WeekdayOfDate(date);
  for (std::size_t first = 0; first < records.size(); first += static_cast<std::size_t>(g.widths.perRow)) {
    if (first > 0 && services::NewPrintPage(services::kFooterNumbered) != 0) return false;
    DrawDayBoxRule(BoxRule::Heading, g);
    const std::size_t last = std::min(records.size(), first + static_cast<std::size_t>(g.widths.perRow));
    bool firstRow = true;
    for (int period = 0; period < model::SubstitutionPeriods() && PeriodInDay(period); ++period) {
      if (model::CellTableEntry(weekday, period) < 0) continue;
      if (!firstRow && LinesLeft() < 2 && !TurnBoxPage(g)) return false;
      DrawDayBoxRule(BoxRule::FirstRow, g);
      firstRow = false;
      DrawPeriodLabel(g, date, period);
      bool second = false;
      for (std::size_t i = first; i < last; ++i) {
        const model::ConstWords r = model::GetSubstitutionRecord(records[i]);
        const CoveredClass c = CoveredClassAt(r, period);
        if (c.substitute >= 0) second = DrawBox(g, static_cast<int>(i - first), r, c) || second;
      }
      CloseBoxRow(g, second);
    }
    DrawDayBoxRule(BoxRule::TableEnd, g);
  }
  return true;
}

// "Notas:" and the lines written, when there are any; false when the job
// must stop.
bool PrintDayBoxNotes() {
  std::vector<std::string> notes;
  for (int line = 0; line < kDayBoxNoteLines; ++line) {
    const auto* note = reinterpret_cast<const char*>(SubstitutionsRun().notesText.data() + kDayBoxNoteSlot * line);
    const std::string text(note, ::strnlen(note, kDayBoxNoteSlot));
    if (!text.empty()) notes.push_back(platform::Utf8From1252(text));
  }
  if (notes.empty()) return true;
  if (services::PrintListingLine(services::LoadResString(kStrNotes), 0) != 0) return false;
  for (const std::string& note : notes) {
    if (services::PrintListingLine(note, 0) != 0) return false;
  }
  return true;
}

// The blocks per row that fit the page beside the period column.
DayBoxWidths FittedToPage(DayBoxWidths widths) {
  int blockChars = 0;
  for (int f = kFieldAbsent; f < kDayBoxFields; ++f) blockChars += widths.used[static_cast<std::size_t>(f)];
  const int room = BoxJob().charsPerLine - widths.used[0] - 1;
  widths.perRow = std::clamp(room / std::max(blockChars, 1), 1, widths.perRow);
  return widths;
}

}  // namespace

void PrintDayBoxes(platform::WindowHandle owner, std::uint32_t start, bool byColumns) {
  const std::uint32_t date = AskDayBoxSettings(owner, start, !byColumns);
  if (date == 0) return;
  if (services::RunPrintTitleDialog(owner, kStrDayBoxTitle, 1) == 0) return;
  DayBoxWidths widths = DayBoxWidthsInUse();
  int blockChars = 0;
  for (int f = kFieldAbsent; f < kDayBoxFields; ++f) blockChars += widths.used[static_cast<std::size_t>(f)];
  const int oneBlock = widths.used[0] + blockChars + 1;
  if (!services::SetUpPrinterFor(owner, kDayBoxReportKind, oneBlock + (widths.perRow - 1) * blockChars, kDayBoxLines, oneBlock,
                                 kDayBoxFontCategories)) {
    return;
  }
  const BoxGeometry g = MeasureBox(FittedToPage(widths));
  if (services::StartPrintJob(owner, services::LoadResString(kStrDayBoxTitle))) {
    const bool whole = (byColumns ? PrintDayBoxByColumns(g, date) : PrintDayBoxByPeriods(g, date)) && PrintDayBoxNotes();
    if (whole) services::EndPrintPage(services::kFooterNumbered);
    services::EndPrintJob(owner);
  }
  services::ReleasePrinter();
}

}  // namespace substitutions
