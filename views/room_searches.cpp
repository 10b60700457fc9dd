// The searches of the room assignment window: the class with the fewest
// possibilities, a unit's next class, the next class with an element, and
// the next class of more than one period whose chain stands in different
// rooms. Each scans the grids from the position after the cursor, row by
// row, through the upper grid and the room grid, back to the cursor.
#include <algorithm>

#include "model/model.h"
#include "services/message_boxes.h"
#include "ui/element_chooser.h"
#include "views/editor_layout.h"
#include "views/room_assignment.h"
#include "views/room_assignment_state.h"
#include "views/string_ids.h"

namespace views {
namespace {

// GoToClassRow treats the unassigned grid and the room grid below it as one run of positions, line
// times columns, and walks it with wrap-around. Most commands stop at the first class that
// RowMatches accepts and show a notice if there is none. The search for the fewest possibilities
// must see the whole run, so it keeps the best class and moves the cursor at the end.
constexpr int kGoToUnit = 1665;
constexpr int kNextDifferentRooms = 1768;
constexpr int kFewestRoomPossibilities = 1769;
constexpr int kSearchElement = 1452;

struct GridPosition {
  int pane = 0;
  int row = 0;
  int column = 0;
};

bool EntryHasElement(model::ConstWords entry, int kind, int element) {
  switch (kind) {
    case model::kSubjects: return model::EntrySubject(entry) == element;
    case model::kRooms: return model::EntryRoom(entry) == element;
    case model::kTeachers: return model::EntryTeacher(entry) == element;
    default: return model::ListContainsWord(element, entry) != 0;
  }
}

// The key serves only the unit search. The element search takes its kind and element from the
// shared choice in ui::ElementSearch, which must be set beforehand.
bool RowMatches(int row, int pane, int key, int command) {
  const RoomAssignmentState& s = RoomAssignment();
  const ClassRow& r = s.rows[static_cast<std::size_t>(row)];
  switch (command) {
    case kGoToUnit: return r.unit == key;
    case kSearchElement: {
      const model::ConstWords entry = EntryOfRow(row);
      const ui::SearchChoice& choice = ui::ElementSearch();
      return entry != nullptr && choice.item >= 0 && choice.item <= 3 && EntryHasElement(entry, choice.item, choice.element);
    }
    case kNextDifferentRooms:
      // With whole subjects, a chain in room rows 2 and 5 gives 0: one class rules out every row
      // but 2, the other every row but 5.
      return pane == 1 && model::IsValidUnit(r.unit) != 0 && CountRoomPossibilities(row, nullptr, true) == 0;
    default: return false;
  }
}

}  // namespace

void GoToClassRow(int key, int command) {
  const RoomAssignmentState& s = RoomAssignment();
  const bool fewest = command == kFewestRoomPossibilities;
  const bool whole = RoomViewOption(kWholeSubjects);
  // Without one of the two counting modes every class would count 0, so there is nothing to
  // compare.
  if (fewest && !whole && !RoomViewOption(kOneClassPerRoom)) return;
  const int columns = Columns().totalColumns;
  const int total = (s.unassignedSlots + s.roomRowCount) * columns;
  if (total <= 0) return;
  const int cursorLine = (s.currentPane == 0 ? 0 : s.unassignedSlots) + CursorAbsoluteRow();
  const int cursorIndex = cursorLine * columns + Columns().firstColumn + Columns().cursorOffset;
  const auto decode = [&](int index) {
    const int line = index / columns;
    return line < s.unassignedSlots ? GridPosition{0, line, index % columns} : GridPosition{1, line - s.unassignedSlots, index % columns};
  };
  const auto valueAt = [&](const GridPosition& p) {
    const int cell = CellOfColumn(p.column);
    return p.pane == 0 ? UnassignedAt(cell, p.row) : RoomValueAt(cell, p.row);
  };
  int bestRow = 0;
  int bestPossibilities = 0;
  int bestWithout = 0;
  GridPosition best;
  const auto consider = [&](int row, const GridPosition& p) {
    int without = 0;
    const int possibilities = CountRoomPossibilities(row, &without, false);
    // Only a strictly better class replaces the best, so the first one met wins a tie. With whole
    // subjects, equal counts are decided by the larger number of classes still without a room row.
    if (bestRow == 0 || possibilities < bestPossibilities || (possibilities == bestPossibilities && whole && without > bestWithout)) {
      bestRow = row;
      bestPossibilities = possibilities;
      bestWithout = without;
      best = p;
    }
  };
  // The loop below leaves out the cursor's own position, so its class enters here and the cursor
  // stays put unless another class is better.
  if (fewest && s.currentPane == 0) {
    const GridPosition here = decode(cursorIndex % total);
    const int v = valueAt(here);
    if (v >= 1 && v <= s.rowCount) consider(v, here);
  }
  for (int k = 1; k < total; ++k) {
    const GridPosition p = decode((cursorIndex + k) % total);
    const int v = valueAt(p);
    if (v < 1 || v > s.rowCount) continue;
    if (fewest) {
      // Only classes in the unassigned grid compete, as those in the room grid already have a
      // room.
      if (p.pane == 0) consider(v, p);
    } else if (RowMatches(v, p.pane, key, command)) {
      MoveCursorTo(p.pane, p.row, p.column);
      return;
    }
  }
  if (fewest) {
    if (bestRow != 0) MoveCursorTo(best.pane, best.row, best.column);
    return;
  }
  services::ShowNoticeById(kStrDataNotFound);
}

}  // namespace views
