#pragma once
// The picture of the tutorships that the tutorship window, its errors
// dialog and the tutorship prints look at, built from the blocks or the
// units at the start of a command and freed at its end: for every teacher
// and group the weekly classes given alone and shared, the tutorship
// subject the teacher teaches the group, each teacher's and each group's
// one tutorship subject (or several), and, for the elements of one kind,
// how many tutorship relations each has.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace tutorships {

// Data sources: the blocks or the units.
constexpr int kBlocksSource = 4;
constexpr int kUnitsSource = 6;

// Tutorship subject values of a teacher, a group or a pair.
constexpr int kNoTutorshipSubject = -1;
constexpr int kSeveralTutorshipSubjects = -2;
// The subject of a relation without tutorship subject.
constexpr int kNoRelationSubject = 4095;

// Relation types.
constexpr int kThroughSubject = 0;  // "No": through a tutorship subject only
constexpr int kPrincipalTutor = 1;  // "Pr": the teacher is the group's tutor
constexpr int kSecondaryTutor = 2;  // "Sc": a co-tutor

// One teacher and one group, and what TutorshipRelation finds of them.
struct TutorshipPair {
  int teacher = 0;
  int group = 0;
  int subject = kNoRelationSubject;
  int type = kThroughSubject;
  int alone = 0;   // classes the teacher gives the group alone
  int shared = 0;  // ... together with other teachers
};

// The data source the user takes the tutorships from ("Tomar los datos
// de:", asked only when there are both blocks and units), its offset
// tables rebuilt and kept as the current list kind; -1 when cancelled or
// the offsets could not be built.
int ChooseTutorshipSource(platform::WindowHandle owner);

// 1 when built, 0 when memory ran out (after the message; what was built
// stays until FreeTutorshipTables).
int BuildTutorshipTables(int source);
bool TutorshipTablesBuilt();
// The source of the tables built: kBlocksSource or kUnitsSource.
int TutorshipSource();

// Fills the pair's subject (kNoRelationSubject when none), type and hours;
// 1 when the teacher and the group have a principal tutorship relation:
// the teacher is the group's tutor or teaches it a tutorship subject.
int TutorshipRelation(TutorshipPair& pair);
int AloneHours(int teacher, int group);
int SharedHours(int teacher, int group);
int TeacherTutorshipSubject(int teacher);
int GroupTutorshipSubject(int group);

// The tutorship relations of a group (kind 1) with teachers or of a teacher
// (kind 3) with groups, as the tutorship window shows them in a row: first
// the principal ones in the display order of the other kind (teachers from
// position 1), then the co-tutor ones (type kSecondaryTutor, no subject).
// Elements of the other kind that the filter rejects are left out.
std::vector<TutorshipPair> TutorshipRelationsOf(int kind, int element, bool (*keep)(int otherKind, int other) = nullptr);

// Counts the tutorship relations of every element of the kind (groups or
// teachers); 1, or 0 when memory ran out.
int CountTutorshipsPerElement(int kind);
// The count of an element of the kind counted, and the largest count.
int TutorshipRelationCount(int element);
int TutorshipColumnCount();

// The two letters of a relation type: "No", "Pr" or "Sc".
std::string TutorshipTypeText(int type);
// "NO lect.": the subject of a relation without tutorship subject.
std::string NoTutorshipSubjectText();

// "Mínimas clases tutoría principal": the classes a principal tutor should
// give the group alone (a signed condition word).
int MinimumTutorshipClasses();
// "Condición inicial Mínimas clases tutoría principal: " and the minimum.
std::string MinimumTutorshipClassesLine();

// Frees the tables and the counts; withOffsets frees the offset tables of
// the blocks and the units too.
void FreeTutorshipTables(bool withOffsets);

}  // namespace tutorships
