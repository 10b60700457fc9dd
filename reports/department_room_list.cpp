// The detail list of the room totals window (child 26) and its bar (27):
// the blocks or units behind the selected cell, each spelt out field by
// field (the header, then per entry its subject, teacher, room and groups)
// under a column cursor shared by all rows.
#include <algorithm>
#include <string>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/cross_totals.h"
#include "reports/department_rooms.h"
#include "reports/department_rooms_internal.h"
#include "reports/report_grid.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/list_drawing.h"

namespace reports {
namespace {

using platform::Rect;

// These numbers are passed to LoadResString when the selected row is drawn. The unit or the block
// version is picked by the kind of list, and the number or the row, counted from 1, is appended.
constexpr int kStrUnitNumber = 666;      // "NU:"
constexpr int kStrBlockNumber = 587;     // "NB:"
constexpr int kStrUnitRow = 17703;       // "Fila unidades: "
constexpr int kStrBlockRow = 17704;      // "Fila bloques: "
// Child ids of the three text fields beside the list. FillRoomTotalsList blanks them, and drawing
// the selected row fills them again.
constexpr int kListedNumberField = 300;
constexpr int kListedRowField = 301;
constexpr int kListedDescriptionField = 202;
// Widths are in characters. A code takes up to 5 of a column's 6, and the sixth stays outside the
// coloured fill, so the colours of neighbouring columns do not touch.
constexpr int kColumnChars = 6;
constexpr int kListedCodeChars = 5;
constexpr int kMarkTextSlot = 9;
constexpr const char* kMoreColumns = "»";
constexpr unsigned kListedText = platform::kTextLeft | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix;

bool ListingUnits() { return DepartmentRooms().listKind == kCrossSourceUnits; }
// Never below 1, because ColumnWidth is used as a divisor when a click is turned into a column and
// when the columns are counted.
int ListCharWidth() { return std::max(ui::ElementLists().charWidth, 1); }
int ColumnWidth() { return kColumnChars * ListCharWidth(); }

// The field may not exist, in which case the text is dropped.
void SetFieldText(int id, const std::string& text) {
  const platform::WindowHandle field = DepartmentChild(id);
  if (field != platform::kNoWindow) platform::SetWindowTitle(field, text);
}

// The first row at or after the selected one that closes a department; -1
// when the rows end first.
int DepartmentRowOfSelection() {
  // With the row keys teacher, teacher, department, teacher, department, a selection on row 1
  // gives row 2, and a selection on row 2 gives row 2 itself. Without a selection the search
  // starts at row 0.
  const ReportGrid& g = CurrentReportGrid();
  for (int row = std::max(SelectedDepartmentRow(), 0); row < g.RowCount(); ++row) {
    if (IsDepartmentRowKey(g.rowKeys[static_cast<std::size_t>(row)])) return row;
  }
  return -1;
}

// The room test is the one the matrix is counted with, so the list agrees with the cell.
// IsTeacherInRow also accepts a department row, which makes the same test serve a teacher's cell
// and a department's cell.
bool EntryCountsInRow(model::ConstWords entry, int room, int row) {
  return row >= 0 && EntryCountsInRoom(entry, room) && IsTeacherInRow(model::EntryTeacher(entry), row) != 0;
}

// The entries of a record that count in a row.
int CountEntriesInRow(int number, int room, int row) {
  // This counts entries and does not weigh them by the subject's sessions. The callback returns
  // true so that the walk goes on to the last entry.
  int count = 0;
  model::ForEachEntry(model::EntriesOfUnitOrBlock(number, DepartmentRooms().listKind), [&](model::ConstWords e, const model::UnpackedUnitEntry&) {
    count += EntryCountsInRow(e, room, row) ? 1 : 0;
    return true;
  });
  return count;
}

// The teachers of the record's entries that count in the department row.
void MarkTeachersOf(int number, int room, int departmentRow) {
  // FillRoomTotalsList clears the marks first, so they describe a single record. The size test
  // drops a teacher number that the marks table has no slot for.
  DepartmentRoomsState& s = DepartmentRooms();
  model::ForEachEntry(model::EntriesOfUnitOrBlock(number, s.listKind), [&](model::ConstWords e, const model::UnpackedUnitEntry& u) {
    if (EntryCountsInRow(e, room, departmentRow) && u.teacher < static_cast<int>(s.teacherMarks.size())) {
      s.teacherMarks[static_cast<std::size_t>(u.teacher)] = 1;
    }
    return true;
  });
}

// The abbreviation is a fixed field of 5 bytes that need not end in a NUL, so it is copied by
// length, cut at the first NUL and stripped of trailing blanks. A field of blanks gives an empty
// string, since npos + 1 is 0. Cutting comes before the conversion to UTF-8, where a character can
// take more than one byte.
std::string CodeText(int kind, int element) {
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return {};
  std::string code(reinterpret_cast<const char*>(model::Abbreviation(model::ElementRecordAt(kind, element))), kListedCodeChars);
  code.erase(std::find(code.begin(), code.end(), '\0'), code.end());
  code.erase(code.find_last_not_of(' ') + 1);
  return platform::Utf8From1252(code);
}

// "S" same chain, "I" linked, "D" related in another way, else blank.
std::string RelationLetter(int unit, int selected) {
  // The first test that holds wins, so a pair that is both in one chain and linked shows only "S".
  if (model::AreUnitsInSameChain(unit, selected) != 0) return "S";
  if (model::AreUnitsLinked(unit, selected) != 0) return "I";
  if (model::GetUnitRelationKind(unit, selected) != 0) return "D";
  return " ";
}

// The header is the word just before the record's first entry. Several short texts share this one
// column, each starting at its own offset in character widths: 0 and 3 for a block, and 0, 1.5 and
// 3.5 for a unit. Multiplying before dividing keeps the half characters: with a width of 7 the
// period starts at 10 and the relation at 24.
void DrawHeaderField(platform::Canvas& dc, Rect r, int number, int selectedNumber) {
  const int cw = ListCharWidth();
  const int header = model::WordAt(model::EntriesOfUnitOrBlock(number, DepartmentRooms().listKind) - model::kWordBytes, 0);
  if (!ListingUnits()) {
    dc.DrawText(r, std::to_string(model::BlockCommonDays(header)), kListedText);
    // The two letters carry no terminating NUL, so the string is built with an explicit length.
    // They are drawn as a pair if at least one is not blank.
    char letters[2];
    model::BlockIncompatibilityLetters(header, letters);
    Rect code{r.left + 3 * cw, r.top, r.right, r.bottom};
    if (letters[0] != ' ' || letters[1] != ' ') dc.DrawText(code, std::string(letters, 2), kListedText);
    return;
  }
  // The placement is used only when the header counts as placed. A unit on day 0, period 2 shows 1
  // and 3.
  const int placement = model::PlacementOfHeader(header);
  const bool placed = model::IsPlacedHeader(header);
  // Counted from 1, so that 0 0 stands for a unit not placed.
  dc.DrawText(r, std::to_string(placed ? model::DayOfPlacement(placement) + 1 : 0), kListedText);
  Rect period{r.left + 3 * cw / 2, r.top, r.right, r.bottom};
  dc.DrawText(period, std::to_string(placed ? model::PeriodOfPlacement(placement) + 1 : 0), kListedText);
  Rect relation{r.left + 7 * cw / 2, r.top, r.right, r.bottom};
  // selectedNumber is 0 when there is no current row. The selected unit gets no letter for its
  // relation to itself.
  if (selectedNumber > 0 && selectedNumber != number) dc.DrawText(relation, RelationLetter(number, selectedNumber), kListedText);
}

// The order is the priority: the cursor hides the mark of a teacher counted in the selected cell,
// and that mark hides the element's own colour. A negative result from either colour call means no
// colour was set, so the next choice is tried. The header field has no element and ends with the
// window colours.
ui::CellColours FieldColours(platform::Canvas& dc, const ListedField& f, bool cursor) {
  if (cursor) return ui::HighlightCellColours();
  if (f.kind == model::kTeachers && EntryCountsInSelectedCell(f.entry)) {
    const int marked = ui::SetMarkColours(dc);
    if (marked >= 0) return {ui::ColourValue(kMarkTextSlot), static_cast<platform::ColourRef>(marked)};
  }
  if (f.kind >= 0 && f.element >= 0 && f.element < model::ElementCountOfKind(f.kind)) {
    const int back = ui::SetElementColours(dc, f.kind, model::OrderPositionOf(f.kind, f.element), ui::kViewAlways);
    if (back >= 0) return {0, static_cast<platform::ColourRef>(back)};
  }
  return ui::WindowCellColours();
}

// An element out of range, such as an empty slot of an entry, gives an empty description.
std::string Described(int kind, int element) {
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return {};
  char text[256] = {};
  model::DescribeElement(element, kind, text);
  return platform::Utf8From1252(text);
}

// The keys the frame's accelerators turn into commands, when the list gets
// them first.
void PostFrameCommand(int command) { platform::PostMsg(services::ShellState().workWindow, platform::CommandMessage(command)); }

}  // namespace

// Gives the columns of one row: the header, then subject, teacher, room and groups for each entry.
// Two entries with 1 and 2 groups make 1 + 4 + 5 = 10 fields. An invalid number gives no fields at
// all, not even the header. Each field, groups included, points at the words of its entry in the
// model, so the result must not be kept across a change to the data.
std::vector<ListedField> ListedFieldsOf(int number) {
  std::vector<ListedField> fields;
  const DepartmentRoomsState& s = DepartmentRooms();
  if (number < 1 || (s.listKind == kCrossSourceUnits ? model::IsValidUnit(number) == 0 : model::IsValidBlock(number) == 0)) return fields;
  // The header field stays at its default values. Drawing recognises it by a negative kind.
  fields.push_back({});
  model::ForEachEntry(model::EntriesOfUnitOrBlock(number, s.listKind), [&](model::ConstWords e, const model::UnpackedUnitEntry& u) {
    const model::Words entry = const_cast<model::Words>(e);
    fields.push_back({model::kSubjects, u.subject, entry});
    fields.push_back({model::kTeachers, u.teacher, entry});
    fields.push_back({model::kRooms, u.room, entry});
    model::ForEachGroupOfEntry(e, [&](model::ConstWords, int group) { fields.push_back({model::kGroups, group, entry}); });
    return true;
  });
  return fields;
}

// The text of a list item is the record's number in decimal, so it is read back from there and no
// parallel table is needed. Numbers start at 1, which leaves 0 free to mean no such row.
int ListedNumberAt(int item) {
  const platform::WindowHandle list = DepartmentChild(kDepartmentRoomsListId);
  if (list == platform::kNoWindow || item < 0 || item >= platform::ListCount(list)) return 0;
  return std::atoi(platform::ListItemText(list, item).c_str());
}

// The bar's position is the index of the first field shown, which is shared by all rows. Without a
// bar the rows start at the header.
int FirstListedColumn() {
  const platform::WindowHandle bar = DepartmentChild(kDepartmentRoomsListBarId);
  return bar == platform::kNoWindow ? 0 : std::max(platform::ScrollControlPosition(bar), 0);
}

// A null entry, as in a field that belongs to no entry, never counts.
bool EntryCountsInSelectedCell(model::ConstWords entry) {
  return entry != nullptr && EntryCountsInRow(entry, SelectedDepartmentRoom(), SelectedDepartmentRow());
}

// Rebuilds the list for the selected cell and marks the teachers of one record in it. Call it
// again whenever the selected cell, the row keys or the included records change, since the items
// and the marks are not updated in any other way here.
void FillRoomTotalsList() {
  DepartmentRoomsState& s = DepartmentRooms();
  const platform::WindowHandle list = DepartmentChild(kDepartmentRoomsListId);
  if (list == platform::kNoWindow) return;
  // Read before the reset, which empties the list and its selection with it.
  const int previous = platform::ListCurrent(list);
  platform::ListReset(list);
  for (const int id : {kListedNumberField, kListedRowField, kListedDescriptionField}) SetFieldText(id, "");
  std::fill(s.teacherMarks.begin(), s.teacherMarks.end(), 0);
  const int row = SelectedDepartmentRow();
  const int room = SelectedDepartmentRoom();
  const int departmentRow = DepartmentRowOfSelection();
  int best = 0;
  int bestCount = 0;
  // The row and room tests sit in the loop condition, so without a selected cell the list just
  // stays empty. Number 0 is skipped because records count from 1.
  for (std::size_t n = 1; n < s.included.size() && row >= 0 && room >= 0; ++n) {
    const int number = static_cast<int>(n);
    if (s.included[n] == 0 || CountEntriesInRow(number, room, row) == 0) continue;
    platform::ListAddItem(list, std::to_string(number));
    // Records are listed by the selected row but ranked by the whole department. The strict
    // comparison keeps the lowest number on a tie: counts of 2, 3 and 3 for records 4, 9 and 12
    // choose 9. If no department row follows, every count is 0 and nothing is marked.
    const int count = CountEntriesInRow(number, room, departmentRow);
    if (count > bestCount) {
      best = number;
      bestCount = count;
    }
  }
  if (best > 0) MarkTeachersOf(best, room, departmentRow);
  const int count = platform::ListCount(list);
  // The selection is kept by position, not by record number, and falls back to the first row when
  // the list has become too short.
  platform::SetListCurrent(list, previous >= 0 && previous < count ? previous : 0);
  const platform::WindowHandle bar = DepartmentChild(kDepartmentRoomsListBarId);
  if (bar != platform::kNoWindow) platform::SetScrollControlPosition(bar, 0);
  platform::RedrawList(list);
}

// Draws one row from the current state on each call. Drawing the selected row also writes the text
// fields of the window, so moving the selection or the cursor updates them through the repaint.
void DrawRoomTotalsListItem(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0) return;
  platform::Canvas& dc = *item.canvas;
  const DepartmentRoomsState& s = DepartmentRooms();
  ui::FillListCell(dc, item.rect, ui::WindowCellColours());
  const int number = ListedNumberAt(item.item);
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  if (selected) {
    SetFieldText(kListedNumberField, services::LoadResString(ListingUnits() ? kStrUnitNumber : kStrBlockNumber) + std::to_string(number));
    SetFieldText(kListedRowField, services::LoadResString(ListingUnits() ? kStrUnitRow : kStrBlockRow) + std::to_string(item.item + 1));
  }
  const platform::WindowHandle list = DepartmentChild(kDepartmentRoomsListId);
  // Relations are drawn only between units, so for blocks the 0 switches them off.
  const int selectedNumber = ListingUnits() ? ListedNumberAt(platform::ListCurrent(list)) : 0;
  const std::vector<ListedField> fields = ListedFieldsOf(number);
  const int first = FirstListedColumn();
  const int width = ColumnWidth();
  int column = 0;
  // i runs over the fields and column over the places on screen. With 10 fields, first 2 and 4
  // list columns, fields 2 to 5 are drawn and the mark for more goes in the fifth place. If the
  // fields end exactly at the last column, no mark appears.
  for (int i = first; i < static_cast<int>(fields.size()); ++i, ++column) {
    Rect r{item.rect.left + column * width, item.rect.top, item.rect.left + (column + 1) * width, item.rect.bottom};
    if (column >= s.listColumns) {
      ui::FillListCell(dc, r, ui::WindowCellColours());
      dc.DrawText(r, kMoreColumns, kListedText);
      break;
    }
    const ListedField& f = fields[static_cast<std::size_t>(i)];
    const bool cursor = selected && column == s.listCursor;
    ui::FillListCell(dc, {r.left, r.top, r.right - ListCharWidth(), r.bottom}, FieldColours(dc, f, cursor));
    if (f.kind < 0) {
      DrawHeaderField(dc, r, number, selectedNumber);
    } else {
      dc.DrawText(r, CodeText(f.kind, f.element), kListedText);
      if (cursor) SetFieldText(kListedDescriptionField, Described(f.kind, f.element));
    }
  }
  // After the loop, column is the number of places filled. A shorter row may end before the shared
  // cursor, so the cursor is painted on the blank place: with 3 fields shown and the cursor at 5
  // of 8 columns, the cell at 5 widths is highlighted.
  if (selected && s.listCursor >= column && s.listCursor < s.listColumns) {
    const int left = item.rect.left + s.listCursor * width;
    ui::FillListCell(dc, {left, item.rect.top, left + width - ListCharWidth(), item.rect.bottom}, ui::HighlightCellColours());
  }
  // Drawn last so that the cell fills do not cover it.
  if ((item.state & platform::itemstate::kFocus) != 0) dc.DrawFocusRect(item.rect);
}

// Returns true for a key it has dealt with and false for the others. Left and Right move the
// cursor within the shown columns and scroll only at an edge: with 4 columns and the cursor at 3,
// Right leaves the cursor there and moves the fields by one.
bool RoomTotalsListKeys(platform::Message& m) {
  if (m.id != platform::Msg::KeyDown) return false;
  DepartmentRoomsState& s = DepartmentRooms();
  const platform::WindowHandle bar = DepartmentChild(kDepartmentRoomsListBarId);
  const platform::WindowHandle list = DepartmentChild(kDepartmentRoomsListId);
  auto scrollBy = [&](int step) {
    if (bar != platform::kNoWindow) platform::SetScrollControlPosition(bar, std::max(platform::ScrollControlPosition(bar) + step, 0));
  };
  switch (m.key) {
    case platform::key::kLeft:
      if (s.listCursor > 0) --s.listCursor;
      else scrollBy(-1);
      break;
    case platform::key::kRight:
      if (s.listCursor + 1 < s.listColumns) ++s.listCursor;
      else scrollBy(1);
      break;
    case platform::key::kTab:
      // The command is posted, not sent, so the frame runs it after this key has been handled.
      PostFrameCommand((m.modifiers & platform::mod::kShift) != 0 ? kFocusBackCommand : kFocusNextCommand);
      return true;
    case platform::key::kEnter:
      PostFrameCommand(kRoomChangeCommand);
      return true;
    case platform::key::kF9:
      PostFrameCommand(kMoveRowCommand);
      return true;
    default: return false;
  }
  // Only Left and Right get here. All rows are repainted because they share the cursor and the
  // scroll position.
  platform::RedrawList(list);
  return true;
}

// Only moves the column cursor. It returns false even after doing so, which leaves the click to
// the list's own handling.
bool RoomTotalsListProc(const platform::Message& m) {
  if (m.id != platform::Msg::LeftButtonDown) return false;
  DepartmentRoomsState& s = DepartmentRooms();
  const platform::WindowHandle list = DepartmentChild(kDepartmentRoomsListId);
  // With columns 48 pixels wide, a click at x = 100 falls in column 2. A click beyond the last
  // column or below the last row leaves the cursor where it was.
  const int column = m.point.x / ColumnWidth();
  const int item = platform::ListItemFromPoint(list, m.point);
  if (column < s.listColumns && item >= 0 && item < platform::ListCount(list)) {
    s.listCursor = column;
    platform::RedrawList(list);
  }
  return false;
}

// Ignores messages from other scroll bars. The new position is clamped to the bar's range before
// the comparison, so paging on from the end repaints nothing: in a range of 0 to 12, a page down
// from 10 gives 15, then 12.
void ScrollRoomTotalsList(const platform::Message& m) {
  const platform::WindowHandle bar = DepartmentChild(kDepartmentRoomsListBarId);
  if (bar == platform::kNoWindow || m.control != bar) return;
  int minimum = 0;
  int maximum = 0;
  platform::ScrollControlRange(bar, minimum, maximum);
  const int old = platform::ScrollControlPosition(bar);
  int position = old;
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: position -= 1; break;
    case platform::ScrollCode::LineDown: position += 1; break;
    case platform::ScrollCode::PageUp: position -= 5; break;
    case platform::ScrollCode::PageDown: position += 5; break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: position = m.scrollPosition; break;
    default: return;
  }
  position = std::clamp(position, minimum, maximum);
  if (position == old) return;
  platform::SetScrollControlPosition(bar, position);
  platform::RedrawList(DepartmentChild(kDepartmentRoomsListId));
}

// Call it when the list's width or the set of included records changes, since both the column
// count and the bar's range come from here.
void ResetRoomTotalsListColumns(int listWidth, int charWidth) {
  DepartmentRoomsState& s = DepartmentRooms();
  int longest = 0;
  for (std::size_t n = 1; n < s.included.size(); ++n) {
    // The range must suit the longest record of all the included ones, not just those listed now,
    // because the bar is not set again when the selected cell changes.
    if (s.included[n] != 0) longest = std::max(longest, static_cast<int>(ListedFieldsOf(static_cast<int>(n)).size()));
  }
  s.listCursor = 0;
  // One character is held back for the mark for more fields. A list 300 wide with characters of 8
  // gives 292 / 48 = 6 columns, which leaves 12 for the mark. At least one column is kept however
  // narrow the list is.
  s.listColumns = std::max((listWidth - charWidth) / ColumnWidth(), 1);
  const platform::WindowHandle bar = DepartmentChild(kDepartmentRoomsListBarId);
  if (bar != platform::kNoWindow) platform::SetScrollControl(bar, 0, std::max(longest, 1), 0, 0);
}

}  // namespace reports
