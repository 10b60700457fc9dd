#pragma once
// Questions asked of one unit over and over by the units window, the unit
// dialogs and selection, the placement engine and the runs. They read the
// model's lists, never the working timetable.
#include <cstdint>
#include <functional>
#include <span>

#include "model/lists/unit_entry.h"

namespace model {

constexpr int kEqualUnitsMessage = 119;
constexpr int kElementOutOfRangeCheck = 3734;

// Kinds of the items of a unit's row in the units list.
enum UnitListItemKind : int {
  kItemSubject = 0,
  kItemGroup = 1,
  kItemRoom = 2,
  kItemTeacher = 3,
  kItemHeader = 4,
  kItemChainLink = 5,
  kItemIncompatible = 6,
  kItemSplit = 7,
  kItemPastEnd = 8,
  kItemInvalidUnit = -2,
};

// View options of the units list (bit 0 of program preference bytes 81-83),
// set by whoever reads the preferences.
struct UnitListViewOptions {
  bool hideRelations = false;    // byte 81
  bool hideRooms = false;        // byte 82
  bool groupsAfterEntries = false;  // byte 83
};
UnitListViewOptions& UnitListOptions();

int GetUnitFieldByKind(int unit, int code, std::uint32_t value);
// The entry tests behind the unit criteria of one entry (unit codes 0, 2,
// 3, 6, 17, 24, 31, 42, 45, 56, 80, 82, 83 and the levels and types of
// subjects, rooms and teachers), and of one group (1, 81, 125, 129); an
// element code's value holds the second element plus 1 in its high half.
// The block criteria test their entries through the same two.
bool EntryMeetsCriterion(ConstWords entry, const UnpackedUnitEntry& e, int code, std::uint32_t value);
bool GroupMeetsCriterion(int group, int code, std::uint32_t value);
// 1 when another valid unit placed in the unit's cell has the room in an entry.
int RoomBusyAtUnitCell(int room, int unit);
int ElementHasLevelOrType(int code, int value, int element);
int CountUnitElements(int unit, int* groups, int* teachers, int* rooms, int includeFictitious);
// The same over the entries of any unit or block record.
int CountRecordElements(ConstWords entries, int* groups, int* teachers, int* rooms, int includeFictitious);
int FindUnitEntryByTeacher(int unit, int teacher, ConstWords* entry);
// The unit's first entry whose room is the room; null when none.
Words FindEntryByRoom(int unit, int room);
int FindUnitEntryRoom(int unit, int subject, int teacher, int n, ConstWords* entry);
int IndexOfUnitEntry(int unit, int subject, int teacher, ConstWords address);
int IndexOfGroupOccurrence(int unit, int group, ConstWords address);
int FindTeacherEntryRoom(int unit, int subject, int teacher);
int GetUnitEntryStatus(int unit, int mode, int teacher);
int GetIncompatibleSetStatus(int unit, int subject, int teacher);
int GetUnitListItem(int unit, int column, ConstWords* address, int* value);
int ComputeUnitListLength(int unit);
int CountUnitGroups(int unit);
int WarnEqualUnits();

// Writes the text (kinds 2 and 3 without trailing blanks) through the
// checked writer; 0 and nothing written for a length below 1, else the
// writer's result.
using CheckedWriter = std::function<int(std::span<const std::uint8_t>)>;
int WriteFieldText(const char* text, int kind, int length, const CheckedWriter& write);

}  // namespace model
