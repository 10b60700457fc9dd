#pragma once
// "AnadeReunion" (or "AnadeReunion1"): a meeting added as one unit: one
// complementary subject and the teachers who meet, chosen by hand, by
// level, by type or among those who teach the subject.
#include <vector>

#include "platform/types.h"

namespace units {

// Appends the meeting: one unit with an entry of the subject per teacher
// (no room, no group), not placed. Its number, or 0.
int AddMeeting(int subject, const std::vector<int>& teachers);
// The teachers (other than 0) of the entries of valid units whose groups
// include a group of one of the levels, in teacher order.
std::vector<int> TeachersOfLevels(const std::vector<int>& levels);

// Runs the dialog with the subject position to select (-1 none); the
// teachers whose byte in the element mark array is not 0 start selected.
// -2 when an addition failed, -1 when the user left with "Salir".
int RunMeetingDialog(platform::WindowHandle owner, int subjectPosition);

}  // namespace units
