// The searches of the units list: the next cell that shows an element or
// the next unit with a mark ("Buscar..."), and the next class still without
// room ("Buscar sin aula", forwards and backwards).
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "model/lists/unit_chain_members.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "platform/window.h"
#include "ui/element_chooser.h"
#include "ui/type_ahead.h"
#include "units/dialogs/no_room_conditions_dialog.h"
#include "units/no_room_conditions.h"
#include "units/units.h"
#include "units/window/unit_list_side.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

// Each search hands ui::SearchListRows a function that gives the matching columns of a row; the
// cell found goes to ShowFound, which moves the cursor there or shows a notice. Rows and columns
// are those of the whole list, not of the visible part. ui::ElementSearch() is shared state: the
// search dialog leaves its choice there, and SearchClassWithoutRoom reads its direction from it,
// so a caller must set backwards first. The conditions for classes without room are read once at
// the start of each such search.
constexpr int kStrSearchNotFound = 181;
constexpr int kStrSearchRoomsHidden = 182;
constexpr int kCmdSearchElement = 1452;
constexpr int kCmdSearchKey = 452;
constexpr int kCmdSearchWithoutRoom = 1376;
constexpr int kCmdSearchWithoutRoomBack = 1377;
constexpr int kCmdEditCursorAgain = 1458;
constexpr int kFirstMarkItem = 4;
constexpr int kMarkItems = 4;
constexpr int kInvalidMarkBit = 12;  // mark 0 of the UnitHeaderWord; marks 1-3 follow

// A negative row means that nothing was found.
struct FoundCell {
  int row = -1;
  int column = -1;
};

bool RoomsHidden() { return services::pref::AnyBit(pref::kHideRooms, 1); }

// The cells of a row that pass the test, by column.
std::vector<int> MatchingColumns(const UnitListSide& side, int row, const std::function<bool(const RowItem&)>& test) {
  std::vector<int> columns;
  const std::vector<RowItem> items = UnitRowItems(SideUnitAt(side, row));
  for (int column = 0; column < static_cast<int>(items.size()); ++column) {
    // The cells after the first kItemPastEnd are not part of the unit, so the walk ends there.
    if (items[static_cast<std::size_t>(column)].kind == model::kItemPastEnd) break;
    if (test(items[static_cast<std::size_t>(column)])) columns.push_back(column);
  }
  return columns;
}

FoundCell SearchRows(const UnitListSide& side, int row, int column, bool backwards,
                     const std::function<std::vector<int>(int row)>& columnsOfRow) {
  const ui::ListCellPosition found = ui::SearchListRows(row, column, backwards, side.list.count, columnsOfRow);
  return {found.row, found.column};
}

// The view keeps the cursor relative to its first column: first column 3 and cursor 2 give column
// 5.
int CursorColumn(const UnitListSide& side) { return side.view.firstColumn + side.view.cursorColumn; }

bool ShowFound(const UnitListSide& side, const FoundCell& found) {
  if (found.row < 0) {
    services::ShowNoticeById(kStrSearchNotFound);
    return false;
  }
  PutCursorOnCell(side, found.row, found.column);
  return true;
}

// ---- The classes without room.

struct EntryFacts {
  int subject = 0;
  int room = 0;
  int teacher = 0;
  bool hasGroups = false;
  bool searchedGroup = false;
};

// Keeps one element per class in the order of the walk, because ClassesWithoutRoom pairs them with
// the room cells by position.
std::vector<EntryFacts> EntriesOf(int unit, const NoRoomConditions& c) {
  std::vector<EntryFacts> entries;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    EntryFacts f{e.subject, e.room, e.teacher, !model::EntryHasNoGroups(entry), false};
    // One searched group among those of the class is enough.
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { f.searchedGroup = f.searchedGroup || IsSearchedGroup(g, c); });
    entries.push_back(f);
  });
  return entries;
}

bool IsOrdinarySubject(int subject) {
  // The range is tested before the record is fetched, so a number outside it never reaches
  // SubjectRecord.
  return subject >= 0 && subject < model::ElementCountOfKind(model::kSubjects) &&
         !model::SubjectComplementary(model::SubjectRecord(subject));
}

// The room columns of a unit whose classes still want a room; none in a
// unit marked not valid.
std::vector<int> ClassesWithoutRoom(int unit, const NoRoomConditions& c) {
  std::vector<int> columns;
  if (!model::IsValidUnit(unit) || model::IsUnitInvalid(unit) != 0) return columns;
  const std::vector<EntryFacts> entries = EntriesOf(unit, c);
  // The i-th class belongs to the i-th room cell of the row. This holds as long as UnitRowItems
  // shows the rooms in the order of the unit's entries.
  std::vector<int> roomColumns;
  const std::vector<RowItem> items = UnitRowItems(unit);
  for (int column = 0; column < static_cast<int>(items.size()); ++column) {
    if (items[static_cast<std::size_t>(column)].kind == model::kItemRoom) roomColumns.push_back(column);
  }
  bool afterRoom = false;
  for (std::size_t i = 0; i < entries.size() && i < roomColumns.size(); ++i) {
    const EntryFacts& e = entries[i];
    const bool withoutRoom = CountsAsWithoutRoom(e.room, c);
    // Asks whether this class or a later one has a searched group. If only the second of three
    // classes has one, the first and second pass and the third does not.
    const bool laterGroup = std::any_of(entries.begin() + static_cast<std::ptrdiff_t>(i), entries.end(),
                                        [](const EntryFacts& f) { return f.searchedGroup; });
    // The walk through the chain comes after the cheaper tests, so it is made just for classes
    // that passed them.
    const bool candidate = withoutRoom && e.teacher != 0 && IsOrdinarySubject(e.subject) &&
                           ChainHasMoreHours(unit, e.subject, e.teacher, c.minimumHours) &&
                           !((c.options & kConsiderPreviousTeacherRoom) != 0 && afterRoom) && laterGroup;
    if (candidate) columns.push_back(roomColumns[i]);
    // The flag is updated after the test, so it speaks of the classes before. A class with a room
    // sets it and a class with groups clears it, in that order, so one with both leaves it clear.
    // With kConsiderPreviousTeacherRoom, a class without room that follows one with a room and no
    // groups is passed over; if it has groups itself, the next class counts again.
    if (!withoutRoom) afterRoom = true;
    if (e.hasGroups) afterRoom = false;
  }
  return columns;
}

void SearchForElementAtCursor(const UnitListSide& side) {
  SearchUnitsForElement(side, side.view.firstRow + side.view.cursorRow);
}

void SearchWithoutRoomAtCursor(const UnitListSide& side, bool backwards) {
  // SearchClassWithoutRoom takes no direction, so it is left in the shared choice before the call.
  ui::ElementSearch().backwards = backwards;
  SearchClassWithoutRoom(side, side.view.firstRow + side.view.cursorRow, CursorColumn(side));
}

}  // namespace

int RoomOfSubjectTeacher(int unit, int subject, int teacher) {
  // -1 means that the unit has no class with this subject and teacher; a class without room gives
  // 0. The walk goes through all entries, and the test of room keeps the first one found.
  int room = -1;
  model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
    if (room < 0 && e.subject == subject && e.teacher == teacher) room = e.room;
  });
  return room;
}

bool ChainHasMoreHours(int unit, int subject, int teacher, int minimumHours) {
  if (minimumHours == 0) return true;
  int hours = 0;
  for (int member : model::ChainMembers(unit)) {
    // The unit itself counts in any case, the other members when they have a class with the same
    // subject and teacher, whatever its room.
    if (member == unit || RoomOfSubjectTeacher(member, subject, teacher) != -1) ++hours;
  }
  // The minimum must be exceeded: with a minimum of 2, three such units pass and two do not. A
  // minimum of 0 was already accepted above.
  return hours > minimumHours;
}

void MoveCursorToCell(int row, int column) { PutCursorOnCell(UnitsListSide(), row, column); }

void SearchUnitsForElement(int row) { SearchUnitsForElement(UnitsListSide(), row); }

void SearchUnitsForElement(const UnitListSide& side, int row) {
  if (row < 0 || ui::ChooseSearchItem(side.owner, 0) < 0) return;
  const ui::SearchChoice choice = ui::ElementSearch();
  // Hidden rooms have no cell to put the cursor on, so the user is told instead.
  if (choice.item == model::kRooms && RoomsHidden()) {
    services::ShowNoticeById(kStrSearchRoomsHidden);
    return;
  }
  if (choice.item >= kFirstMarkItem && choice.item < kFirstMarkItem + kMarkItems) {
    // Items 4 to 7 are the marks 0 to 3: item 6 gives bit 12 + 6 - 4 = 14.
    const int bit = 1 << (kInvalidMarkBit + choice.item - kFirstMarkItem);
    const FoundCell found = SearchRows(side, row, 0, choice.backwards, [&](int r) {
      const int header = model::WordAt(model::UnitEntryListAt(SideUnitAt(side, r)), 0);
      // A mark belongs to the whole unit, so the hit is reported in column 0. The starting row is
      // left out, or the search would stop at the unit it set out from.
      return r != row && (header & bit) != 0 ? std::vector<int>{0} : std::vector<int>{};
    });
    ShowFound(side, found);
    return;
  }
  // Other kinds, or a choice without an element, end the search without a notice.
  if (choice.item > model::kTeachers || choice.element < 0) return;
  ShowFound(side, SearchRows(side, row, CursorColumn(side), choice.backwards, [&](int r) {
    return MatchingColumns(side, r,
                           [&](const RowItem& item) { return item.kind == choice.item && item.value == choice.element; });
  }));
}

int SearchClassWithoutRoom(int row, int column) { return SearchClassWithoutRoom(UnitsListSide(), row, column); }

int SearchClassWithoutRoom(const UnitListSide& side, int row, int column) {
  if (RoomsHidden()) {
    services::ShowNoticeById(kStrSearchRoomsHidden);
    return 0;
  }
  const NoRoomConditions conditions = ReadNoRoomConditions();
  // A negative row starts the search at the top of the list.
  const FoundCell found = SearchRows(side, std::max(row, 0), column, ui::ElementSearch().backwards, [&](int r) {
    return ClassesWithoutRoom(SideUnitAt(side, r), conditions);
  });
  return ShowFound(side, found) ? 1 : 0;
}

// Posted, not sent, so the edit opens once the current command has finished.
void PostEditCursorItem() { platform::PostMsg(UnitsWindow().window, platform::CommandMessage(kCmdEditCursorAgain)); }

void ChooseNoRoomConditions(int) {
  if (AskNoRoomConditions(UnitsWindowHandle()) == 0) model::Model().modifiedFlags |= kSelectionModified;
}

void SearchCommand(int id) { SearchCommand(UnitsListSide(), id); }

void SearchCommand(const UnitListSide& side, int id) {
  // The option exchanges commands 452 and 1376; 1452 and 1377 keep their meaning either way.
  const bool swapped = (ReadNoRoomConditions().options & kSwapSearchKeys) != 0;
  switch (id) {
    case kCmdSearchElement: SearchForElementAtCursor(side); return;
    case kCmdSearchKey: swapped ? SearchWithoutRoomAtCursor(side, false) : SearchForElementAtCursor(side); return;
    case kCmdSearchWithoutRoom: swapped ? SearchForElementAtCursor(side) : SearchWithoutRoomAtCursor(side, false); return;
    case kCmdSearchWithoutRoomBack: SearchWithoutRoomAtCursor(side, true); return;
    default: return;
  }
}

}  // namespace units
