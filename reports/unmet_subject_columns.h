#pragma once
// The subject columns of the grid of unmet preferences that come from the
// classes of the whole timetable: the days of each class against the
// subject's staggering, alternation of days and distance to incompatible
// units (with the classes of 2, 3 and 4 sessions apart), the chains split by
// a break and the split units that break their option.
namespace reports {

void AddSubjectClassColumns();

}  // namespace reports
