#pragma once
// The working-timetable tables the engine reads, under the names the engine
// uses for them. Every accessor is an array index into the model's
// WorkingTimetable; an index outside a table reads as the table's "none".
#include <cstddef>
#include <cstdint>

#include "generator/multiple_rooms.h"
#include "model/working/working_timetable.h"

namespace generator {

inline model::BaseTables& Base() { return model::Working().base; }
inline model::PlacementTables& Placement() { return model::Working().placement; }

template <typename Table>
inline int At(const Table& table, int index, int none = 0) {
  return model::TableValue(table, index, none);
}

// Units.
inline int UnitRunFlags(int unit) { return At(Base().unitRunFlags, unit); }
inline int UnitPlacingFlags(int unit) { return At(Base().unitTraitFlags, unit); }
inline int UnitCell(int unit) { return At(Base().unitCellTable, unit, model::kNoCell); }
inline bool IsUnitKept(int unit) { return (UnitRunFlags(unit) & model::kRunFixCode) != 0; }
constexpr int kUnitInPositionRule = 0x08;  // UnitRunFlags bit 3
constexpr int kFirstSetPending = 0x10;     // UnitPlacingFlags
// The weight a displacement of the unit costs.
inline int UnitWeight(int unit) { return At(Placement().unitDifficulty, unit); }

// Rooms.
inline int RingNext(int room) { return At(Base().equivalentRoomNext, room, room); }
inline int RoomFirstExtraRow(int room) { return At(Base().roomRowStart, room); }
inline int RoomExtraRows(int room) { return At(Base().roomRowsNeeded, room); }
inline int AssociatedMultipleRoom(int room) { return At(Base().associatedMultipleRoomOf, room); }
inline int LargerRoom(int room) { return At(Base().largerRoomOf, room); }

// Groups.
inline int GroupFirstExtraRow(int group) { return At(Base().multipleGroupRowStart, group); }
inline int GroupExtraRows(int group) { return At(Base().multipleGroupRowCount, group); }
inline int GroupDeclaredRows(int group) { return At(Base().multipleGroupDeclaredParts, group); }
inline int GroupPendingClasses(int group) { return At(Base().groupUnitCounts, group); }
inline int MultipleGroupFreeCells(int group) { return At(Base().multipleGroupPartCounts, group); }
inline int MultipleGroupSpareClasses(int group) { return At(Base().multipleGroupExcess, group); }
inline int LinkedGroupCounts(int group) { return At(Base().partnerDeficit, group); }
inline int FirstLinkedGroup(int group) { return At(Base().groupPartnerLess, group, model::kNoPartner); }
inline int SecondLinkedGroup(int group) { return At(Base().groupPartnerMore, group, model::kNoPartner); }

// Teachers: the classes still to place, of all units and of those without
// complementary subjects.
inline int TeacherPendingAllClasses(int teacher) { return At(Base().unplacedChainCounts[0], teacher); }
inline int TeacherPendingMainClasses(int teacher) { return At(Base().unplacedChainCounts[1], teacher); }
// The teacher's classes on the day in the shift (0 morning, 1 afternoon).
inline int TeacherShiftClasses(int teacher, int day, int shift) {
  return At(Base().teacherHalfDayCounts[0], 16 * teacher + 2 * day + shift) & 0x7F;
}
// The same, of the units that are not meetings.
inline int TeacherShiftMainClasses(int teacher, int day, int shift) {
  return At(Base().teacherNonMeetingCounts, 16 * teacher + 2 * day + shift) & 0x7F;
}

// Per element: bit 0x20 (groups), 0x40 (rooms), 0x80 (teachers) the odd gaps
// of the element are watched.
inline int ElementGapFlags(int element) { return At(Placement().elementFlags, element); }

// A cell of a row of the ElementTimetable.
inline std::int16_t& CellOf(int kind, int row, int cell) { return model::GetElementTimetableRow(kind, row)[cell]; }

}  // namespace generator
