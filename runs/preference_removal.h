#pragma once
// The strategies of placing one unit that let teachers lose a preference:
// the quick removal of chosen kinds of preference, the removal of one
// teacher's preference teacher by teacher (the teachers that lost fewest
// first), and the exchange of a "?" mark a teacher has already lost.
#include <string>

namespace runs {

int PlaceByQuickPreferenceRemoval(int unit, int withShift);
// Teachers are 1 .. teachers - 1; 0 names none. With onlyTeacher only that
// teacher may lose a preference.
int PlaceByRemovingTeacherPreferences(int unit, int withShift, int teacherToSkip, int onlyTeacher);
// Frees a "?" cell of a teacher that has lost every "?" it may lose by
// giving one of its classes on a marked cell back its mark at the cost of
// another teacher, then places the unit where the freed teacher now may.
int ExchangeLostQuestionMark(int unit, int withShift);
// What the question before a teacher loses the "?" at cell shows under it:
// the teacher's description, the day and the period with its times.
std::string QuestionMarkRemovalText(int teacher, int cell);

}  // namespace runs
