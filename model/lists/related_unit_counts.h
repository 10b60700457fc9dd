#pragma once
// Counts over the units related to a unit (incompatible or consecutive,
// through the plain relation words of its chain): how often each of its
// (subject, teacher) pairs recurs in them. The data window's subject
// selections read the counts from the subjects' bytes of the mark array.
#include <cstdint>

namespace model {

constexpr int kMaxSubjectTeacherPairs = 256;
constexpr std::uint8_t kUnsetCount = 8;        // a subject's byte before any count
constexpr std::uint8_t kDifferentCounts = 128;  // the subject's units gave different counts

// 0 when both subjects exist, have the same level and the same 5-character
// abbreviation; else 1.
int SubjectsDiffer(int a, int b);

// How the unit's (subject, teacher) pairs recur in its related units and
// the other members of its chain: 0 when the unit has a relation kind of
// its own or holds more than 256 pairs; with an entry that matches no pair,
// 3 when no pair is common even by abbreviation, 2 when none is common
// exactly, else 1; without, 2 when some pair is common only by
// abbreviation, else 4.
int HasDistinctSubjectTeacherPairs(int unit);

// For every pair of the unit's chain: 1 + the number of its related units
// (plain relation words) that hold the pair's teacher with a subject that
// does not differ. A count above 1 and below the subject's byte of the mark
// array replaces it, and `values` (one word per subject, may be null) gets
// the unit there. Nothing beyond 256 pairs.
void CountPairRelatedUnits(int unit, std::uint16_t* values);

// For a unit without a relation kind: the pairs counted as above over the
// related units without a relation kind of their own, a pair matched by the
// same teacher and the same subject, or with byAbbreviation a subject that
// does not differ. A subject's byte still unset (above 7) takes the count;
// a set byte that differs becomes 128. 1 when some subject got 128.
int CheckRelatedUnitCounts(int unit, bool byAbbreviation);

}  // namespace model
