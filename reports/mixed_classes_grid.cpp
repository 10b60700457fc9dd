// The grid of the mixed-classes window (ProgHorDisClaMixCuadro): a row per
// period and a column per day, plus the totals row and column; each cell
// shows the chosen groups' value sum and their teachers, green and blue
// cells coloured; under it the lines of the current cell. The current cell
// moves by the keys, the mouse and the wheel, never onto the totals.
#include <algorithm>
#include <cstdio>
#include <string>

#include "model/model.h"
#include "model/records/cell_tables.h"
#include "model/records/period_time_text.h"
#include "platform/canvas.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/mixed_classes_internal.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/hover_tips.h"
#include "ui/owner_draw.h"
#include "ui/wheel_scrolling.h"

namespace reports {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// Text lines kept free below the rows when the visible rows are computed. The lines start one and
// a half text heights under the grid, so three of them need four and a half.
constexpr int kLinesUnderGrid = 7;
constexpr platform::ColourRef kGreenCell = platform::Rgb(0, 255, 0);
constexpr platform::ColourRef kBlueCell = platform::Rgb(0, 255, 255);
constexpr int kTipChars = 40;
constexpr int kSecondHalfChars = 40;
constexpr unsigned kGridCentred = platform::kTextCentre | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix;
constexpr unsigned kGridLeftText = platform::kTextLeft | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix;

int TotalRows() { return model::PeriodsPerDay() + 1; }
int TotalColumns() { return model::DayCount() + 1; }
WindowHandle Grid() { return MixedChild(kMixedGrid); }

// The day names are taken as consecutive string ids starting at the first day.
std::string ColumnHeading(int column) {
  return column < model::DayCount() ? MixedText(kStrFirstDayName + column) : MixedText(kStrTotals);
}

std::string RowLabel(int row) { return row < model::PeriodsPerDay() ? MixedPeriodTimes(row) : MixedText(kStrTotals); }

// In the grid a row is a period and a column is a day, whereas the cell functions take the day
// first; hence the swapped arguments wherever they are called.
bool IsTotalsCell(int row, int column) { return row >= model::PeriodsPerDay() || column >= model::DayCount(); }

void UseColours(platform::Canvas& canvas, bool highlighted) {
  canvas.SetTextColour(platform::SystemColour(highlighted ? platform::SysColour::HighlightText : platform::SysColour::WindowText));
  canvas.SetBackColour(platform::SystemColour(highlighted ? platform::SysColour::Highlight : platform::SysColour::Window));
}

void DrawBoxText(platform::Canvas& canvas, platform::Rect box, const std::string& text, bool highlighted, unsigned format) {
  UseColours(canvas, highlighted);
  // The background is filled only for highlighted text. Ordinary text is drawn transparently, so a
  // green or blue fill beneath it stays visible.
  if (highlighted) canvas.FillRect(box, platform::SolidBrush(canvas.BackColour()));
  canvas.SetBackMode(platform::BackMode::Transparent);
  canvas.DrawText(box, text, format);
}

// Whether the period is the last of the morning of days with an afternoon:
// its row stops a pixel short so that the grid's double line shows.
bool EndsTheMorning(int period) {
  const int afternoon = model::ParameterWord(model::kFirstAfternoonOffset);
  // The parameter counts periods from 1 and the rows from 0: an afternoon starting at 5 makes row
  // 3, the fourth period, the last of the morning. Values below 2 leave no morning, and so no such
  // row.
  return afternoon >= 2 && afternoon <= model::PeriodsPerDay() && period + 2 == afternoon;
}

// With a label width of 101, a cell width of 81 and first column 1, column 2 starts at 182 and its
// box runs from 183 to 263. The extra pixel at the left and top leaves the grid lines uncovered.
platform::Rect CellRect(int row, int column) {
  const MixedClassesWindow& w = MixedClasses();
  const int x = w.labelWidth + (column - w.firstColumn) * w.cellWidth;
  const int y = w.rowHeight * (row - w.firstRow + 1);
  return {x + 1, y + 1, x + w.cellWidth, y + w.rowHeight - (EndsTheMorning(row) ? 1 : 0)};
}

// The highlight of the current cell wins over green, and green over blue. Totals get no colour, as
// they have no mark of their own.
void PaintMixedClassCell(platform::Canvas& canvas, int row, int column) {
  const MixedClassesWindow& w = MixedClasses();
  const platform::Rect box = CellRect(row, column);
  const bool current = row == w.currentRow && column == w.currentColumn;
  const bool totals = IsTotalsCell(row, column);
  if (current) {
    canvas.FillRect(box, platform::SolidBrush(platform::SystemColour(platform::SysColour::Highlight)));
  } else if (!totals) {
    const int cell = MixedCellIndex(column, row);
    const std::uint8_t mark = cell < 0 ? 0 : model::MixedClassesCellTable()[static_cast<std::size_t>(cell)];
    if ((mark & model::kMixedGreenCell) != 0) {
      canvas.FillRect(box, platform::SolidBrush(kGreenCell));
    } else if ((mark & model::kMixedBlueCell) != 0) {
      canvas.FillRect(box, platform::SolidBrush(kBlueCell));
    }
  }
  // A cell of the week with a negative table entry shows a dash instead of figures, over whatever
  // background it was given.
  if (!totals && model::CellTableEntry(column, row) < 0) {
    DrawBoxText(canvas, box, "-", current, kGridCentred);
    return;
  }
  // Totals come from the stored vectors, but an ordinary cell is evaluated again over all the
  // units each time it is painted.
  const MixedCellValue v = MixedGridValue(row, column);
  const int half = (box.left + box.right) / 2;
  DrawBoxText(canvas, {box.left, box.top, half, box.bottom}, MixedSumText(v.sum), current, kGridCentred);
  // Only the teachers' half is highlighted for the largest count. Requiring it to be above 0 keeps
  // a week without teachers from highlighting every zero.
  const bool largest = !current && v.teachers == w.figures.largestTeachers && w.figures.largestTeachers > 0;
  DrawBoxText(canvas, {half, box.top, box.right, box.bottom}, std::to_string(v.teachers), current || largest, kGridCentred);
}

// The loops run over visible positions, and adding the first shown column or row gives the real
// one. The heading and label of the current cell are highlighted, which shows its place even
// between other colours.
void PaintHeadings(platform::Canvas& canvas) {
  const MixedClassesWindow& w = MixedClasses();
  for (int i = 0; i < w.visibleColumns; ++i) {
    const int column = w.firstColumn + i;
    const int x = w.labelWidth + i * w.cellWidth;
    DrawBoxText(canvas, {x + 1, 0, x + w.cellWidth, w.rowHeight}, ColumnHeading(column), column == w.currentColumn, kGridCentred);
  }
  for (int i = 0; i < w.visibleRows; ++i) {
    const int row = w.firstRow + i;
    const int y = w.rowHeight * (i + 1);
    DrawBoxText(canvas, {w.charWidth / 2, y + 1, w.labelWidth - w.charWidth, y + w.rowHeight},
                platform::Utf8From1252(RowLabel(row)), row == w.currentRow, kGridLeftText);
  }
}

void PaintLinesUnderGrid(platform::Canvas& canvas) {
  const MixedClassesWindow& w = MixedClasses();
  const platform::Rect client = platform::ClientRect(Grid());
  // Starts below the heading row and the visible rows, so the lines follow the grid when the
  // number of rows changes.
  int y = w.rowHeight * (w.visibleRows + 1) + 3 * w.fontHeight / 2;
  UseColours(canvas, false);
  canvas.SetBackMode(platform::BackMode::Transparent);
  for (const std::string& line : {MixedCategoryLine(), MixedMarkedCellsLine(), MixedRunningTotalsLine()}) {
    // An empty line takes no height, so the next one moves up into its place.
    if (line.empty()) continue;
    // A tab parts a pair: its second half starts 40 characters to the right.
    const std::size_t tab = line.find('\t');
    platform::Rect box{w.charWidth, y, client.right, y + w.fontHeight};
    // Without a tab the position is npos, and the first half is then the whole line.
    canvas.DrawText(box, line.substr(0, tab), kGridLeftText);
    if (tab != std::string::npos) {
      platform::Rect second{w.charWidth + kSecondHalfChars * w.charWidth, y, client.right, y + w.fontHeight};
      canvas.DrawText(second, line.substr(tab + 1), kGridLeftText);
    }
    y += w.fontHeight;
  }
}

// The order matters: the background would erase anything drawn before it, and the cells are
// painted inside the lines already drawn. Sizing and scrolling keep the first row and column
// within range, so the loops never pass the totals.
void PaintMixedGrid(WindowHandle window) {
  platform::PaintInfo info;
  platform::Canvas canvas = platform::BeginPaint(window, info);
  const MixedClassesWindow& w = MixedClasses();
  canvas.FillRect(platform::ClientRect(window), platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  canvas.SelectFont(services::ShellState().fonts.listFont);
  ui::DrawDayHourGrid(canvas, w.labelWidth, w.rowHeight, w.cellWidth, w.rowHeight, w.visibleColumns, w.visibleRows,
                      w.firstColumn, w.firstRow);
  PaintHeadings(canvas);
  for (int i = 0; i < w.visibleRows; ++i) {
    for (int j = 0; j < w.visibleColumns; ++j) PaintMixedClassCell(canvas, w.firstRow + i, w.firstColumn + j);
  }
  PaintLinesUnderGrid(canvas);
  platform::EndPaint(window, info);
}

void SetMixedGridScrollRanges() {
  const MixedClassesWindow& w = MixedClasses();
  platform::ScrollBarState rows;
  // The maximum is the last index, not the number of rows. With 9 rows and a page of 4 the range
  // is 0 to 8, and the last first row that fills the page is 5.
  rows.maximum = TotalRows() - 1;
  rows.page = w.visibleRows;
  rows.position = w.firstRow;
  platform::SetScrollBar(Grid(), platform::ScrollBarKind::Vertical, rows);
  platform::ScrollBarState columns;
  columns.maximum = TotalColumns() - 1;
  columns.page = w.visibleColumns;
  columns.position = w.firstColumn;
  platform::SetScrollBar(Grid(), platform::ScrollBarKind::Horizontal, columns);
}

// Returns the new first row or column for either bar. With first 2, page 4 and total 9, a page
// down asks for 6 and is held to 5. Going to the bottom deliberately overshoots and relies on the
// same limit.
int ScrollTarget(platform::ScrollCode code, int position, int first, int page, int total) {
  switch (code) {
    case platform::ScrollCode::LineUp: first -= 1; break;
    case platform::ScrollCode::LineDown: first += 1; break;
    case platform::ScrollCode::PageUp: first -= page; break;
    case platform::ScrollCode::PageDown: first += page; break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: first = position; break;
    case platform::ScrollCode::Top: first = 0; break;
    case platform::ScrollCode::Bottom: first = total; break;
    default: break;
  }
  return std::clamp(first, 0, std::max(total - page, 0));
}

// Each bar changes its own direction and passes the other first index on unchanged.
void OnMixedGridScroll(const Message& m) {
  MixedClassesWindow& w = MixedClasses();
  if (m.id == Msg::VScroll) {
    ShowMixedGridFrom(ScrollTarget(m.scrollCode, m.scrollPosition, w.firstRow, w.visibleRows, TotalRows()), w.firstColumn);
  } else {
    ShowMixedGridFrom(w.firstRow, ScrollTarget(m.scrollCode, m.scrollPosition, w.firstColumn, w.visibleColumns, TotalColumns()));
  }
}

// The cell of the week under a point of the grid; false outside the cells.
bool MixedCellAtPoint(platform::Point p, int& row, int& column) {
  const MixedClassesWindow& w = MixedClasses();
  // The heading row and the label column are not cells. The size tests also guard the divisions
  // below while the grid has not been measured.
  if (p.x < w.labelWidth || p.y < w.rowHeight || w.cellWidth <= 0 || w.rowHeight <= 0) return false;
  const int i = (p.y - w.rowHeight) / w.rowHeight;
  const int j = (p.x - w.labelWidth) / w.cellWidth;
  // Space past the last whole row or column belongs to no cell. A totals cell does count as found
  // here, so callers have to reject it themselves.
  if (i >= w.visibleRows || j >= w.visibleColumns) return false;
  row = w.firstRow + i;
  column = w.firstColumn + j;
  return true;
}

void ShowMixedCellTip(platform::Point p) {
  int row = 0;
  int column = 0;
  // A tip already on screen is left alone, and totals cells get none.
  if (!ui::HoverTipShown().empty() || !MixedCellAtPoint(p, row, column) || IsTotalsCell(row, column)) return;
  const MixedCellValue v = MixedGridValue(row, column);
  const std::string text = ColumnHeading(column) + "\n" + model::FormatPeriodText(row) + "\n" + MixedSumText(v.sum) +
                           " - " + std::to_string(v.teachers);
  ui::ShowTextTip(Grid(), p, kTipChars, text);
}

std::intptr_t MixedClassesGridWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Paint: PaintMixedGrid(m.window); return 0;
    case Msg::Size: SizeMixedClassesGrid(); return 0;
    case Msg::VScroll:
    case Msg::HScroll: OnMixedGridScroll(m); return 0;
    case Msg::LeftButtonDown:
    case Msg::LeftButtonDoubleClick: {
      int row = 0;
      int column = 0;
      // A click on a totals cell is refused by the move, yet the focus still goes to the frame,
      // where the keys are handled.
      if (MixedCellAtPoint(m.point, row, column)) MoveMixedCurrentCell(row, column);
      platform::GiveFocus(MixedClasses().frame);
      return 0;
    }
    case Msg::RightButtonDown: ShowMixedCellTip(m.point); return 0;
    case Msg::SetFocus:
      services::ShellState().helpContextId = kMixedClassesCommand;
      return platform::DefaultProcedure(m);
    // The frame does the scrolling, including the choice of direction by Shift, so the message is
    // handed over whole.
    case Msg::MouseWheel: platform::SendMsg(MixedClasses().frame, Message{m}); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace

// A class that is already registered counts as success, which lets the window be opened more than
// once in a session.
bool RegisterMixedGridClass() {
  if (platform::WindowClassRegistered(kMixedGridClass)) return true;
  platform::WindowClass grid;
  grid.name = kMixedGridClass;
  grid.procedure = MixedClassesGridWndProc;
  grid.background = platform::SystemColour(platform::SysColour::Window);
  return platform::RegisterWindowClass(grid);
}

MixedCellValue MixedGridValue(int row, int column) {
  const MixedClassState& f = MixedClasses().figures;
  const int days = model::DayCount();
  const int periods = model::PeriodsPerDay();
  // The column is tested first, so the corner cell gives the grand total of the days. The vectors
  // must have been filled for the present number of days and periods, as they are indexed without
  // a check.
  if (column >= days) return row < periods ? f.periodTotals[static_cast<std::size_t>(row)] : f.dayTotals[static_cast<std::size_t>(days)];
  if (row >= periods) return f.dayTotals[static_cast<std::size_t>(column)];
  return EvaluateMixedCell(f, column, row, nullptr);
}

// Drops the first five characters of the line head. A shorter text would make substr throw.
std::string MixedPeriodTimes(int period) { return model::FormatPeriodLineHead(period).substr(5); }

// The measures are at least 1, so later divisions by them are valid. Characters of 8 and text of
// 16 give a label of 101, cells of 81 and rows of 24.
void MeasureMixedGrid() {
  MixedClassesWindow& w = MixedClasses();
  w.charWidth = std::max(ui::ElementLists().charWidth, 1);
  w.fontHeight = std::max(ui::ElementLists().textHeight, 1);
  w.labelWidth = 25 * w.charWidth / 2 + 1;
  w.cellWidth = 10 * w.charWidth + 1;
  w.rowHeight = 3 * w.fontHeight / 2;
}

// Works out how many whole rows and columns fit, then corrects the scroll position. A height of
// 400 with rows of 24, text of 16 and a bar of 17 leaves 400 - 24 - 112 - 17 = 247, or 10 rows,
// cut to the total if there are fewer.
void SizeMixedClassesGrid() {
  MixedClassesWindow& w = MixedClasses();
  const WindowHandle grid = Grid();
  if (grid == platform::kNoWindow) return;
  const platform::Rect client = platform::ClientRect(grid);
  const int bar = platform::ScrollBarThickness();
  w.visibleRows = std::clamp((client.Height() - w.rowHeight - kLinesUnderGrid * w.fontHeight - bar) / std::max(w.rowHeight, 1), 1, TotalRows());
  w.visibleColumns = std::clamp((client.Width() - w.labelWidth - 2 * w.charWidth - bar) / std::max(w.cellWidth, 1), 1, TotalColumns());
  // The visible count never exceeds the total, so the upper limit is not negative, as clamp
  // requires. Growing the window pulls the first row back instead of leaving blank rows.
  w.firstRow = std::clamp(w.firstRow, 0, TotalRows() - w.visibleRows);
  w.firstColumn = std::clamp(w.firstColumn, 0, TotalColumns() - w.visibleColumns);
  SetMixedGridScrollRanges();
}

// Refuses any place outside the week, totals included, and then changes nothing; the keys rely on
// this at the edges. Otherwise it stores the cell, scrolls just far enough to show it and
// refreshes all that depends on it. With 4 visible rows, moving down to row 6 makes 3 the first
// row.
bool MoveMixedCurrentCell(int row, int column) {
  MixedClassesWindow& w = MixedClasses();
  if (row < 0 || column < 0 || row >= model::PeriodsPerDay() || column >= model::DayCount()) return false;
  w.currentRow = row;
  w.currentColumn = column;
  if (row < w.firstRow) w.firstRow = row;
  if (row >= w.firstRow + w.visibleRows) w.firstRow = row - w.visibleRows + 1;
  if (column < w.firstColumn) w.firstColumn = column;
  if (column >= w.firstColumn + w.visibleColumns) w.firstColumn = column - w.visibleColumns + 1;
  SetMixedGridScrollRanges();
  MixedCellUnits units;
  // The returned sum is not needed here, since painting evaluates the cell itself; only the units
  // by category are used.
  EvaluateMixedCell(w.figures, column, row, &units);
  // Kept in the window's state because the lists themselves are gone once this returns.
  for (int c = 0; c < kMixedCategoryCount; ++c) w.categoryCounts[c] = static_cast<int>(units[static_cast<std::size_t>(c)].size());
  FillMixedUnitList(units);
  RepaintMixedGrid();
  return true;
}

bool MixedGridKey(int key) {
  const MixedClassesWindow& w = MixedClasses();
  switch (key) {
    case platform::key::kLeft: return MoveMixedCurrentCell(w.currentRow, w.currentColumn - 1);
    case platform::key::kRight: return MoveMixedCurrentCell(w.currentRow, w.currentColumn + 1);
    case platform::key::kUp: return MoveMixedCurrentCell(w.currentRow - 1, w.currentColumn);
    case platform::key::kDown: return MoveMixedCurrentCell(w.currentRow + 1, w.currentColumn);
    // Home and End go to the first and last period shown, not of the whole day. With first row 2,
    // 4 visible rows and 5 periods, End gives min(6, 5) - 1 = 4, which avoids the totals row.
    case platform::key::kHome: return MoveMixedCurrentCell(w.firstRow, w.currentColumn);
    case platform::key::kEnd:
      return MoveMixedCurrentCell(std::min(w.firstRow + w.visibleRows, model::PeriodsPerDay()) - 1, w.currentColumn);
    // Paging only scrolls: the current cell stays where it was and may leave the view until an
    // arrow key brings it back.
    case platform::key::kPageUp: ShowMixedGridFrom(w.firstRow - w.visibleRows, w.firstColumn); return true;
    case platform::key::kPageDown: ShowMixedGridFrom(w.firstRow + w.visibleRows, w.firstColumn); return true;
    default: return false;
  }
}

// The common end of scrolling by bars, keys and wheel. Callers may pass positions out of range, as
// they are limited here before the bars are set and the grid is repainted.
void ShowMixedGridFrom(int firstRow, int firstColumn) {
  MixedClassesWindow& w = MixedClasses();
  w.firstRow = std::clamp(firstRow, 0, std::max(TotalRows() - w.visibleRows, 0));
  w.firstColumn = std::clamp(firstColumn, 0, std::max(TotalColumns() - w.visibleColumns, 0));
  SetMixedGridScrollRanges();
  RepaintMixedGrid();
}

// The largest position passed for the wheel is the same limit that ShowMixedGridFrom applies, with
// 0 when everything fits.
void ScrollMixedGridByWheel(int wheelDelta, bool across) {
  const MixedClassesWindow& w = MixedClasses();
  if (across) {
    ShowMixedGridFrom(w.firstRow, ui::WheelScrolledPosition(wheelDelta, w.firstColumn, std::max(TotalColumns() - w.visibleColumns, 0)));
  } else {
    ShowMixedGridFrom(ui::WheelScrolledPosition(wheelDelta, w.firstRow, std::max(TotalRows() - w.visibleRows, 0)), w.firstColumn);
  }
}

void RepaintMixedGrid() {
  // The test allows calls while the window has no grid, before it is created or after its state
  // was reset.
  if (const WindowHandle grid = Grid(); grid != platform::kNoWindow) platform::InvalidateWindow(grid);
}

std::string MixedSumText(float sum) {
  char text[24];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(sum));
  return text;
}

}  // namespace reports
