#pragma once
// Multiple groups ("grupos múltiples"): groups that take several classes at
// once. Queries over their records, their extra group records and their rows
// in the working timetable.
namespace model {

constexpr int kNoSimpleGroup = 0xFFFF;
constexpr int kUnitHasMultipleGroup = 0x40;
constexpr int kUnitHasOrdinaryGroup = 0x80;

int IsMultipleGroup(int group);  // byte 148: the number of parts, 0 ordinary
int GetGroupExtraIndex(int group);
int MultipleGroupFirstFreeCount(int group);
int GetGroupExtraCell(int group, int cell);
int GetGroupCellOccupant(int group, int cell);
int SumGroupCellExcess(int group);
int CountGroupWordsInUnit(int unit, int group);
int IsMultipleGroupFullAtCell(int unit, int group);
int FirstSimpleGroupOfUnit(int unit, int keepLast);
int UnitGroupKinds(int unit);

}  // namespace model
