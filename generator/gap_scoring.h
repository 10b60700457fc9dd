#pragma once
// Teacher gap scoring: the gaps ("huecos") of every teacher, less those the
// teacher's conditions make unavoidable, totalled and compared with the
// run's three best timetables (minimum I, II and III).
#include <cstdint>

namespace generator {

// MinimaImprovedFlags.
constexpr int kMinimumOneImproved = 0x01;
constexpr int kMinimumTwoImproved = 0x02;
constexpr int kMinimumThreeImproved = 0x04;

// PackedGapScore: (maximum << 20) | the number of teachers at it.
constexpr std::uint32_t PackGapScore(int maximum, int teachers) {
  return static_cast<std::uint32_t>(maximum) << 20 | static_cast<std::uint32_t>(teachers);
}

// Scores the timetable: TeacherGapCount, the current row of the
// GapScoreboard, the three best records and the MinimaImprovedFlags.
void TotalTeacherGaps();
// ResetGapMinima: minima I, II and III to their largest values, so that the
// next scoring finds all three improved.
void ResetGapMinima();
// Every record to its largest value, then a scoring: the current timetable
// becomes minimum I, II and III.
void RefreshGapTotals();
// The PackedGapScore of the gaps beyond an allowance: type 1 and 2 also
// store each teacher's counted gaps, type 2 allows the weekly gap limit,
// type 3 stores per teacher the gaps beyond its classes still to place.
std::uint32_t TotalTeacherGapsByType(int type);
// Of the teacher's unplaced units, how many could use the teacher's gap
// cells listed last, up to `limit`.
int CountBlockedUnplacedUnits(int teacher, int limit);
// The teacher's classes still to place (kept out of the run and pending).
int TeacherUnplacedClasses(int teacher);
// The gaps the scoring allows the teacher by the condition "Mínimo III"
// (kWordMinimumIIIAllowance): its classes still to place, its weekly gap
// limit, or the unplaced units its gap cells could take (none during a
// trial).
int TeacherGapAllowance(int teacher, int gaps);

}  // namespace generator
