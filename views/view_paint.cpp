/*
 * Paints a week of the timetable row by row or, with the hit test on, walks the same geometry
 * without drawing to find the cell under a point. PaintTimetableView fills a PaintRun with the
 * units of each cell, the marks and the note counts, settles which periods show and sends each
 * shown row through PaintRow. A row is measured first, which gives its height and its cells'
 * colours, and then drawn: fill and lines, label, texts. New colours are handed out as cells are
 * met, so the order of rows and cells affects them.
 */
#include "views/view_paint.h"

#include <algorithm>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/element_notes.h"
#include "services/message_boxes.h"
#include "ui/colour_schemes.h"
#include "views/cell_colours.h"
#include "views/string_ids.h"
#include "print/view_options.h"

namespace views {
namespace {

constexpr int kStrLevel63 = 4216;
constexpr int kNonSimultaneousFirst = 16;
constexpr int kNonSimultaneousLast = 39;
enum RowKind { kFirstRow = 1, kOtherRow = 2, kClosing = 3 };

// The shown columns of a row: days (orientation 0) or periods (1).
std::vector<int> ShownColumns(TimetableViewState& v, bool periodsAcross) {
  std::vector<int> columns;
  const int n = periodsAcross ? model::PeriodsPerDay() : model::DayCount();
  for (int i = 0; i < n; ++i) {
    if ((periodsAcross ? PeriodFlag(v, i) : DayFlag(v, i)) & kLineShown) columns.push_back(i);
  }
  return columns;
}

// The hit rectangle is half open, so that a point on an edge shared by two cells belongs to one of
// them only.
void FillViewCellColour(PaintRun& run, int cell, const platform::Rect& rect) {
  TimetableViewState& v = run.v;
  if (v.hitTest) {
    const platform::Point p = v.hitPoint;
    if (p.x >= rect.left && p.x < rect.right && p.y >= rect.top && p.y < rect.bottom) {
      v.hitCell = cell;
      v.hitColourIndex = run.colour[cell];
      // The index for the colour table counts only when the view is coloured; the one above is
      // recorded either way.
      v.hitTableIndex = run.colouring ? run.colour[cell] : kNoColour;
    }
    return;
  }
  if (!run.colouring || run.colour[cell] == kNoColour) return;
  // Starting one pixel in keeps the line at the top edge: in a shared grid it is the bottom line
  // of the row above, already drawn and not drawn again.
  run.canvas.FillRect(platform::Rect{rect.left + 1, rect.top + 1, rect.right, rect.bottom},
                      platform::SolidBrush(TableColour(run.colour[cell])));
}

// The lines and the colour filling of one row; the
// closing call draws the bottom of the table.
void DrawViewTableFrame(PaintRun& run, int x, int y, int c, int h, const std::vector<int>& cells, int rowKind) {
  const int style = std::clamp(model::ParameterWord(2 * 13), 0, 3);
  // The unit of the frame's offsets: characters 16 wide give 2, which puts the outer frame 8
  // pixels out in style 0 and 6 in style 2.
  const int t = std::max(1, run.v.charWidth / 8);
  const int top = y + run.v.lineHeight / 4;
  const int n = static_cast<int>(cells.size());
  const int right = x + n * c;
  // Styles 0 and 2 frame the table, 4t and 3t outside it: its top with the
  // first row, its sides with every row, its bottom with the closing call.
  const int outside = style == 0 ? 4 * t : style == 2 ? 3 * t : 0;
  // Here y is already the line after the last row, and of the cells only their number matters.
  if (rowKind == kClosing) {
    if (outside > 0) run.Line(x - outside, top + outside, right + outside, top + outside);
    return;
  }
  if (outside > 0) {
    if (rowKind == kFirstRow) run.Line(x - outside, top - outside, right + outside, top - outside);
    run.Line(x - outside, top - outside, x - outside, top + h + outside);
    run.Line(right + outside, top - outside, right + outside, top + h + outside);
  }
  // The fills come before the lines of the row, which would otherwise be painted over.
  for (int i = 0; i < n; ++i) {
    const int inset = style == 2 ? 2 * t : 0;
    FillViewCellColour(run, cells[i], platform::Rect{x + i * c + inset, top + inset, x + (i + 1) * c - inset, top + h - inset});
  }
  // Style 3 has colours without lines, style 2 a separate box for each cell, and styles 0 and 1 a
  // grid whose lines neighbouring cells share.
  if (style == 3) return;
  if (style == 2) {
    for (int i = 0; i < n; ++i) {
      const int l = x + i * c + 2 * t;
      const int r = x + (i + 1) * c - 2 * t;
      run.Line(l, top + 2 * t, r, top + 2 * t);
      run.Line(r, top + 2 * t, r, top + h - 2 * t);
      run.Line(r, top + h - 2 * t, l, top + h - 2 * t);
      run.Line(l, top + h - 2 * t, l, top + 2 * t);
    }
    return;
  }
  for (int i = 0; i <= n; ++i) run.Line(x + i * c, top, x + i * c, top + h);
  // Later rows need no top line, since the bottom line of the row before lies at the same height.
  if (rowKind == kFirstRow) run.Line(x, top, right, top);
  run.Line(x, top + h, right, top + h);
}

}  // namespace

int ColourOfContent(PaintRun& run, int cell, int value, bool reuseBreaks) {
  // The fixed contents map straight to the lowest indexes: -6 gives 0, -4 gives 2 and 0 gives 6.
  if (value >= -6 && value <= 0) return value + 6;
  if (value == -7) return 7;
  // Earlier means a lower cell number, not painted sooner; cells that have no colour yet are
  // passed over, as their content is not set.
  for (int c = 0; c < cell; ++c) {
    if (run.colour[c] != kNoColour && run.content[c] == value && (reuseBreaks || run.colour[c] != 7)) return run.colour[c];
  }
  const int colour = run.nextColour;
  // After the last colour the count starts again, so in a full table two different contents can
  // share a colour.
  run.nextColour = run.nextColour >= kLastColour ? kFirstCountedColour : run.nextColour + 1;
  return colour;
}

namespace {

// The name is cut in the one-byte code page, where 7 bytes are 7 characters; cutting the UTF-8
// text could split a letter. It goes to the canvas directly because Text expects code page 1252,
// so the hit test has to be checked here.
void LabelRow(PaintRun& run, int row, bool periodsAcross) {
  if (periodsAcross) {
    // The day's name (UTF-8 from the string table), its first 7 characters.
    const std::string name = platform::Utf8From1252(platform::Cp1252FromUtf8(services::LoadResString(kStrFirstDay + row)).substr(0, 7));
    if (!run.v.hitTest) run.canvas.TextOut(run.X(0), run.Y(run.rowTop + 1), name);
    return;
  }
  const std::uint8_t* p = model::Parameters();
  run.Text(6, run.rowTop, std::string(1, static_cast<char>(p[model::kPeriodLabelOffset + row])));
  // The second label stands just right of the table: 5 days of 14 characters put it at 8 + 1 + 5 *
  // 15 = 84.
  run.Text(kLabelChars + 1 + static_cast<int>(ShownColumns(run.v, false).size()) * (run.cellWidth + 1), run.rowTop,
           std::string(1, static_cast<char>(p[model::kPeriodLabel2Offset + row])));
  // A start of 0 minutes counts as no time given, and the row then shows its labels alone.
  if (model::PeriodStartMinute(row) != 0) {
    char text[8] = {};
    model::FormatMinutesBlank(model::PeriodStartMinute(row), text);
    run.Text(0, run.rowTop + 1, text);
    model::FormatMinutesBlank(model::PeriodEndMinute(row), text);
    run.Text(0, run.rowTop + 2, text);
  }
}

// The texts of a coloured cell are black on the cell's colour; kNoColour
// gives back the window's colours.
void SetViewCellTextColour(PaintRun& run, int colour) {
  if (colour >= kNoColour) {
    run.canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
    run.canvas.SetBackColour(platform::SystemColour(platform::SysColour::Window));
    return;
  }
  run.canvas.SetTextColour(0);
  run.canvas.SetBackColour(TableColour(colour));
}

// The first afternoon period is counted from 1 and the arguments from 0: with 7 stored, periods 5
// and 6 lie on either side of the break. The two need not be adjacent, so hidden periods between
// them do not matter.
bool PeriodBeforeIsMorning(int a, int b) {
  const int first = model::DayTables().firstAfternoonPeriod - 1;
  return model::DayTables().dayHalfCount == 2 && a < first && b >= first;
}

// One row: the measure pass sets the row's line count and the colours, the
// draw pass draws the frame, the label and the cells.
void PaintRow(PaintRun& run, int row, bool firstRow) {
  TimetableViewState& v = run.v;
  const bool periodsAcross = v.orientation == 1;
  const std::vector<int> columns = ShownColumns(v, periodsAcross);
  const int periods = model::PeriodsPerDay();
  auto cellOf = [&](int column) {
    const int day = periodsAcross ? row : column;
    const int period = periodsAcross ? column : row;
    return day * periods + period;
  };
  // PaintCellContent runs twice for each cell. With draw off it only counts lines and chooses the
  // colour, both of which the frame needs before any text can be written over it.
  run.draw = false;
  // At least 2, so that the row label has room for its start and end times below the first line.
  int lines = 2;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    run.cellX = 0;
    PaintCellContent(run, cellOf(columns[i]) / periods, cellOf(columns[i]) % periods);
    lines = std::max(lines, run.cellLine);
  }
  run.rowLines = lines;
  run.rowTop = run.line;
  run.draw = true;
  std::vector<int> cells;
  for (int column : columns) cells.push_back(cellOf(column));
  const int c = (run.cellWidth + 1) * v.charWidth;
  // The height is one line more than the tallest cell, the same step by which the current line
  // moves on below, so that consecutive rows meet exactly.
  DrawViewTableFrame(run, run.X(kLabelChars), run.Y(run.rowTop), c, (lines + 1) * v.lineHeight, cells,
                 firstRow ? kFirstRow : kOtherRow);
  if (!v.hitTest) {
    // A day of two shifts: a line between the last morning and the first
    // afternoon period shown.
    const int top = run.Y(run.rowTop) + v.lineHeight / 4;
    for (std::size_t i = 1; periodsAcross && i < columns.size(); ++i) {
      // The columns compared are neighbours among those shown, so the line falls correctly even
      // when the periods at the break are hidden.
      if (!PeriodBeforeIsMorning(columns[i - 1], columns[i])) continue;
      const int x = run.X(kLabelChars) + static_cast<int>(i) * c + v.charWidth / 4;
      run.Line(x, top, x, top + (lines + 1) * v.lineHeight);
    }
  }
  if (!v.hitTest && !periodsAcross) {
    // Periods down the left: a line under the last morning period shown
    // when an afternoon period follows.
    int next = row + 1;
    while (next < periods && !(PeriodFlag(v, next) & kLineShown)) ++next;
    if (next < periods && PeriodBeforeIsMorning(row, next)) {
      const int y = run.Y(run.rowTop) + v.lineHeight / 4 + (lines + 1) * v.lineHeight + v.charWidth / 4;
      run.Line(run.X(kLabelChars), y, run.X(kLabelChars) + static_cast<int>(columns.size()) * c, y);
    }
  }
  LabelRow(run, row, periodsAcross);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    run.cellX = kLabelChars + 1 + static_cast<int>(i) * (run.cellWidth + 1);
    // Set before each cell, since the text colours follow the cell's own fill; after the last cell
    // the window's colours come back for the labels and lists.
    SetViewCellTextColour(run, run.colouring ? run.colour[cellOf(columns[i])] : kNoColour);
    PaintCellContent(run, cellOf(columns[i]) / periods, cellOf(columns[i]) % periods);
  }
  SetViewCellTextColour(run, kNoColour);
  run.line += lines + 1;
}

// Tells whether one of the period's non-simultaneous entries names a period that is shown or
// already marked compatible. Entries outside the day's periods are ignored.
bool PeriodNextToShown(TimetableViewState& v, int period) {
  for (int i = kNonSimultaneousFirst; i <= kNonSimultaneousLast; ++i) {
    const int q = model::NonSimultaneousEntry(period, i);
    if (q >= 0 && q < model::PeriodsPerDay() && (PeriodFlag(v, q) & (kLineShown | kLineCompatible))) return true;
  }
  return false;
}

// Subjects have no timetable row, so a 1 stands in to pass the test for an empty cell. Elements
// that can hold several classes, and element 0 of the other kinds, are asked through the busy
// check; for the rest the unit in the row must also name the element for output.
bool ElementBusyForView(int kind, int element, int day, int period) {
  const int v = kind == model::kSubjects ? 1 : model::GetElementTimetableRow(kind, element)[day * model::PeriodsPerDay() + period];
  if (v <= 0) return false;
  const bool multiple = (kind == model::kGroups && model::IsMultipleGroup(element)) ||
                        (kind == model::kRooms && model::GetRoomMaxClasses(element) > 0) ||
                        (kind != model::kGroups && element == 0) || kind == model::kSubjects;
  if (multiple) return model::IsElementBusyAtCell(kind, element, day, period) != 0;
  return model::UnitHasElementForOutput(kind, element, v) != 0;
}

}  // namespace

PaintRun::PaintRun(platform::Canvas& c, TimetableViewState& state) : canvas(c), v(state) {}

void PaintRun::Text(int chars, int lines, const std::string& cp1252) {
  if (v.hitTest || cp1252.empty()) return;
  canvas.TextOut(X(chars), Y(lines), platform::Utf8From1252(cp1252));
}

// A LineTo that leaves out its end point, as GDI's does, would drop the last pixel. The short
// extra segment starts at that point and so paints it, whichever way the line ran: from 10 to 20
// the piece from 20 to 21 adds pixel 20.
void PaintRun::Line(int x1, int y1, int x2, int y2) {
  if (v.hitTest) return;
  canvas.MoveTo(platform::Point{x1, y1});
  canvas.LineTo(platform::Point{x2, y2});
  canvas.LineTo(platform::Point{x2 + (x2 == x1 ? 0 : 1), y2 + (y2 == y1 ? 0 : 1)});
}

// Works in three passes that must stay apart: busy periods first, then the blank ones sorted into
// compatible and incompatible, then the blank ones the options add. Adding them during the sorting
// would let an incompatible period count as shown and change the result for later ones.
int MarkShownPeriods(int kind, int element) {
  TimetableViewState& v = View();
  const int periods = model::PeriodsPerDay();
  // Only the user's choice survives from the last paint; the other flags belong to the element
  // shown then.
  for (int p = 0; p < periods; ++p) PeriodFlag(v, p) &= kLineChosen;
  for (int p = 0; p < periods; ++p) {
    if (!(PeriodFlag(v, p) & kLineChosen)) continue;
    for (int d = 0; d < model::DayCount(); ++d) {
      if ((DayFlag(v, d) & kLineChosen) && ElementBusyForView(kind, element, d, p)) {
        PeriodFlag(v, p) |= kLineShown;
        break;
      }
    }
  }
  // Ascending order matters, because a period marked compatible counts against later ones. If 0 is
  // shown, 1 clashes with 0, and 3 clashes only with 2, then 1 is incompatible, 2 compatible and 3
  // incompatible.
  for (int p = 0; p < periods; ++p) {
    std::uint8_t& f = PeriodFlag(v, p);
    if ((f & kLineChosen) && !(f & kLineShown)) f |= PeriodNextToShown(v, p) ? kLineIncompatible : kLineCompatible;
  }
  int shown = 0;
  for (int p = 0; p < periods; ++p) {
    std::uint8_t& f = PeriodFlag(v, p);
    if (!(f & kLineChosen)) continue;
    if (!(f & kLineShown) && ((print::Option(print::kPrefCompatibleBlank) && (f & kLineCompatible)) ||
                              (print::Option(print::kPrefIncompatibleBlank) && (f & kLineIncompatible)))) {
      f |= kLineShown;
    }
    if (f & kLineShown) ++shown;
  }
  // ComputeViewLayout reads this number for the table's extent.
  v.periodsShown = shown;
  return shown;
}

int PaintTimetableView(platform::Canvas& canvas) {
  TimetableViewState& v = View();
  PaintRun run(canvas, v);
  run.kind = v.viewKind & 3;
  run.free = IsFreeView(v);
  run.cellWidth = print::ViewWidth(print::kWidthCell);
  run.teacherCode = print::Option(print::kPrefTeacherNumbers) ? 7 : 3;
  run.colouring = print::ColouringOn();
  canvas.SetBackMode(platform::BackMode::Transparent);
  canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
  canvas.SelectPen(platform::SolidPen(platform::SystemColour(platform::SysColour::WindowText)));
  // An element that may not be printed gets a centred message instead of its table; the 5 returned
  // covers the message's 4 lines and one more.
  if (!run.free && !model::IsElementPrintable(run.kind, v.element)) {
    if (!v.hitTest) {
      platform::Rect area{v.leftMargin, v.topMargin, std::max(v.leftMargin + 1, v.rightEdge),
                          v.topMargin + 4 * v.lineHeight};
      canvas.DrawText(area, services::LoadResString(kStrLevel63), platform::kTextCentre | platform::kTextNoPrefix);
    }
    return 5;
  }
  const int cells = model::CellsPerWeek();
  // The per-element lists are indexed by subjects as well as teachers, so they take the size of
  // the largest kind.
  const int largest = std::max(model::ElementCountOfKind(model::kSubjects), model::GetLargestElementCount()) + 4;
  run.shownKinds.assign(largest, 0);
  run.subjectHours.assign(largest, 0);
  run.content.assign(cells, 0);
  run.colour.assign(cells, kNoColour);
  run.teacherMarks.assign(cells, 0);
  run.unitsAt.assign(cells, {});
  // Units are numbered from 1. Those without a cell inside the week, and invalid ones, are left
  // out, so the cell lists need no further check.
  for (int u = 1; u <= model::UnitCount(); ++u) {
    const int cell = model::UnitCellInWorkingTimetable(u);
    if (cell >= 0 && cell < cells && !model::IsUnitInvalid(u)) run.unitsAt[cell].push_back(u);
  }
  // Must come before the rows, which are chosen by the flags it sets. A free view has no single
  // element and keeps its flags as they are.
  if (!run.free) MarkShownPeriods(run.kind, v.element);
  // Without this option the counts stay empty, which the cell painting takes as no notes.
  if (!run.free && print::Option(print::kPrefCellExtras, print::kCellNotes)) print::CountCellNotes(run.noteCounts, run.kind, v.element);
  if (!run.free && run.kind == model::kTeachers && v.element != 0) {
    model::MarkTeacherColumnCells(v.element, run.teacherMarks.data());
  }
  PaintViewHeader(run);
  const bool periodsAcross = v.orientation == 1;
  const int rows = periodsAcross ? model::DayCount() : model::PeriodsPerDay();
  bool first = true;
  for (int r = 0; r < rows; ++r) {
    // Hidden rows are skipped without clearing the first mark, so the top of the frame goes to the
    // first row shown and not to row 0.
    if (!((periodsAcross ? DayFlag(v, r) : PeriodFlag(v, r)) & kLineShown)) continue;
    PaintRow(run, r, first);
    first = false;
  }
  // With no row shown there is no frame to close.
  if (!first) {
    const int c = (run.cellWidth + 1) * v.charWidth;
    DrawViewTableFrame(run, run.X(kLabelChars), run.Y(run.line), c, 0, ShownColumns(v, periodsAcross), kClosing);
  }
  // Leaves one line free between the table and the lists.
  ++run.line;
  PaintViewLists(run);
  return run.line;
}

}  // namespace views
