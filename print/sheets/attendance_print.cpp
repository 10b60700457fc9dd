// The printed attendance sheets: the head of a sheet (the element, the day
// and the column titles), then a row per chosen period with its times beside
// the table, measured first and drawn inside the lines the page has left; a
// row taller than a page goes on over the following pages.
#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "print/print_state.h"
#include "print/sheets/attendance_sheets.h"
#include "print/timetable_labels.h"
#include "services/print_service.h"

namespace print {
namespace {

constexpr int kSheetGridStyleOffset = 26;  // ParameterBlock word 13
constexpr int kSheetTimeChars = 7;
constexpr int kSheetRowLinesAtLeast = 2;
constexpr int kRowFirstOnPage = 1;
constexpr int kRowFollowing = 2;
constexpr int kRowClosing = 3;

// An item of a row's cell at its line and character.
struct PlacedItem {
  int line = 0;
  int x = 0;
  SheetItem item;
};

// The cell's items laid out: every class on a new line, an item going on to
// the next line when it would pass the class column.
struct CellLayout {
  std::vector<PlacedItem> items;
  int lines = 0;
};

CellLayout LayOutCell(const AttendanceRun& run, const std::vector<SheetClass>& classes) {
  const int column = run.settings.widths[kSheetClassColumn];
  CellLayout layout;
  for (const SheetClass& c : classes) {
    int x = column;
    for (const SheetItem& item : c) {
      const int width = run.settings.widths[static_cast<std::size_t>(item.kind)];
      if (width <= 0) continue;
      if (x + width > column) {
        ++layout.lines;
        x = 0;
      }
      layout.items.push_back({layout.lines, x, item});
      x += width + 1;
    }
  }
  return layout;
}

std::string SheetItemText(const AttendanceRun& run, const SheetItem& item) {
  const int chars = std::min(run.settings.widths[static_cast<std::size_t>(item.kind)], kMaxNameLength);
  std::string text = chars > kMaxAbbreviationLevel ? GetElementNameCut(item.kind, item.element, chars)
                                                   : GetElementAbbrevLevelCut(item.kind, item.element, chars);
  TrimTrailingBlanks(text);
  return platform::Utf8From1252(text);
}

class SheetPrinter {
 public:
  explicit SheetPrinter(const AttendanceRun& run) : run_(run), job_(services::PrintEngine()) {}

  // The sheet of the element for the day; false when the job must stop.
  bool PrintSheet(int element, int day);

 private:
  int Width(int index) const { return run_.settings.widths[static_cast<std::size_t>(index)]; }
  int LinesLeft() const { return (job_.bodyHeight - job_.linePosition) / std::max(job_.lineHeight, 1) - 1; }
  int TableWidth() const {
    int chars = Width(kSheetClassColumn) + 1;
    if (Width(kSheetSecondColumn) > 0) chars += Width(kSheetSecondColumn) + 1;
    if (Width(kSheetThirdColumn) > 0) chars += Width(kSheetThirdColumn) + 1;
    return chars * job_.charWidth;
  }
  bool StartPage(bool withTitle);
  bool FinishPage(bool endPage);
  bool NextPage();
  void DrawText(const std::string& utf8, int x, int y, int width, unsigned align, int kind = -1);
  void DrawGrid(int x, int y, int height, int state);
  void DrawTimes(int period, int top);
  bool PrintRow(int period);

  const AttendanceRun& run_;
  services::PrintJob& job_;
  int element_ = 0;
  int day_ = 0;
  int rowState_ = kRowFirstOnPage;
  int pages_ = 0;
  int firstPageLines_ = 0;
};

void SheetPrinter::DrawText(const std::string& utf8, int x, int y, int width, unsigned align, int kind) {
  if (kind >= 0) {
    job_.colourKind = kind;
    job_.fontCategory = kind + 1;
  }
  services::DrawPrintText(utf8, {x, y, x + width, y + job_.lineHeight},
                          align | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
}

bool SheetPrinter::StartPage(bool withTitle) {
  if (!services::StartPrintPage(withTitle ? 1 : 0)) return false;
  const int kind = run_.kind;
  const int left = job_.leftMargin;
  const int width = job_.pageWidth - left;
  const std::string label = TimetableLabel(kind) + ": ";
  const int labelWidth = static_cast<int>(platform::Cp1252FromUtf8(label).size()) * job_.charWidth;
  DrawText(label, left, job_.headerHeight + job_.linePosition, labelWidth, platform::kTextLeft);
  DrawText(SheetElementName(kind, element_), left + labelWidth, job_.headerHeight + job_.linePosition, width - labelWidth, platform::kTextLeft);
  if (run_.classOptions.oneTimetable) {
    for (int s = NextSelectedSubject(element_); s >= 0; s = NextSelectedSubject(s)) {
      if (model::IsElementPrintable(model::kSubjects, s) == 0) continue;
      job_.linePosition += job_.lineHeight;
      if (job_.linePosition >= job_.bodyHeight && services::NewPrintPage(services::kFooterNumbered) != 0) return false;
      DrawText(SheetElementName(model::kSubjects, s), left + labelWidth, job_.headerHeight + job_.linePosition, width - labelWidth, platform::kTextLeft);
    }
  }
  job_.linePosition += 2 * job_.lineHeight;
  DrawText(TimetableLabel(kLabelDay) + ": " + TimetableLabel(kLabelFirstDay + day_), left, job_.headerHeight + job_.linePosition, width,
           platform::kTextLeft);
  job_.linePosition += 2 * job_.lineHeight;
  int x = left + (kSheetTimeChars + 1) * job_.charWidth;
  for (int t = 0; t < kSheetColumnTitles; ++t) {
    const int chars = Width(t == 0 ? kSheetClassColumn : t == 1 ? kSheetSecondColumn : kSheetThirdColumn);
    if (t > 0 && chars <= 0) continue;
    DrawText(platform::Utf8From1252(run_.settings.titles[static_cast<std::size_t>(t)]), x, job_.headerHeight + job_.linePosition,
             (chars + 1) * job_.charWidth, platform::kTextCentre);
    x += (chars + 1) * job_.charWidth;
  }
  job_.linePosition += job_.lineHeight;
  rowState_ = kRowFirstOnPage;
  return true;
}

bool SheetPrinter::FinishPage(bool endPage) {
  if (rowState_ == kRowFollowing) DrawGrid(job_.leftMargin + kSheetTimeChars * job_.charWidth, job_.headerHeight + job_.linePosition, 0, kRowClosing);
  return !endPage || services::EndPrintPage(services::kFooterNumbered) == 0;
}

bool SheetPrinter::NextPage() {
  if (!FinishPage(true) || !StartPage(false)) return false;
  ++pages_;
  return true;
}

void SheetPrinter::DrawGrid(int x, int y, int height, int state) {
  const int style = model::ParameterWord(kSheetGridStyleOffset);
  const int w = TableWidth();
  const int m = job_.charWidth / 8;
  y += job_.lineHeight / 4;
  if (style == 0 || style == 2) {
    const int out = style == 0 ? 4 * m : 3 * m;
    if (state == kRowClosing) {
      services::DrawPrintLine(x, y + height + out, x + w + out, y + height + out);
      return;
    }
    if (state == kRowFirstOnPage) services::DrawPrintLine(x, y, x + w + out, y);
    const int top = state == kRowFirstOnPage ? y : y + out;
    services::DrawPrintLine(x, top, x, y + height + out);
    services::DrawPrintLine(x + w + out, top, x + w + out, y + height + out);
  }
  if (state == kRowClosing || style > 2) return;
  std::vector<int> edges{0, (Width(kSheetClassColumn) + 1) * job_.charWidth};
  for (int index : {kSheetSecondColumn, kSheetThirdColumn}) {
    if (Width(index) > 0) edges.push_back(edges.back() + (Width(index) + 1) * job_.charWidth);
  }
  const int left = x + 2 * m;
  const int top = y + 2 * m;
  if (style == 2) {
    for (std::size_t c = 0; c + 1 < edges.size(); ++c) {
      const int l = left + edges[c];
      const int r = left + edges[c + 1] - 2 * m;
      services::DrawPrintLine(l, top, r, top);
      services::DrawPrintLine(l, top + height - 2 * m, r, top + height - 2 * m);
      services::DrawPrintLine(l, top, l, top + height - 2 * m);
      services::DrawPrintLine(r, top, r, top + height - 2 * m);
    }
    return;
  }
  for (int edge : edges) services::DrawPrintLine(left + edge, top, left + edge, top + height);
  if (state == kRowFirstOnPage) services::DrawPrintLine(left, top, left + w, top);
  services::DrawPrintLine(left, top + height, left + w, top + height);
}

void SheetPrinter::DrawTimes(int period, int top) {
  const int left = job_.leftMargin;
  const int start = model::ParameterWord(model::kPeriodStartOffset + 2 * period);
  const int width = kSheetTimeChars * job_.charWidth;
  if (start == 0) {
    const char label = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period]);
    DrawText(platform::Utf8From1252(std::string(1, label)), left + 4 * job_.charWidth, top + job_.lineHeight, width, platform::kTextLeft);
    return;
  }
  char text[16] = {};
  model::FormatMinutesBlank(start, text);
  DrawText(text, left, top + job_.lineHeight, width, platform::kTextLeft);
  model::FormatMinutesBlank(model::ParameterWord(model::kPeriodEndOffset + 2 * period), text);
  DrawText(text, left, top + 2 * job_.lineHeight, width, platform::kTextLeft);
}

bool SheetPrinter::PrintRow(int period) {
  const CellLayout cell = LayOutCell(run_, SheetCellClasses(run_.kind, element_, day_, period, run_.classOptions));
  const int lines = std::max({cell.lines, kSheetRowLinesAtLeast, Width(kSheetMinimumHeight)});
  int left = LinesLeft();
  if (left <= 0) {
    if (!NextPage()) return false;
    left = LinesLeft();
  }
  int first = 0;
  int end = lines + 1;
  if (lines > left) {
    if (lines <= firstPageLines_) {
      if (!NextPage()) return false;
    } else {
      end = left + 1;
    }
  }
  for (;;) {
    const int x0 = job_.leftMargin + kSheetTimeChars * job_.charWidth;
    const int y0 = job_.headerHeight + job_.linePosition;
    DrawGrid(x0, y0, (end - first) * job_.lineHeight, rowState_);
    DrawTimes(period, y0);
    job_.linePosition += (end - first) * job_.lineHeight;
    rowState_ = kRowFollowing;
    for (const PlacedItem& placed : cell.items) {
      if (placed.line <= first || placed.line >= end) continue;
      const int width = run_.settings.widths[static_cast<std::size_t>(placed.item.kind)];
      DrawText(SheetItemText(run_, placed.item), x0 + job_.charWidth + placed.x * job_.charWidth, y0 + (placed.line - first) * job_.lineHeight,
               width * job_.charWidth, platform::kTextLeft, placed.item.kind);
    }
    if (end > lines) return true;
    if (!NextPage()) return false;
    first = end - 1;
    const int n = LinesLeft();
    end = lines < first + n ? lines + 1 : first + n + 1;
  }
}

bool SheetPrinter::PrintSheet(int element, int day) {
  element_ = element;
  day_ = day;
  if (!StartPage(true)) return false;
  pages_ = 1;
  firstPageLines_ = LinesLeft();
  for (int period : ChosenSheetPeriods()) {
    if (!PrintRow(period)) return false;
  }
  return FinishPage(true);
}

}  // namespace

std::string SheetElementName(int kind, int element) {
  std::string name = GetElementNameCut(kind, element, kMaxNameLength);
  TrimTrailingBlanks(name);
  return platform::Utf8From1252(name);
}

std::vector<int> ChosenSheetPeriods() {
  PrintDayPeriodFlags& flags = PrintState().dayPeriods;
  std::vector<int> periods;
  for (int p = 0; p < std::min(model::PeriodsPerDay(), kDayPeriodSlots); ++p) {
    if ((flags.Period(p) & kSlotChosen) != 0) periods.push_back(p);
  }
  return periods;
}

void PrintAttendanceSheets(platform::WindowHandle owner, const AttendanceRun& run) {
  services::PrintJob& job = services::PrintEngine();
  if (!services::StartPrintJob(owner, job.documentName)) return;
  const int copies = job.preview != 0 ? 1 : std::max(job.copies, 1);
  bool going = true;
  for (int copy = 0; going && copy < copies; ++copy) {
    job.pageCounter = 0;
    SheetPrinter printer(run);
    going = ForEachAttendanceSheet(run, false, [&](int element, int day) { return printer.PrintSheet(element, day); });
  }
  services::EndPrintJob(owner);
}

}  // namespace print
