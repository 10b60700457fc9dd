#pragma once
// "Ignorar Profesores": the smallest sets of the meeting's teachers whose
// absence from the meeting would let the chosen rows be covered at the
// meeting cell, tried by size from none to five, at most a thousand kept,
// and the list of them (LisQuitProEtcp).
#include <array>
#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace tutorships {

constexpr int kMostTeachersLeftOut = 5;
constexpr int kMostTeacherSets = 1000;

// The sets found: the teachers of each (the first `removed` of its row).
struct TeacherSets {
  std::vector<std::array<std::int16_t, kMostTeachersLeftOut>> rows;
  int removed = 0;
};
TeacherSets& TeachersToLeaveOut();

// The command: the teachers that may be left out chosen, the sets tried
// under the progress box with the meeting unit changed only for each trial,
// then the outcome shown.
void SearchTeachersToIgnore(platform::WindowHandle finder);
// The list of the sets, which can print them.
void ShowTeachersToLeaveOut(platform::WindowHandle finder);

}  // namespace tutorships
