#pragma once
// The seven sets of incompatible periods: each period's row of 64 slots is
// cut into fixed runs, one per set; a slot holds another period or -1. The
// relation is kept symmetric (q in set s of p exactly when p in set s of q).
// Also the single hour type of a period and the descriptive line of a period
// that the period choosers show.
#include <string>

namespace model {

constexpr int kIncompatibilitySets = 7;
constexpr int kTotalIncompatibilitySet = 3;
constexpr int kFirstTeacherIncompatibilitySet = 4;
constexpr int kPeriodLineLength = 39;

// First slot and number of slots of a set in a period's row.
int IncompatibilitySetFirstSlot(int set);
int IncompatibilitySetSize(int set);

// The slot of value q (q = -1: a free slot) within set s of row p; -1 none.
int FindIncompatiblePeriodSlot(int p, int q, int set);
bool PeriodsIncompatible(int p, int q, int set);
// Removes the pair when q is in p's set, else adds it to both rows. 1 done,
// 0 refused: a row without a free slot reports "Demasiadas
// incompatibilidades hora:" with that period's line and nothing is stored. A
// missing mirror on removal reports "Error de datos" (the own slot is still
// cleared).
int TogglePeriodIncompatibility(int p, int q, int set);
// Whether any period has an entry in the set (set < 0: in any set).
bool HasPeriodIncompatibilities(int set);
void ClearIncompatibilitySet(int set);
// The left characters of the periods in set s of p, in slot order.
std::string FormatIncompatibilitySet(int p, int set);

// Bulk rules. mode 0 tests, 1 sets, -1 clears.
// Overlapping pairs of periods with time ranges: bit 0 of the result when a
// pair lacks its total incompatibility, bit 1 when a pair has it.
int SetOverlapIncompatibilities(int mode);
// Pairs of periods of different single types, less than `minutes` apart and
// not overlapping, in teacher set 1; 1 when any pair qualified (mode 0: when
// any pair of different single types exists).
int SetTypeGapIncompatibilities(int mode, int minutes);

// k (0..7) when the type byte of p has exactly bit k set, else -1.
int HourTypeNumber(int p);
// The 8-character type pattern of a type byte: digit k+1 at place k.
std::string FormatHourTypes(int typeByte);

// 39 characters: the number (2 places), "-", the left character, a blank,
// start "-" end, a blank, the type pattern, then at place 25 + 2s the two
// letters of set s when p is in set s of `current`.
std::string FormatPeriodLine(int p, int current);

}  // namespace model
