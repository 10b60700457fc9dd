#pragma once
// The teachers' gap limits of Quitar huecos con reponer: the order in which
// the teachers are worked, from the worst, and the maximum gaps each teacher
// gets for a refill, so that the worked teacher must lose a gap and the
// others may not get worse by the measure of the minimum worked on.
#include <cstdint>
#include <vector>

namespace runs {

// The minima: 0 fewest gaps in total, 1 the smallest worst teacher, 2 the
// smallest excess over the allowed gaps.
constexpr int kMinimumI = 0;
constexpr int kMinimumII = 1;
constexpr int kMinimumIII = 2;

// The teacher's loaded maximum gaps while "Respetar máximos huecos" is on,
// else 252 (no maximum).
int TeacherGapLimitOrNone(int teacher);
// The gaps the excess measure allows the teacher ("Considerar para mínimo
// III:"): its classes still to place, TeacherGapLimitOrNone, or its unplaced
// classes that its gap cells could take.
int RefillAllowedGaps(int teacher);
// The teacher's gaps over RefillAllowedGaps, 0 when none.
int Excess(int teacher);
// Teachers 1 .. teachers - 1 from the worst: by excess then gaps for
// minimum III, by gaps for the others; equal teachers keep their order.
std::vector<std::uint16_t> TeachersFromWorst(int minimum);

// The worked teacher of a refill step and the measures taken before its
// class left the timetable: its gaps g, its excess e and the worst excess E.
struct RefillTarget {
  int minimum = kMinimumI;
  int teacher = 0;
  int gaps = 0;
  int excess = 0;
  int worstExcess = 0;
};

// The limits of the first try: every teacher that takes part is marked
// changeable or fixed and gets its maximum; returns the number of teachers
// whose maximum was set one below their gaps.
int SetFirstTryLimits(const RefillTarget& target);
// The looser limits of the second try (gaps = the worked teacher's gaps in
// the restored minimum): every teacher that takes part is changeable.
void SetSecondTryLimits(const RefillTarget& target);

}  // namespace runs
