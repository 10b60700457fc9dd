#pragma once
// Per-unit judgements that the working timetable keeps and the unit windows
// ask: what a unit's chain and subjects say about its placement, the set of
// mutually incompatible units it belongs to, and the units a run handles
// apart (lone teacher-only units, simple meeting units).
#include <array>
#include <cstdint>

#include "model/lists/unit_entry.h"
#include "model/lists/unit_relations.h"

namespace model {

constexpr int kMaxIncompatibleSet = 8;

// The unit description record.
struct UnitDescription {
  int chainState = 0;   // byte 0
  int spreadFlags = 0;  // byte 1: bits 0-1 mode, 0x04 applies, 0x10 chains differ, 0x20 overflow
  int subjectFlags = 0; // byte 2
  int subjectWord = 0;
};

// Chain state bits.
constexpr int kChainFixCode = 0x01;
constexpr int kChainDiffers = 0x02;
constexpr int kChainNonMeeting = 0x04;
constexpr int kChainHasGroups = 0x08;
constexpr int kChainMarkedSubject = 0x10;
constexpr int kChainSplit = 0x20;
constexpr int kFormatTestRunCode = 499;

int DescribeUnitFlags(int unit, UnitDescription* out);
int GetUnitChainState(int unit);
// Fills the list (ended by 0, at most kMaxIncompatibleSet units before the
// 0); 0, or 0x20 when the set overflowed.
int CollectIncompatibleSet(int unit, std::array<int, kMaxIncompatibleSet + 1>& list);
int GetLoneUnitSortValue(int unit);
// The lone-unit limit of the days-and-periods parameters (word 48, signed).
int LoneUnitLimit();
bool ExceedsLoneUnitLimit(int unit);
bool IsSimpleMeetingGroupUnit(int unit);
bool IsSimpleMeetingUnit(int unit);

// Calls visit(word) for each relation word of the unit (bit 15 a split).
template <typename Visit>
void ForEachRelationWord(int unit, Visit visit) {
  const int count = CountUnitRelations(unit);
  ConstWords words = GetUnitRelationWords(unit);  // word 1 is the chain link
  for (int i = 1; i <= count; ++i) visit(WordAt(words, i));
}

// Whether the unit is placed and whether it has a fix code, read from the
// working timetable when it is built and from the model otherwise.
bool IsUnitPlacedNow(int unit);
bool HasUnitFixCodeNow(int unit);

}  // namespace model
