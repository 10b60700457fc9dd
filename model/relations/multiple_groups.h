#pragma once
// Multiple groups ("grupos múltiples"): groups that take several classes at
// once. Queries over their records, their extra group records and their rows
// in the working timetable.
namespace model {

constexpr int kNoSimpleGroup = 0xFFFF;
constexpr int kUnitHasMultipleGroup = 0x40;
constexpr int kUnitHasOrdinaryGroup = 0x80;

int IsMultipleGroup(int group);  // byte 148: the number of parts, 0 ordinary
// A group of the school that is neither a multiple group nor fictitious.
bool IsRealGroup(int group);
int GetGroupExtraIndex(int group);
int MultipleGroupFirstFreeCount(int group);
// The classes a multiple group must and may take over the week: at least
// the sum of its cell counts (or, when the count of its first free cell
// applies, that count times its "Máximas casillas a ocupar" byte), at most
// its parts times its free cells (no more than that byte). Both 0 for a
// group that is not multiple.
struct MultipleGroupClassRange {
  int least = 0;
  int most = 0;
};
MultipleGroupClassRange MultipleGroupClasses(int group);
int GetGroupExtraCell(int group, int cell);
int GetGroupCellOccupant(int group, int cell);
int SumGroupRowExcess(int group);
int CountGroupWordsInUnit(int unit, int group);
int IsMultipleGroupFullAtCell(int unit, int group);
int FirstSimpleGroupOfUnit(int unit, int keepLast);
int UnitGroupKinds(int unit);

// Makes the group multiple with the value (1..255: byte 148; an ordinary group
// gets a new extra record after the last one, a multiple one has its cell
// counts capped to the value) or ordinary (0: its extra record leaves and the
// later ones move down). 1 done; 0 for a group or value out of range, or when
// the table cannot grow (the group then stays ordinary).
int SetMultipleGroup(int group, int value);

}  // namespace model
