#pragma once
// Unit chains (units that follow one another on one day) and the incompatible
// and split relations kept in each unit's UnitRelationRecord.
#include "model/lists/unit_entry.h"

namespace model {

constexpr int kMaxChainUnits = 48;
constexpr int kUnitRelationFixedWords = 2;  // words 0 and 1, then the counted relation words
constexpr int kLastMark = 0x8000;       // word 1 bit 15
constexpr int kSplitRelation = 0x8000;  // relation word bit 15
constexpr int kUnitMarkM = 0x0200;
constexpr int kUnitMarkR = 0x0800;
constexpr char kFixCodeLetters[] = " fFJ";

int CountUnitRelations(int unit);
Words GetUnitRelationWords(int unit);  // address of word 1; relation words follow
int GetUnitChainLink(int unit);
int NextUnitInChain(int unit);
int NextUnitInChainUnchecked(int unit);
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
