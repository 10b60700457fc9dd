#pragma once
// Counts over the whole working timetable of the cases that break the
// conditions of subjects and groups: the maximum reiteration of a subject,
// runs of complementary classes, the position of a subject in the day, a
// subject that must come before another, difficult classes of a group and
// the distance between classes of incompatible units. On request each case
// is added to the report grid cell (report_grid.h) of the subject, group or
// teacher concerned.
#include <cstdint>
#include <vector>

namespace reports {

// Where the cases go: the report grid rows of one kind, or nowhere; the
// teachers' values take a measure per teacher in place of the cases.
enum CaseRows { kCountOnly = -1, kSubjectRows = 0, kGroupRows = 1, kTeacherRows = 3, kTeacherValueRows = 4 };

// "out" of the counters by teacher: the packed tally of the teachers' counts
// (generator::TeacherTally).

// CountMaxRepetitionExcess ("MReit", 30): per teacher and half day, each
// class of a subject with a maximum reiteration starts a run of the later
// classes of that subject; a run longer than the maximum is a case, so a run
// of L classes scores L - maximum. -1 when no class has such a subject.
int CountMaxRepetitionExcess(CaseRows rows, int* out);
// CountComplementaryRunExcess ("MxCoS", 109): the same over runs of
// complementary classes against the teacher's maximum (teachers without one
// are skipped). -1 when no complementary class was met. With
// kTeacherValueRows every teacher's longest run goes into its values cell,
// marked when it passes the teacher's maximum, and no case is counted.
int CountComplementaryRunExcess(CaseRows rows, int* out);
// CountSubjectPositionExcess ("Posic", "PosAs", 31): the teachers' classes
// that break their position, the adjacent classes of "SG" subjects and the
// "LG" classes of the groups that break theirs. Teacher rows get only the
// teachers' own cases (with the central and not-isolated counts apart).
// -1 (outside teacher rows) when no position condition is set anywhere.
int CountSubjectPositionExcess(CaseRows rows, int* out);
// CountSubjectSequenceExcess ("AntPo", 33): per subject linked to a previous
// or posterior subject, the groups whose week breaks the order; -1 when no
// subject is linked.
int CountSubjectSequenceExcess(CaseRows rows);
// CountDifficultClassExcess ("MxDif", 42): per ordinary group the days over
// its maximum of difficult classes and the difficult classes standing too
// close; -1 when no subject is difficult.
int CountDifficultClassExcess(CaseRows rows);
// EvalIncompatibleDistanceGroups ("DistI", 17 of groups): per set of related
// units, evaluated once, the distance in days each group's classes miss.
int EvalIncompatibleDistanceGroups(CaseRows rows);

// CountClassSessionsWithTeacher: the sessions of the unit's class (the unit's
// chain and the chains its plain relations name) that hold an entry with the
// teacher (0: an entry without teacher); 0 when the unit was seen, is not
// placed or has no such entry. Marks every unit it examines in `seen`.
int CountClassSessionsWithTeacher(int unit, int teacher, std::vector<std::uint8_t>& seen);

}  // namespace reports
