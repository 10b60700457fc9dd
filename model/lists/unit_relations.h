#pragma once
// Unit chains (units that follow one another on one day) and the incompatible
// and split relations kept in each unit's UnitRelationRecord.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/lists/entry_lists.h"
#include "model/lists/entry_walk.h"
#include "model/lists/unit_entry.h"
#include "model/records/model_state.h"
#include "model/records/table_registry.h"

namespace model {

constexpr int kMaxChainUnits = 48;
constexpr int kUnitRelationFixedWords = 2;  // words 0 and 1, then the counted relation words
constexpr int kLastMark = 0x8000;       // word 1 bit 15
constexpr int kSplitRelation = 0x8000;  // relation word bit 15
constexpr int kUnitMarkM = 0x0200;
constexpr int kUnitMarkR = 0x0800;
constexpr char kFixCodeLetters[] = " fFJ";

// Relation record of a unit through the offset table, without message; the
// first record when the unit has no entry there.
inline ConstWords UnitRelationRecordOrFirst(int unit) {
  const std::vector<std::int32_t>& table = OffsetTables().unitRelations;
  const std::vector<std::uint8_t>& list = Model().registry.tables[kUnitRelationTable];
  const std::uint8_t* base = list.empty() ? nullptr : list.data();
  if (unit < 0 || static_cast<std::size_t>(unit) >= table.size()) return base;
  const std::int32_t offset = table[static_cast<std::size_t>(unit)];
  if (offset < 0 || offset + 2 * kWordBytes > static_cast<int>(list.size())) return base;
  return base + offset;
}
// Word `index` of that record; the end word past the relation table, which
// holds every such record (the chain walks ask this at every step).
inline int UnitRelationWord(int unit, int index) {
  const std::vector<std::uint8_t>& list = Model().registry.tables[kUnitRelationTable];
  const std::uint8_t* end = list.empty() ? nullptr : list.data() + list.size();
  return BoundedWord(UnitRelationRecordOrFirst(unit) + kWordBytes * index, end);
}

inline int CountUnitRelations(int unit) { return IsValidUnit(unit) ? UnitRelationWord(unit, 0) & 0xFF : 0; }
Words GetUnitRelationWords(int unit);  // address of word 1; relation words follow
inline int GetUnitChainLink(int unit) { return IsValidUnit(unit) ? UnitRelationWord(unit, 1) : unit; }
inline int NextUnitInChain(int unit) { return IsValidUnit(unit) ? UnitRelationWord(unit, 1) & 0x7FFF : unit; }
inline int NextUnitInChainUnchecked(int unit) { return UnitRelationWord(unit, 1) & 0x7FFF; }
int GetUnitFixCode(int unit);
char GetUnitCodeLetter(int unit);

int NextChainMember(int a, int b);
int PreviousUnitInChain(int unit);
int CountChainUnits(int unit);
int FindChainLeader(int unit);
int FindChainLeaderInWorkingTimetable(int unit);
int FindMarkedChainStart(int unit);
int AreUnitsInSameChain(int a, int b);

int AreUnitsRelatedThroughChains(int a, int b);
int AreUnitsLinked(int a, int b);
int FindRelatedUnitPair(int* a, int* b);
int FindSplitUnitPair(int* a, int* b);
int GetUnitRelationKind(int a, int b);
int HaveUnitsRelation(int a, int b);
int EnumerateUnitRelations(int unit, int k, int options);
int GetChainRelationState(int unit);

// Changes the high byte of word 0 of every member of the unit's chain:
// mode 0 clear a matching fix code, 1 set when unfixed, 2 toggle, 3 clear,
// 4 OR the bits. Marks the data modified.
void UpdateChainFlagBits(int unit, int mode, int bits);

}  // namespace model
