#pragma once
// "AnadeReunion" (or "AnadeReunion1"): a meeting added as one unit: one
// complementary subject and the teachers who meet, chosen by hand, by
// level, by type or among those who teach the subject.
#include <vector>

#include "platform/types.h"

namespace units {

// Appends the meeting: one unit (list kind 6) or block (4) with an entry of
// the subject per teacher (no room, no group), a unit not placed. Its
// number, or 0.
int AddMeeting(int subject, const std::vector<int>& teachers, int listKind = 6);
// The teachers (other than 0) of the entries of valid units (or blocks)
// whose groups include a group of one of the levels, in teacher order.
std::vector<int> TeachersOfLevels(const std::vector<int>& levels, int listKind = 6);

// Runs the dialog over the units (list kind 6) or the blocks (4) with the
// subject position to select (-1 none); the teachers whose byte in the
// element mark array is not 0 start selected.
// -2 when an addition failed, -1 when the user left with "Salir".
int RunMeetingDialog(platform::WindowHandle owner, int subjectPosition, int listKind = 6);

}  // namespace units
