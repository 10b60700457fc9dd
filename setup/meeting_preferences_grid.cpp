/*
 * Shows and edits one element's availability marks for a week, days across and periods down,
 * directly in the model. ReviewGrid() holds the shared state: its kind and element have to be set
 * by the caller, then SetUpSubjectGrid resets the current cell and measures the geometry that
 * painting, clicks and scrolling rely on. Keys lead to the fill functions, which write through
 * SetSubjectGridCell, the one place where bounds and no-class cells are checked. Painting reads
 * the marks back from the model, so a change shows only after a repaint.
 */
#include "setup/meeting_preferences_grid.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "services/system_colours.h"
#include "setup/drawn_grid_style.h"
#include "setup/parameter_access.h"
#include "services/message_boxes.h"
#include "ui/cell_grid.h"
#include "ui/colour_schemes.h"
#include "ui/owner_draw.h"
#include "ui/period_selection.h"

namespace setup {
namespace {

constexpr int kQuestion = 1;
constexpr int kExclamation = 2;
constexpr int kNoClass = 4;
// Indexed by cell value, so the order is fixed: 0 is blank, 1 "?", 2 "!", 3 "N" and 4, the
// no-class value, "-".
constexpr char kMarkLetters[] = " ?!N-F";
constexpr int kStrPref = 664;  // "Pref.:"

// The first afternoon period counted from 0; the table counts from 1, so a stored 6 gives 5. With
// a single half-day it gives Periods(), which makes the whole day morning and leaves the afternoon
// empty.
int FirstAfternoon() {
  const model::DerivedDayTables& t = model::DayTables();
  return t.dayHalfCount >= 2 ? t.firstAfternoonPeriod - 1 : Periods();
}
// Looked up again on each call, so it follows a change of element. The element starts at -1 and
// must be set before this is reached.
std::uint8_t* Grid() { return model::AvailabilityGrid(model::ElementRecordAt(ReviewGrid().kind, ReviewGrid().element)); }
bool EveryMark() { return ReviewGrid().kind == model::kTeachers; }
// A no-class cell reads as 4 whatever mark the model stores for it; that 4 is for display and is
// never a mark to write back.
int MarkAt(int day, int period) {
  return model::IsNoClassCell(day, period) ? kNoClass : model::GetGridMark(Grid(), day, period);
}

// The value a cell gets from a cell's value: a no-class cell clears.
int FillValue(int value) { return value == kNoClass ? kBlank : value; }

// Moves inside the visible rows first. At the edge the row stays and the view scrolls one period
// instead, provided it still fills with real periods; at either end of the day nothing moves.
void MoveRow(platform::WindowHandle dialog, int step) {
  SubjectGrid& g = ReviewGrid();
  const int row = g.row + step;
  if (row >= 0 && row < g.visibleRows) {
    g.row = row;
  } else if (g.firstPeriod + step >= 0 && g.firstPeriod + step + g.visibleRows <= Periods()) {
    g.firstPeriod += step;
    platform::SetScrollControlPosition(platform::DialogItem(dialog, kGridScroll), g.firstPeriod);
  }
}

}  // namespace

SubjectGrid& ReviewGrid() {
  static SubjectGrid g;
  return g;
}

// Counted from 0 over the whole day: with first period 3 and row 2 the current period is 5.
int CurrentPeriod() { return ReviewGrid().firstPeriod + ReviewGrid().row; }

// Out-of-range cells and a missing element are ignored silently, so the fill loops need no checks
// of their own. A write that passes marks the data modified even if the mark was already the same.
void SetSubjectGridCell(int day, int period, int mark) {
  if (ReviewGrid().element < 0 || day < 0 || day >= model::DayCount() || period < 0 || period >= Periods()) return;
  if (model::IsNoClassCell(day, period) && mark != kNo) return;
  model::SetGridMark(Grid(), day, period, mark);
  model::MarkDataModified();
}

// Both ends are included and cut to the day's periods; a last below first fills nothing.
void FillPeriods(int first, int last, int mark) {
  for (int p = std::max(first, 0); p <= last && p < Periods(); ++p) {
    for (int d = 0; d < model::DayCount(); ++d) SetSubjectGridCell(d, p, mark);
  }
}

// With 10 periods and the afternoon starting at 5, a current period of 7 fills 5 to 9 and one of 2
// fills 0 to 4.
void FillCurrentColumn(int mark) {
  const bool morning = CurrentPeriod() < FirstAfternoon();
  const int first = morning ? 0 : FirstAfternoon();
  const int last = morning ? FirstAfternoon() - 1 : Periods() - 1;
  for (int p = first; p <= last; ++p) SetSubjectGridCell(ReviewGrid().day, p, mark);
}

void ToggleCurrentCell() {
  const int day = ReviewGrid().day;
  const int period = CurrentPeriod();
  const int mark = MarkAt(day, period);
  if (!EveryMark()) {
    // A no-class cell reads as 4, so it asks for blank here, which SetSubjectGridCell refuses: the
    // toggle leaves it alone.
    SetSubjectGridCell(day, period, mark == kBlank ? kNo : kBlank);
  } else if (mark != kNoClass) {
    // Modulo 4 keeps the round within the real marks: 3 ("N") goes back to 0 (blank).
    SetSubjectGridCell(day, period, (mark + 1) % kNoClass);
  }
}

void SetUpSubjectGrid(platform::WindowHandle dialog) {
  SubjectGrid& g = ReviewGrid();
  const platform::WindowHandle list = platform::DialogItem(dialog, kGrid);
  platform::ListReset(list);
  platform::ListAddItem(list, "");
  const platform::Rect client = platform::ClientRect(list);
  // The week is painted as the list's one item: as tall as the list, or its
  // periods are cut off below the header.
  platform::SetListItemHeight(list, std::max(client.Height(), 1));
  const int charWidth = std::max(platform::DialogBaseUnits(*platform::FindDialogTemplate("ElijaReuPref")).width, 1);
  const int fontHeight = platform::DialogBaseUnits(*platform::FindDialogTemplate("ElijaReuPref")).height;
  g.charWidth = charWidth;
  const ui::DayHourColumns columns = ui::FitDayHourColumns(platform::WindowCanvas(list), charWidth, client.Width());
  g.left = columns.left;
  g.cellWidth = columns.cellWidth;
  g.rowHeight = fontHeight + 3;
  g.top = g.rowHeight;
  // One row goes to the header and one more is left out: a height of 200 with rows of 16 gives 12
  // - 2 = 10 periods. At least one shows, and never more than the day has.
  g.visibleRows = std::clamp(client.Height() / g.rowHeight - 2, 1, std::max(Periods(), 1));
  g.firstPeriod = 0;
  g.day = 0;
  g.row = 0;
  const platform::WindowHandle bar = platform::DialogItem(dialog, kGridScroll);
  const bool scrolls = Periods() > g.visibleRows;
  if (scrolls) platform::SetScrollControl(bar, 0, Periods() - 1, g.visibleRows, 0);
  platform::EnableItem(dialog, kGridScroll, scrolls);
}

// "Pref.:" over the cells (framed while the grid has the focus) and "Tipo"
// over the type column; per period its number, times and hour types; the
// cells in the colours of the kind's display state, the current one
// highlighted.
void DrawSubjectGrid(const platform::DrawItemInfo& item) {
  const SubjectGrid& g = ReviewGrid();
  if (item.canvas == nullptr || g.element < 0) return;
  platform::Canvas& canvas = *item.canvas;
  services::SetSystemColours(canvas, 0);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  const int right = item.rect.right;
  const int typeLeft = right - kTypeColumns * g.charWidth;
  platform::Rect header{g.left, item.rect.top, g.left + g.cellWidth * model::DayCount(), item.rect.top + g.rowHeight};
  canvas.DrawText(header, services::LoadResString(kStrPref), kSingleLine | platform::kTextCentre);
  if (platform::FocusedWindow() == item.control) canvas.DrawFocusRect(header);
  platform::Rect typeHeading{typeLeft, item.rect.top, right, item.rect.top + g.rowHeight};
  canvas.DrawText(typeHeading, services::LoadResString(kStrType), kSingleLine | platform::kTextLeft);
  ui::DrawDayHourGrid(canvas, g.left, g.top, g.cellWidth, g.rowHeight, model::DayCount(), g.visibleRows, 0,
                      g.firstPeriod);
  for (int r = 0; r < g.visibleRows && g.firstPeriod + r < Periods(); ++r) {
    const int p = g.firstPeriod + r;
    const int y = g.top + r * g.rowHeight;  // the rows of DrawDayHourGrid, from g.top
    platform::Rect label{item.rect.left, y, g.left - g.charWidth, y + g.rowHeight};
    canvas.DrawText(label, ui::PeriodRowLabel(p), kSingleLine | platform::kTextLeft);
    platform::Rect types{typeLeft, y, right, y + g.rowHeight};
    canvas.DrawText(types, ui::PeriodTypeDigits(p), kSingleLine | platform::kTextRight);
    for (int d = 0; d < model::DayCount(); ++d) {
      const int value = MarkAt(d, p);
      // The rectangle starts one pixel inside the cell so that the grid lines survive the fill:
      // with left 40 and width 20, day 2 covers 81 to 100.
      platform::Rect cell{g.left + d * g.cellWidth + 1, y + 1, g.left + (d + 1) * g.cellWidth, y + g.rowHeight};
      const bool current = d == g.day && r == g.row;
      if (current) {
        services::SetSystemColours(canvas, 1);
      } else {
        // The recess colour depends on the whole period being without class; other cells count
        // down from the first colour by their value.
        canvas.SetBackColour(ui::CellGridColour(g.kind, model::IsNoClassPeriod(p) ? kRecessColour : kFirstColour - value));
      }
      canvas.FillRect(cell, platform::SolidBrush(canvas.BackColour()));
      canvas.DrawText(cell, std::string(1, kMarkLetters[value]),
                      platform::kTextCentre | platform::kTextSingleLine | platform::kTextVCentre);
      // The current cell changes the canvas colours, so the normal ones are put back before the
      // next cell or row label is drawn.
      services::SetSystemColours(canvas, 0);
    }
  }
}

bool SubjectGridInput(platform::WindowHandle dialog, const platform::Message& m) {
  SubjectGrid& g = ReviewGrid();
  if (m.id == platform::Msg::LeftButtonDown) {
    const int day = (m.point.x - g.left) / std::max(g.cellWidth, 1);
    const int row = (m.point.y - g.top) / std::max(g.rowHeight, 1);
    // The test on x is needed because integer division rounds toward zero: a point just left of
    // the first column would otherwise count as day 0.
    if (m.point.x >= g.left && day < model::DayCount() && row >= 0 && row < g.visibleRows) {
      g.day = day;
      g.row = row;
      RepaintGrid(dialog);
    }
    // False even after a hit, so the list still gets the click for its own handling.
    return false;
  }
  if (m.id != platform::Msg::KeyDown) return false;
  const int day = g.day;
  const int period = CurrentPeriod();
  switch (m.key) {
    case platform::key::kLeft: g.day = std::max(g.day - 1, 0); break;
    case platform::key::kRight: g.day = std::min(g.day + 1, model::DayCount() - 1); break;
    case platform::key::kUp: MoveRow(dialog, -1); break;
    case platform::key::kDown: MoveRow(dialog, 1); break;
    case 'B': SetSubjectGridCell(day, period, kBlank); break;
    case 'N': SetSubjectGridCell(day, period, kNo); break;
    case 'I':
    case 'A':
      // Subjects have no "?" or "!"; the key is then reported as not handled and nothing is
      // repainted.
      if (!EveryMark()) return false;
      SetSubjectGridCell(day, period, m.key == 'I' ? kQuestion : kExclamation);
      break;
    case 'C': FillCurrentColumn(FillValue(MarkAt(day, period))); break;
    case 'F':
      // Reading the source cell anew each time is harmless: when d reaches the current day, the
      // cell is given its own value, or keeps 4 if it is a no-class cell.
      for (int d = 0; d < model::DayCount(); ++d) SetSubjectGridCell(d, period, FillValue(MarkAt(day, period)));
      break;
    // M puts "N" on the afternoon and T on the morning. With a single half-day M fills nothing and
    // T the whole day.
    case 'M': FillPeriods(FirstAfternoon(), Periods() - 1, kNo); break;
    case 'T': FillPeriods(0, FirstAfternoon() - 1, kNo); break;
    default: return false;
  }
  RepaintGrid(dialog);
  return true;
}

void ScrollSubjectGrid(platform::WindowHandle dialog, const platform::Message& m) {
  SubjectGrid& g = ReviewGrid();
  // With 12 periods and 8 visible the last first period is 4, so a page down from 0 stops at 4.
  // The current row keeps its place on the screen, so the current period moves with the view.
  const int last = std::max(Periods() - g.visibleRows, 0);
  int first = g.firstPeriod;
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: --first; break;
    case platform::ScrollCode::LineDown: ++first; break;
    case platform::ScrollCode::PageUp: first -= g.visibleRows; break;
    case platform::ScrollCode::PageDown: first += g.visibleRows; break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: first = m.scrollPosition; break;
    default: break;
  }
  first = std::clamp(first, 0, last);
  if (first == g.firstPeriod) return;
  g.firstPeriod = first;
  platform::SetScrollControlPosition(platform::DialogItem(dialog, kGridScroll), first);
  RepaintGrid(dialog);
}

}  // namespace setup
