// Painting of the room assignment grids: the upper grid's stacks of classes
// without a shown room, the room rows with the class each room holds, the
// header of days and periods, and the lines between the cells. A class
// shows its subject (or teacher) and, by the options, the colour or digit of
// its possibilities.
#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/colour_schemes.h"
#include "views/editor_layout.h"
#include "views/editor_state.h"
#include "views/room_assignment.h"
#include "views/room_assignment_state.h"

namespace views {
namespace {

constexpr int kStrDayLabel = 14634;   // "Día: "
constexpr int kStrPeriodLabel = 14636; // "Hora: "
constexpr unsigned kCentred = platform::kTextCentre | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix;
constexpr unsigned kLeftCentred = platform::kTextLeft | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix;
// Indexed by a negative cell value turned positive: -1 paints '?', -2 '!', -3 'N' and -4 '-'.
// Values below -4 wrap by their remainder, so -6 paints '!' and -8 a blank.
constexpr char kMarkLetters[] = " ?!N-";

// An element out of range gives an empty text. Copying ends after length bytes or at a zero byte.
// The bytes are still in code page 1252, so painters convert them before drawing.
std::string AbbreviationText(int kind, int element, int length) {
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return {};
  const std::uint8_t* a = model::Abbreviation(model::ElementRecordAt(kind, element));
  std::string text;
  for (int i = 0; i < length && a[i] != 0; ++i) text += static_cast<char>(a[i]);
  return text;
}

void UseColours(platform::Canvas& dc, platform::SysColour text, platform::SysColour back) {
  dc.SetTextColour(platform::SystemColour(text));
  dc.SetBackColour(platform::SystemColour(back));
}

// ClassCellText compares the result with 0. A class that has possibilities, or whose chain is a
// single unit, gets 1 at once, which spares the chain count while cells are being painted.
int ChainPossibilities(int row, int p) {
  if (p != 0) return 1;
  const int unit = RoomAssignment().rows[static_cast<std::size_t>(row)].unit;
  if (model::CountChainUnits(unit) <= 1) return 1;
  return CountRoomPossibilities(row, nullptr, true);
}

// What a class cell shows, and in which text colour (-1 the cell's own).
struct ClassText {
  std::string text;
  int colour = -1;
};

// Builds the name first, then lets the options recolour it, overwrite its last character or
// replace it by a number. A row without an entry gives an empty text.
ClassText ClassCellText(int row, int pane, int length, bool cursor) {
  const RoomAssignmentState& s = RoomAssignment();
  const ClassRow& r = s.rows[static_cast<std::size_t>(row)];
  ClassText out;
  const model::ConstWords e = EntryOfRow(row);
  if (e == nullptr) return out;
  out.text = RoomMoveOption(kPaintTeachers) ? AbbreviationText(model::kTeachers, model::EntryTeacher(e), length)
                                            : AbbreviationText(model::kSubjects, model::EntrySubject(e), length);
  const bool whole = RoomViewOption(kWholeSubjects);
  const bool one = RoomViewOption(kOneClassPerRoom);
  if (!whole && !one) return out;
  const int p = r.possibilities;
  const bool colour = !RoomViewOption(kNoPossibilityColours);
  // Brings the text to exactly length characters before overwriting the last, so short names carry
  // the mark in the same place: with length 3, "AB" and '2' give "AB2", and so does "ABC". Length
  // must be at least 1; PaintGridPane passes 2 or 3.
  const auto lastCharacter = [&](char c) {
    out.text.resize(static_cast<std::size_t>(length), ' ');
    out.text.back() = c;
  };
  // A class that already holds a room is marked just for a count of 0 under kWholeSubjects: colour
  // 4 if its chain finds nothing either, otherwise 0, and '<' at the end under kPaintUpToNine.
  if (pane == 1) {
    if (!whole || p != 0) return out;
    if (colour) out.colour = ChainPossibilities(row, p) == 0 ? 4 : 0;
    if (RoomViewOption(kPaintUpToNine)) lastCharacter('<');
    return out;
  }
  // Under the cursor a count from 3 to 0xFFFE leaves the colour at -1, so the text keeps the
  // highlight colour; counts of 0, 1 and 2 still override it.
  if (colour && !(cursor && p >= 3 && p <= 0xFFFE)) {
    out.colour = p == 0 ? 0 : p == 1 ? 1 : p == 2 ? 2 : p == kManyPossibilities ? 5 : 3;
    if (ChainPossibilities(row, p) == 0) out.colour = 4;
  }
  if (RoomViewOption(kPaintPossibilities)) {
    out.text = std::to_string(p);
  } else if (RoomViewOption(kPaintUpToNine)) {
    // There is space for one digit, so larger counts stop at 9: 4 paints '4' and 12 paints '9'.
    // With kOneClassPerRoom on, kManyPossibilities paints '>' instead.
    lastCharacter(one && p == kManyPossibilities ? '>' : static_cast<char>('0' + std::min(p, 9)));
  }
  return out;
}

// Whether the cell's class shares the current class's teacher in the way
// that paints it in button-face colours.
bool LinkedToCurrent(int row, int teacher, bool currentHasKind, int currentUnit) {
  // PaintGridPane passes teacher 0 when there is no current class, so nothing is linked then. Cell
  // values can also be 0 or a negative mark, so the range is tested before rows is indexed.
  if (teacher == 0 || row < 1 || row > RoomAssignment().rowCount) return false;
  const ClassRow& r = RoomAssignment().rows[static_cast<std::size_t>(row)];
  if (r.teacher != teacher) return false;
  if (RoomMoveOption(kTeacherAsSubject)) return true;
  const bool hasKind = model::GetUnitRelationKind(r.unit, 0) != 0;
  // Linked units match when both have a relation kind with unit 0 or both lack one. Units that
  // aren't linked match when the current one has such a kind and the two are also related to each
  // other.
  if (model::AreUnitsLinked(currentUnit, r.unit) != 0) return hasKind == currentHasKind;
  return currentHasKind && model::GetUnitRelationKind(currentUnit, r.unit) != 0;
}

void PaintRowHeader(platform::Canvas& dc, int pane, int absolute, int top, bool cursorRow) {
  const RoomAssignmentState& s = RoomAssignment();
  const RoomGridGeometry& g = s.geometry;
  platform::Rect r{0, top + 1, g.zoomedRowHeaderWidth - 1, top + g.cellHeight};
  if (pane == 1) {
    const int room = s.roomOfRow[static_cast<std::size_t>(absolute)];
    if (cursorRow) {
      UseColours(dc, platform::SysColour::HighlightText, platform::SysColour::Highlight);
    } else if (ui::SetElementColours(dc, model::kRooms, model::OrderPositionOf(model::kRooms, room), ui::kViewAlways) < 0) {
      UseColours(dc, platform::SysColour::WindowText, platform::SysColour::Window);
    }
    dc.FillRect(r, platform::SolidBrush(dc.BackColour()));
    dc.DrawText(r, platform::Utf8From1252(AbbreviationText(model::kRooms, room, 5)), kLeftCentred);
    return;
  }
  UseColours(dc, platform::SysColour::WindowText, platform::SysColour::Window);
  // Upper rows count down to 1 at the bottom unless kAscendingStacks is on: with 6 slots, absolute
  // 0 shows 6 and absolute 5 shows 1.
  const int number = RoomViewOption(kAscendingStacks) ? absolute + 1 : s.unassignedSlots - absolute;
  dc.DrawText(r, std::to_string(number), kCentred);
}

void PaintGridPane(platform::Canvas& dc, int pane) {
  RoomAssignmentState& s = RoomAssignment();
  const RoomGridGeometry& g = s.geometry;
  const ColumnView& c = Columns();
  const std::size_t p = static_cast<std::size_t>(pane);
  const int rows = pane == 0 ? s.unassignedSlots : s.roomRowCount;
  const int drawn = rows > s.shownRows[p] ? s.shownRows[p] : rows;
  dc.SelectFont(services::ShellState().fonts.boldFont);
  DrawRoomGridLines(dc, g.zoomedRowHeaderWidth, 0, g.cellWidth, g.cellHeight, c.visibleColumns, drawn);
  dc.SelectFont(services::ShellState().fonts.listFont);
  const int previous = s.currentClass;
  // This call overwrites s.currentClass, so previous has to be read before it. It runs ahead of
  // the cells because their linked colours depend on the current class.
  if (RefreshCurrentClass() != previous) {
    PaintRoomUnitLine(nullptr);
    if (const platform::WindowHandle pane7 = RoomChild(kRoomUnitPane); pane7 != platform::kNoWindow) platform::InvalidateWindow(pane7);
  }
  const int cw = FontCharWidth();
  // Three characters are used if they and one pixel fit inside the cell: at a character width of
  // 6, a cell 20 wide gets 3 and a cell 19 wide gets 2.
  const int length = 3 * cw + 1 < g.cellWidth ? 3 : 2;
  // currentClass can be 0 or a negative mark; both become 0 here, which leaves unit and teacher at
  // 0 and switches off the linked colours.
  const int current = s.currentClass >= 1 && s.currentClass <= s.rowCount ? s.currentClass : 0;
  const int currentUnit = current != 0 ? s.rows[static_cast<std::size_t>(current)].unit : 0;
  const int teacher = current != 0 ? s.rows[static_cast<std::size_t>(current)].teacher : 0;
  const bool currentHasKind = currentUnit != 0 && model::GetUnitRelationKind(currentUnit, 0) != 0;
  dc.SetBackMode(platform::BackMode::Opaque);
  for (int j = 0; j < drawn; ++j) {
    const int absolute = s.firstRow[p] + j;
    const int top = j * g.cellHeight;
    // currentRow counts from the first shown row, so it is compared with j and not with absolute.
    const bool cursorRow = s.currentPane == pane && s.currentRow == j;
    PaintRowHeader(dc, pane, absolute, top, cursorRow);
    for (int i = 0; i < c.visibleColumns; ++i) {
      const int cell = CellOfColumn(c.firstColumn + i);
      const int value = pane == 0 ? UnassignedAt(cell, absolute) : RoomValueAt(cell, absolute);
      const bool cursor = cursorRow && i == c.cursorOffset;
      if (cursor) {
        UseColours(dc, platform::SysColour::HighlightText, platform::SysColour::Highlight);
      } else if (LinkedToCurrent(value, teacher, currentHasKind, currentUnit)) {
        UseColours(dc, platform::SysColour::ButtonText, platform::SysColour::ButtonFace);
      } else {
        UseColours(dc, platform::SysColour::WindowText, platform::SysColour::Window);
      }
      platform::Rect r{g.zoomedRowHeaderWidth + i * g.cellWidth + 1, top + 1, g.zoomedRowHeaderWidth + (i + 1) * g.cellWidth,
                       top + g.cellHeight};
      dc.FillRect(r, platform::SolidBrush(dc.BackColour()));
      if (value < 0) {
        const int mark = -value <= 4 ? -value : (-value) % 4;
        dc.DrawText(r, std::string(1, kMarkLetters[mark]), kCentred);
      } else if (value >= 1 && value <= s.rowCount) {
        const ClassText text = ClassCellText(value, pane, length, cursor);
        if (text.colour >= 0) dc.SetTextColour(RoomWindowColour(text.colour));
        platform::Rect inner = r;
        inner.left += 1;
        dc.DrawText(inner, platform::Utf8From1252(text.text), kLeftCentred);
      }
    }
  }
}

void PaintHeaderPane(platform::Canvas& dc) {
  const RoomAssignmentState& s = RoomAssignment();
  const RoomGridGeometry& g = s.geometry;
  const ColumnView& c = Columns();
  const EditorState& e = Editor();
  const int periods = model::PeriodsPerDay();
  dc.SelectFont(services::ShellState().fonts.boldFont);
  DrawRoomGridLines(dc, g.zoomedRowHeaderWidth, g.labelHeight, g.cellWidth, g.cellHeight, c.visibleColumns, 1);
  UseColours(dc, platform::SysColour::WindowText, platform::SysColour::Window);
  platform::Rect day{0, 1, g.zoomedRowHeaderWidth, FontLineHeight() + 1};
  dc.DrawText(day, services::LoadResString(kStrDayLabel), kLeftCentred);
  dc.SelectFont(services::ShellState().fonts.listFont);
  platform::Rect hour{0, g.labelHeight, g.zoomedRowHeaderWidth, g.labelHeight + g.cellHeight};
  dc.DrawText(hour, services::LoadResString(kStrPeriodLabel), kCentred);
  for (int i = 0; i < c.visibleColumns; ++i) {
    const int cell = CellOfColumn(c.firstColumn + i);
    // Cells run through the week day by day, so with 7 periods a day cell 16 is day 2, period 2,
    // both counted from 0.
    const int d = cell / periods;
    const int period = cell % periods;
    const int x = g.zoomedRowHeaderWidth + i * g.cellWidth;
    platform::Rect r{x + 1, g.labelHeight + 1, x + g.cellWidth, g.labelHeight + g.cellHeight};
    // The cursor's own period is tested first so that it keeps the highlight; other periods of
    // that day which share a non-simultaneous set with it get button-face colours.
    if (d == e.cursorDay && period == e.cursorPeriod) {
      UseColours(dc, platform::SysColour::HighlightText, platform::SysColour::Highlight);
    } else if (d == e.cursorDay && model::IsInNonSimultaneousSet(e.cursorPeriod, period) != 0) {
      UseColours(dc, platform::SysColour::ButtonText, platform::SysColour::ButtonFace);
    } else {
      UseColours(dc, platform::SysColour::WindowText, platform::SysColour::Window);
    }
    dc.FillRect(r, platform::SolidBrush(dc.BackColour()));
    dc.DrawText(r, std::string(1, PeriodLabelChar(period)), kCentred);
    // The day number stands above the column of the first shown period, and day 0 paints '1'. The
    // colours are set again because the cell may have left the highlight colours behind.
    if (ShownPeriod(0) == period) {
      UseColours(dc, platform::SysColour::WindowText, platform::SysColour::Window);
      dc.TextOut(x + 2, 1, std::string(1, static_cast<char>('1' + d)));
    }
  }
}

}  // namespace

void DrawRoomGridLines(platform::Canvas& dc, int x, int y, int cellWidth, int cellHeight, int columns, int rows) {
  const EditorState& e = Editor();
  const bool blackWindow = platform::SystemColour(platform::SysColour::Window) == 0;
  const platform::Pen pen = e.hasGridLinePen ? e.gridLinePen : platform::SolidPen(blackWindow ? 0xFFFFFFu : 0u);
  const platform::Pen previous = dc.SelectPen(pen);
  const ColumnView& c = Columns();
  const int bottom = y + rows * cellHeight;
  for (int i = 0; i <= columns; ++i) {
    const int lx = x + cellWidth * i;
    dc.MoveTo({lx, y});
    dc.LineTo({lx, bottom});
    // A second line one pixel to the left doubles the border where a day's first shown period
    // begins; the outer borders stay single.
    if (i > 0 && i < columns && CellOfColumn(c.firstColumn + i) % model::PeriodsPerDay() == ShownPeriod(0)) {
      dc.MoveTo({lx - 1, y});
      dc.LineTo({lx - 1, bottom});
    }
  }
  for (int j = 0; j <= rows; ++j) {
    dc.MoveTo({x, y + cellHeight * j});
    dc.LineTo({x + cellWidth * columns, y + cellHeight * j});
  }
  dc.SelectPen(previous);
}

// The stored value is a class row, a negative mark, or 0 for an empty cell or a cursor outside the
// rows, so users of it test for 1 or more before indexing rows.
int RefreshCurrentClass() {
  RoomAssignmentState& s = RoomAssignment();
  const int cell = CurrentCellFromView();
  const int absolute = CursorAbsoluteRow();
  int value = 0;
  if (cell < model::CellsPerWeek() && absolute >= 0) {
    if (s.currentPane == 0 && absolute < s.unassignedSlots && !s.unassigned.empty()) value = UnassignedAt(cell, absolute);
    if (s.currentPane == 1 && absolute < s.roomRowCount) value = RoomValueAt(cell, absolute);
  }
  s.currentClass = value;
  return value;
}

void PaintRoomPaneOn(platform::Canvas& dc, int pane) {
  if (RoomAssignment().roomMatrix.empty()) return;
  if (pane == 2) {
    PaintHeaderPane(dc);
  } else {
    PaintGridPane(dc, pane);
  }
}

void PaintRoomPane(platform::WindowHandle window, int pane) {
  platform::PaintInfo info;
  platform::Canvas dc = platform::BeginPaint(window, info);
  // An empty area skips the drawing but not EndPaint, which has to match BeginPaint. A floating
  // cell is repainted last, so that the dragged class shows above the fresh pane.
  if (info.area.Width() > 0 && info.area.Height() > 0) PaintRoomPaneOn(dc, pane);
  platform::EndPaint(window, info);
  if (pane < 2) UpdateRoomAssignmentMenu();
  if (const platform::WindowHandle cell = RoomAssignment().floatingCell; cell != platform::kNoWindow) platform::RepaintNow(cell);
}

}  // namespace views
