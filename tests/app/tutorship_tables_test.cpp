// The picture of the tutorships built from the units or the blocks: hours
// alone and shared per teacher and group, tutorship subjects, principal
// relations and the relation counts of each row of the tutorship window.
#include <gtest/gtest.h>

#include <vector>

#include "model/model.h"
#include "platform/testing/message_boxes.h"
#include "services/memory.h"
#include "tests/fixtures/school_builder.h"
#include "tutorship_school.h"
#include "tutorships/tutorships.h"

namespace apptest {
namespace {

using fixtures::EntryWords;
namespace tut = tutorships;

// Works on the model and the tables without starting the shell. The school is made anew for each
// test but the tables are not built, so a test can still change units, blocks or tutors before its
// own build.
class TutorshipTables : public ::testing::Test {
 protected:
  void SetUp() override { s = NewTutorshipSchool(); }
  void TearDown() override { tut::FreeTutorshipTables(false); }

  // The pair goes in with teacher and group set and comes back with type, subject and hours filled
  // in. The return value, 1 for a relation and 0 for none, is passed on only to callers that give
  // a pointer.
  tut::TutorshipPair Relation(int teacher, int group, int* result = nullptr) {
    tut::TutorshipPair pair{teacher, group};
    const int r = tut::TutorshipRelation(pair);
    if (result != nullptr) *result = r;
    return pair;
  }

  TutorshipSchool s;
};

TEST_F(TutorshipTables, UnitsGiveHoursSubjectsAndRelations) {
  ASSERT_EQ(tut::BuildTutorshipTables(tut::kUnitsSource), 1);
  struct Case {
    const char* what;
    int teacher, group;
    int relation, type, subject, alone, shared;
  } cases[] = {
      {"a tutor without classes", s.ana, s.g1A, 1, tut::kPrincipalTutor, tut::kNoRelationSubject, 0, 0},
      {"a tutorship class alone", s.eva, s.g1A, 1, tut::kThroughSubject, s.tutorship, 1, 0},
      {"the other tutorship subject", s.pep, s.g1B, 1, tut::kThroughSubject, s.tutorship2, 1, 0},
      {"a shared class", s.ana, s.g2A, 0, tut::kThroughSubject, tut::kNoRelationSubject, 0, 1},
      {"a tutorship class to a group without tutor", s.pep, s.g2A, 0, tut::kThroughSubject, tut::kNoRelationSubject, 1, 0},
      {"a pair without classes", s.eva, s.g2B, 0, tut::kThroughSubject, tut::kNoRelationSubject, 0, 0},
      {"teacher 0", 0, s.g1B, 0, tut::kThroughSubject, tut::kNoRelationSubject, 0, 0},
  };
  // The type reads kThroughSubject also for pairs without a relation, so it tells something only
  // where the result is 1. The hours are filled in either way: ANA shares one class with 2A and
  // yet has no relation with it.
  for (const Case& c : cases) {
    // Starts at a value that no row expects, so a result left unset cannot pass for "no relation".
    int result = -1;
    const tut::TutorshipPair pair = Relation(c.teacher, c.group, &result);
    EXPECT_EQ(result, c.relation) << c.what;
    EXPECT_EQ(pair.type, c.type) << c.what;
    EXPECT_EQ(pair.subject, c.subject) << c.what;
    EXPECT_EQ(pair.alone, c.alone) << c.what;
    EXPECT_EQ(pair.shared, c.shared) << c.what;
  }
  EXPECT_EQ(tut::GroupTutorshipSubject(s.g1A), s.tutorship);
  // A class without teacher still counts for the subjects of its group, so 1B has TU2 from PEP and
  // TUT from nobody. The sum of hours below shows that the same class adds no hours.
  EXPECT_EQ(tut::GroupTutorshipSubject(s.g1B), tut::kSeveralTutorshipSubjects) << "TU2 and the TUT class without teacher";
  EXPECT_EQ(tut::GroupTutorshipSubject(s.g2A), tut::kNoTutorshipSubject) << "2A has no tutor";
  EXPECT_EQ(tut::TeacherTutorshipSubject(s.eva), s.tutorship);
  // PEP also gives 2A a TUT class, but 2A has no tutor, so that class is left out and one subject
  // remains instead of several.
  EXPECT_EQ(tut::TeacherTutorshipSubject(s.pep), s.tutorship2) << "the class of 2A does not count";
  int hoursOf1B = 0;
  // Starts at teacher 0 on purpose: hours booked on "no teacher" would show up here. The total of
  // 1 is PEP's TU2 class.
  for (int t = 0; t < model::ElementCountOfKind(model::kTeachers); ++t) hoursOf1B += tut::AloneHours(t, s.g1B) + tut::SharedHours(t, s.g1B);
  EXPECT_EQ(hoursOf1B, 1) << "the class without teacher adds no hours";
}

TEST_F(TutorshipTables, InvalidUnitsAndUnitsWithoutGroupsAreLeftOut) {
  // Replaces the units of the school, among them EVA's TUT class of 1A, which would otherwise
  // still give her a tutorship subject. What remains is one unit marked invalid and one whose
  // entry has no group.
  fixtures::SetUnits({fixtures::UnitSpec(model::kNotPlaced | model::kUnitInvalidBit, {EntryWords{0, s.maths, s.eva, {s.g2B}}}),
                      fixtures::UnitSpec(model::kNotPlaced, {EntryWords{0, s.tutorship, s.eva, {}}})});
  ASSERT_EQ(tut::BuildTutorshipTables(tut::kUnitsSource), 1);
  EXPECT_EQ(tut::AloneHours(s.eva, s.g2B), 0);
  EXPECT_EQ(tut::TeacherTutorshipSubject(s.eva), tut::kNoTutorshipSubject);
}

TEST_F(TutorshipTables, BlocksCountTheWeeklyClassesOfTheFormat) {
  // An entry counts once for each weekly class of its subject: MAT has three one-period lessons
  // and gives 3, TUT has one and gives 1. LUI and EVA stand in the same block with 2B, so both get
  // 3 shared hours and none alone.
  fixtures::SetBlocks({{0, {EntryWords{0, s.maths, s.ana, {s.g2A}}}},
                       {3, {EntryWords{0, s.maths, s.luis, {s.g2B}}, EntryWords{0, s.maths, s.eva, {s.g2B}}}},
                       {0, {EntryWords{0, s.tutorship, s.eva, {s.g1A}}}}});
  ASSERT_EQ(tut::BuildTutorshipTables(tut::kBlocksSource), 1);
  EXPECT_EQ(tut::AloneHours(s.ana, s.g2A), 3);
  EXPECT_EQ(tut::SharedHours(s.ana, s.g2A), 0);
  EXPECT_EQ(tut::AloneHours(s.luis, s.g2B), 0);
  EXPECT_EQ(tut::SharedHours(s.luis, s.g2B), 3);
  EXPECT_EQ(tut::SharedHours(s.eva, s.g2B), 3);
  EXPECT_EQ(Relation(s.eva, s.g1A).subject, s.tutorship);
  EXPECT_EQ(Relation(s.eva, s.g1A).alone, 1);
}

TEST_F(TutorshipTables, RelationsOfARowPrincipalFirstThenCoTutors) {
  ASSERT_EQ(tut::BuildTutorshipTables(tut::kUnitsSource), 1);
  // LUI appears twice for 1B, first as its tutor and last as its co-tutor; PEP, related through
  // TU2, comes between them. The list is one entry per relation, so a teacher can repeat.
  const std::vector<tut::TutorshipPair> of1B = tut::TutorshipRelationsOf(model::kGroups, s.g1B);
  ASSERT_EQ(of1B.size(), 3u);
  EXPECT_EQ(of1B[0].teacher, s.luis);
  EXPECT_EQ(of1B[0].type, tut::kPrincipalTutor);
  EXPECT_EQ(of1B[1].teacher, s.pep);
  EXPECT_EQ(of1B[2].teacher, s.luis);
  EXPECT_EQ(of1B[2].type, tut::kSecondaryTutor);
  EXPECT_EQ(of1B[2].subject, tut::kNoRelationSubject);

  // 1A has ANA and EVA, 1B the three above, 2A just EVA as co-tutor because PEP's class there
  // makes no relation, 2B none and FG its tutor FP. The column count is the largest of these, 3.
  ASSERT_EQ(tut::CountTutorshipsPerElement(model::kGroups), 1);
  const int expectedGroups[] = {2, 3, 1, 0, 1};
  for (int g = 0; g < 5; ++g) EXPECT_EQ(tut::TutorshipRelationCount(g), expectedGroups[g]) << "group " << g;
  EXPECT_EQ(tut::TutorshipColumnCount(), 3);
  // The counters are shared by both kinds of row: counting the teachers replaces the counts of the
  // groups, so an index passed to TutorshipRelationCount means an element of the kind counted
  // last.
  ASSERT_EQ(tut::CountTutorshipsPerElement(model::kTeachers), 1);
  EXPECT_EQ(tut::TutorshipRelationCount(s.ana), 1);
  EXPECT_EQ(tut::TutorshipRelationCount(s.luis), 2);
  EXPECT_EQ(tut::TutorshipRelationCount(s.eva), 2);
  EXPECT_EQ(tut::TutorshipRelationCount(s.pep), 1);
  EXPECT_EQ(tut::TutorshipRelationCount(0), 0);
}

TEST_F(TutorshipTables, RelationCountsGoPast255) {
  const int first = model::ElementCountOfKind(model::kTeachers);
  fixtures::AddNumbered(model::kTeachers, 300, "C", "Cotutor");
  // The co-tutor slot holds the group index plus one, which keeps 0 free for "no co-tutor". 2B
  // starts without relations, so it ends with exactly 300, more than a byte can hold, and that is
  // also the widest row.
  for (int t = first; t < first + 300; ++t) model::SetTeacherCoTutorPlusOne(model::TeacherRecord(t), 0, s.g2B + 1);
  ASSERT_EQ(tut::BuildTutorshipTables(tut::kUnitsSource), 1);
  ASSERT_EQ(tut::CountTutorshipsPerElement(model::kGroups), 1);
  EXPECT_EQ(tut::TutorshipRelationCount(s.g2B), 300);
  EXPECT_EQ(tut::TutorshipColumnCount(), 300);
}

TEST_F(TutorshipTables, NoMemoryLeavesNothingBuilt) {
  platform::driver::ClearShownMessageBoxes();
  // Set after the school has been made, so that the fault hits an allocation of the build. The
  // build must report 0, show one message and leave the tables unbuilt.
  services::InjectAllocationFault();
  EXPECT_EQ(tut::BuildTutorshipTables(tut::kUnitsSource), 0);
  EXPECT_FALSE(tut::TutorshipTablesBuilt());
  EXPECT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
}

}  // namespace
}  // namespace apptest
