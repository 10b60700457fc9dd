#pragma once
// Recess guards (runs.h): simple units of one teacher that stand in the
// recess period. Each guard has a position value for its day, 0 when the
// recess lies beside a gap of the teacher, worse the farther it lies from
// the teacher's classes; the commands place the guards on the best days and
// exchange the days of guards already placed to lower their values.
#include <array>
#include <cstdint>
#include <vector>

namespace runs {

// The flag byte of a unit during the commands.
constexpr std::uint8_t kGuardMeeting = 0x80;   // the unit is a meeting
constexpr std::uint8_t kGuardListed = 0x40;    // a guard of the subject at the recess
constexpr std::uint8_t kGuardValueMask = 0x0F;  // its position value
constexpr int kGuardValues = 16;

// One flag byte per unit (indexed from 1), as the last command left them;
// what the dialogs of the guards read.
std::vector<std::uint8_t>& RecessGuardFlags();
// How many listed guards have each position value, before and after the
// last reorganisation.
struct GuardValueCounts {
  std::array<std::uint16_t, kGuardValues> before{}, after{};
};
GuardValueCounts& RecessGuardCounts();

// A valid unit that is not fixed, alone in its chain, without relations,
// with one teacher, no room and fewer than two groups.
bool IsRecessGuardUnit(int unit);

// The position value (0 best, 15 worst) of a guard of the teacher on the
// day at the period, taking out for the time of the evaluation the unit the
// teacher has there.
int GuardPositionValue(int teacher, int day, int period);

// Counts the listed guards still unplaced per teacher and sets the slack of
// each teacher: the days on which one of its unplaced guards could stand at
// the period less their number. A teacher with no more days than guards has
// them placed at once, each on the first possible day.
void UpdateGuardSlack(const std::vector<int>& guards, int period, std::vector<int>& slack);

}  // namespace runs
