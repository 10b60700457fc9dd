#pragma once
// A small school for the tutorship tests: five days of six periods; the
// subjects MAT (three one-period lessons) and the tutorship subjects TUT and
// TU2; the groups 1A, 1B, 2A, 2B and a fictitious FG; the teachers ANA,
// LUI, EVA, PEP and a fictitious FP after teacher 0 (no teacher).
//   ANA tutors 1A and gives it no class.
//   LUI tutors 1B and names it as co-tutor too.
//   EVA teaches 1A its tutorship (TUT) alone and is co-tutor of 2A.
//   PEP teaches 1B its tutorship in TU2, while a TUT class of 1B has no
//   teacher: 1B has two tutorship subjects.
//   ANA and LUI share a class of MAT with 2A, which has no tutor; PEP gives
//   2A a TUT class.
//   FP tutors FG. 2B has no relation. The minimum tutorship classes is 1.
#include <string>

#include "model/model.h"
#include "model/records/condition_words.h"
#include "tests/fixtures/school_builder.h"

namespace apptest {

struct TutorshipSchool {
  int maths = 0, tutorship = 0, tutorship2 = 0;
  int g1A = 0, g1B = 0, g2A = 0, g2B = 0, gFic = 0;
  int ana = 0, luis = 0, eva = 0, pep = 0, tFic = 0;
};

constexpr int kTutorshipSubjectFlag = 0x10;

inline void MakeTutorshipSubject(int subject) { model::SubjectRecord(subject)[145] |= kTutorshipSubjectFlag; }

inline void SetMinimumTutorshipClasses(int classes) { model::SetCondition(model::kWordTutorMinimumHours, classes); }

inline TutorshipSchool NewTutorshipSchool() {
  using fixtures::EntryWords;
  using fixtures::UnitSpec;
  fixtures::NewSchool(5, 6, 7);
  TutorshipSchool s;
  s.maths = fixtures::AddSubject("MAT", {1, 1, 1});
  s.tutorship = fixtures::AddSubject("TUT", {1});
  s.tutorship2 = fixtures::AddSubject("TU2", {1});
  MakeTutorshipSubject(s.tutorship);
  MakeTutorshipSubject(s.tutorship2);
  s.g1A = fixtures::AddGroup("1A");
  s.g1B = fixtures::AddGroup("1B");
  s.g2A = fixtures::AddGroup("2A");
  s.g2B = fixtures::AddGroup("2B");
  s.gFic = fixtures::AddGroup("FG");
  model::SetLevel(model::GroupRecord(s.gFic), model::kFictitiousLevel);
  fixtures::AddElement(model::kRooms, "A1", "Aula 1");
  fixtures::AddElement(model::kTeachers, "", "");
  s.ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana Alonso");
  s.luis = fixtures::AddElement(model::kTeachers, "LUI", "Luis Lara");
  s.eva = fixtures::AddElement(model::kTeachers, "EVA", "Eva Est\xE9vez");  // the records hold code page 1252
  s.pep = fixtures::AddElement(model::kTeachers, "PEP", "Pep Puig");
  s.tFic = fixtures::AddElement(model::kTeachers, "FP", "Profesor ficticio");
  model::SetLevel(model::TeacherRecord(s.tFic), model::kFictitiousLevel);
  model::SetTutorGroup(s.ana, s.g1A);
  model::SetTutorGroup(s.luis, s.g1B);
  model::SetTeacherCoTutorPlusOne(model::TeacherRecord(s.luis), 0, s.g1B + 1);
  model::SetTeacherCoTutorPlusOne(model::TeacherRecord(s.eva), 0, s.g2A + 1);
  model::SetTutorGroup(s.tFic, s.gFic);
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {EntryWords{0, s.tutorship, s.eva, {s.g1A}}}),
                      UnitSpec(model::kNotPlaced, {EntryWords{0, s.tutorship2, s.pep, {s.g1B}}}),
                      UnitSpec(model::kNotPlaced, {EntryWords{0, s.tutorship, 0, {s.g1B}}}),
                      UnitSpec(model::kNotPlaced, {EntryWords{0, s.maths, s.ana, {s.g2A}}, EntryWords{0, s.maths, s.luis, {s.g2A}}}),
                      UnitSpec(model::kNotPlaced, {EntryWords{0, s.tutorship, s.pep, {s.g2A}}}),
                      UnitSpec(model::kNotPlaced, {EntryWords{0, s.maths, s.tFic, {s.gFic}}})});
  SetMinimumTutorshipClasses(1);
  return s;
}

}  // namespace apptest
