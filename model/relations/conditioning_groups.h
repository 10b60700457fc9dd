#pragma once
// Conditioning groups: fictitious groups without tutor that carry a
// teacher's abbreviation, through which a teacher's wishes about days and
// hours reach every class of the teacher.
namespace model {

// The next conditioning group after `group` (-1 starts at the first), the
// group count when none; *teacher receives the first teacher (from 1) with
// its abbreviation.
int NextConditioningGroup(int group, int* teacher);
// The teacher's conditioning group, or -1.
int FindConditioningGroup(int teacher);

}  // namespace model
