// The table of the tutorships window: cell letters, kinds, the automatic
// assignment of tutors and the clear requests of the recount.
#include <gtest/gtest.h>

#include <string>

#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "services/random.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "tutorship_school.h"
#include "tutorships/tutorship_table.h"
#include "tutorships/tutorships.h"

namespace apptest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
namespace tut = tutorships;

// Pressed ahead of button 1 in the kinds dialog: before this click ChooseAllKinds expects button 1
// to be disabled.
constexpr int kAllKindsButton = 150;

class TutorshipTableTest : public StartedShellTest {
 protected:
  // The base set-up starts the shell first. The message boxes are then cleared because the tests
  // compare exact counts of shown boxes, and the random numbers get a fixed seed because the
  // automatic assignment draws from them.
  void SetUp() override {
    StartedShellTest::SetUp();
    platform::driver::ClearShownMessageBoxes();
    services::SeedRandomWith(7);
  }
  // The grid and the dialog scripts live outside the fixture, so they are dropped here, before the
  // shell goes down. A script left behind would answer a dialog of the next test.
  void TearDown() override {
    tut::ReleaseTutorshipTables();
    platform::driver::ClearDialogScripts();
    StartedShellTest::TearDown();
  }
  // The fixture school has tutorship subjects and the non-teaching kind:
  // every kind is chosen.
  static void ChooseAllKinds() {
    // The dialog runs inside BuildTutorshipTable, so this has to be called before the build. The
    // tests that build twice with it call it again before the second build.
    platform::driver::OnDialog("EligeTiposTutoria", [](platform::driver::DialogDriver& d) {
      EXPECT_FALSE(d.Enabled(1)) << "nothing chosen yet";
      d.Click(kAllKindsButton);
      d.Click(1);
    });
  }
  // Returns a copy of the cell in the shared grid, which has meaning after a successful build.
  // Code that wants to change a cell takes the grid's own reference, as the clear test does.
  static std::uint8_t Cell(int teacher, int group) { return tut::TutorshipGrid().Cell(teacher, group); }
};

// Teachers 0 (none), T1, T2 and groups G1, G2 of a school with the subjects
// MAT and the tutorship subject TUT.
struct SmallTutorSchool {
  int maths, tutorship, g1, g2, t1, t2;
};

// Gives no classes and links no teacher to a group, so each test adds just the relations it is
// about. The blank teacher is added first to take index 0, which class entries use for "no
// teacher"; T1 and T2 therefore get indices that stand for real teachers.
SmallTutorSchool NewSmallTutorSchool() {
  fixtures::NewSchool(5, 6, 7);
  SmallTutorSchool s{};
  s.maths = fixtures::AddSubject("MAT", {1});
  s.tutorship = fixtures::AddSubject("TUT", {1});
  MakeTutorshipSubject(s.tutorship);
  s.g1 = fixtures::AddGroup("G1");
  s.g2 = fixtures::AddGroup("G2");
  // Both groups are marked as having a tutor although no teacher is linked to them. This is what
  // makes them groups waiting for one, and it lists them in the table even without classes.
  model::SetGroupHasTutor(model::GroupRecord(s.g1));
  model::SetGroupHasTutor(model::GroupRecord(s.g2));
  fixtures::AddElement(model::kTeachers, "", "");
  s.t1 = fixtures::AddElement(model::kTeachers, "T1", "Uno");
  s.t2 = fixtures::AddElement(model::kTeachers, "T2", "Dos");
  SetMinimumTutorshipClasses(1);
  return s;
}

// One entry with one teacher makes the class count as given alone. Two teachers for the same group
// in one unit would count as shared.
UnitSpec Class(int subject, int teacher, int group) { return UnitSpec(model::kNotPlaced, {EntryWords{0, subject, teacher, {group}}}); }

// The first build uses a minimum of 1, so EVA with no class of 2B gets an empty cell, and ANA,
// tutor of 1A without classes there, gets the tutor mark alone. PEP teaches TU2 to 1B and TUT to
// 2A, which explains the single message box.
TEST_F(TutorshipTableTest, CellLettersByTheMinimumAndTheKinds) {
  const TutorshipSchool s = NewTutorshipSchool();
  ChooseAllKinds();
  ASSERT_EQ(tut::BuildTutorshipTable(tut::kUnitsSource, 0), 1);
  EXPECT_EQ(Cell(s.ana, s.g1A), tut::kCellTutorNone) << "a tutor who gives the group no class";
  EXPECT_EQ(Cell(s.eva, s.g1A), tut::kCellAlone);
  EXPECT_EQ(Cell(s.ana, s.g2A), tut::kCellShared);
  EXPECT_EQ(Cell(s.eva, s.g2B), 0);
  EXPECT_EQ(tut::TutorshipGrid().kindsFound, 3) << "TUT, TU2 and the non-teaching kind";
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_NE(platform::driver::ShownMessageBoxes()[0].text.find("Tiene más de 1 tipo de tutoría"), std::string::npos)
      << "PEP teaches TU2 and TUT";

  // The minimum is lowered before a fresh build, and the kinds dialog is scripted again for it.
  // EVA gives 2B 0 classes, and 0 reaches a minimum of 0, so her cell fills. LUI's cell with 1A
  // would fill the same way but is emptied because their kinds of tutorship differ.
  SetMinimumTutorshipClasses(0);
  ChooseAllKinds();
  ASSERT_EQ(tut::BuildTutorshipTable(tut::kUnitsSource, 0), 1);
  EXPECT_EQ(Cell(s.eva, s.g2B), tut::kCellAlone) << "with a minimum of 0 every cell is X before the kinds";
  EXPECT_EQ(Cell(s.luis, s.g1A), 0) << "LUI's non-teaching tutorship against the TUT of 1A";
}

// From the blocks, a tutorship class still without teacher counts for the
// teachers whose class lists hold its subject without a block, whatever the
// class lists were before the window opened.
TEST_F(TutorshipTableTest, ABlockClassWithoutTeacherCountsForTheTeachersListedForItsSubject) {
  const SmallTutorSchool s = NewSmallTutorSchool();
  // The entry names teacher 0, so the class itself credits nobody; a teacher can get it only
  // through the class lists set below.
  fixtures::SetBlocks({{2, {{0, s.tutorship, 0, {s.g1}}}}});
  // The lists are indexed by teacher, hence a size of T2 + 1. Teacher 0 and T1 keep empty lists,
  // and T2 holds TUT with a 0 for "no block", which is what makes T2 a candidate.
  std::vector<std::vector<std::pair<int, int>>> lists(static_cast<std::size_t>(s.t2) + 1);
  lists[static_cast<std::size_t>(s.t2)] = {{s.tutorship, 0}};
  fixtures::SetTeacherClassLists(lists);
  ChooseAllKinds();
  ASSERT_EQ(tut::BuildTutorshipTable(tut::kBlocksSource, 0), 1);
  const tut::TutorshipTable& t = tut::TutorshipGrid();
  // The alone classes are counted above the low 16 bits of the pair value, so one of them reads
  // 65536. That single candidate class is enough for the minimum of 1 and fills the cell.
  EXPECT_EQ(t.PairValue(s.t2, s.g1), 1u << 16) << "one alone class as a candidate";
  EXPECT_EQ(Cell(s.t2, s.g1), tut::kCellAlone);
  EXPECT_EQ(t.PairValue(s.t1, s.g1), 0u) << "T1 has no class of the subject";
}

// Two ways to get a 0 from the build: button 2 of the kinds dialog, and a school where neither a
// teacher nor a group has to be listed.
TEST_F(TutorshipTableTest, CancelledKindsOrNothingListedBuildNothing) {
  NewTutorshipSchool();
  platform::driver::OnDialog("EligeTiposTutoria", [](platform::driver::DialogDriver& d) { d.Click(2); });
  EXPECT_EQ(tut::BuildTutorshipTable(tut::kUnitsSource, 0), 0);

  const SmallTutorSchool s = NewSmallTutorSchool();  // no classes, no tutors: nothing to list
  platform::driver::ClearShownMessageBoxes();
  // Takes back the mark that the builder put on both groups. With it they would still be listed as
  // waiting for a tutor, and the build would have something to show.
  model::GroupRecord(s.g1)[145] = 0;
  model::GroupRecord(s.g2)[145] = 0;
  EXPECT_EQ(tut::BuildTutorshipTable(tut::kUnitsSource, 0), 0);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "No hay profesores tutores o grupos que tengan tutores");
}

// T1 and T2 each give G1 one TUT class alone, so both reach the minimum and the order of the units
// decides. G2 has no class with either teacher and stays without a tutor, which leaves one
// assignment after the recount.
TEST_F(TutorshipTableTest, TheDirectStepGivesTheGroupToTheFirstTeacherOfItsTutorshipClass) {
  const SmallTutorSchool s = NewSmallTutorSchool();
  fixtures::SetUnits({Class(s.tutorship, s.t1, s.g1), Class(s.tutorship, s.t2, s.g1)});
  ChooseAllKinds();  // TUT, and the non-teaching tutorship G2 waits for
  ASSERT_EQ(tut::BuildTutorshipTable(tut::kUnitsSource, 0), 1);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  ASSERT_EQ(tut::AssignTutorsAutomatically(main_), 1);
  EXPECT_EQ(Cell(s.t1, s.g1), tut::kCellTutorAlone);
  EXPECT_EQ(Cell(s.t2, s.g1), tut::kCellAlone);
  tut::RecountTutorships();
  EXPECT_EQ(tut::TutorshipGrid().assignments, 1);
}

// T1 gives G1 two classes and G2 one, so G1 is T1's best group, but T2 already tutors it.
// Answering No lets T1 take G2 with its one class; answering Yes restricts T1 to G1, so T1 stays
// free. The school is made anew for each answer because the assignment changes the grid.
TEST_F(TutorshipTableTest, OnlyTheBestGroupsLeaveATeacherWhoseBestGroupHasItsTutorFree) {
  for (const int answer : {platform::kAnswerNo, platform::kAnswerYes}) {
    const SmallTutorSchool s = NewSmallTutorSchool();
    model::SetTutorGroup(s.t2, s.g1);
    model::SetTeacherTutorGroup(model::TeacherRecord(s.t1), model::kTutorWithoutGroup);
    fixtures::SetUnits({Class(s.maths, s.t1, s.g1), Class(s.maths, s.t1, s.g1), Class(s.maths, s.t1, s.g2)});
    ASSERT_EQ(tut::BuildTutorshipTable(tut::kUnitsSource, 0), 1);
    platform::driver::ScriptMessageBoxAnswers({answer});
    ASSERT_EQ(tut::AssignTutorsAutomatically(main_), 1);
    EXPECT_EQ(Cell(s.t1, s.g2), answer == platform::kAnswerNo ? tut::kCellTutorAlone : tut::kCellAlone)
        << "T1's best group G1 has its tutor";
  }
}

// G1 can take T1 or T2, G2 only T1: whichever G1 draws first, the search
// for G2 ends with an exchange that gives both groups a tutor.
TEST_F(TutorshipTableTest, TheSearchExchangesTutorsSoThatEveryGroupHasOne) {
  // If G1 draws T1, G2 finds its only candidate taken, so T1 moves to G2 and G1 takes T2. If G1
  // draws T2, G2 simply takes T1. Both paths must end in the same cells, and the seeds vary the
  // draw.
  for (const std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    services::SeedRandomWith(seed);
    const SmallTutorSchool s = NewSmallTutorSchool();
    for (int teacher : {s.t1, s.t2}) model::SetTeacherTutorGroup(model::TeacherRecord(teacher), model::kTutorWithoutGroup);
    fixtures::SetUnits({Class(s.maths, s.t1, s.g1), Class(s.maths, s.t1, s.g2), Class(s.maths, s.t2, s.g1)});
    ASSERT_EQ(tut::BuildTutorshipTable(tut::kUnitsSource, 0), 1);
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
    ASSERT_EQ(tut::AssignTutorsAutomatically(main_), 1);
    EXPECT_EQ(Cell(s.t1, s.g2), tut::kCellTutorAlone) << "seed " << seed;
    EXPECT_EQ(Cell(s.t2, s.g1), tut::kCellTutorAlone) << "seed " << seed;
    // T1 still gives G1 a class, so losing or not getting the tutorship leaves the plain class
    // mark and not an empty cell.
    EXPECT_EQ(Cell(s.t1, s.g1), tut::kCellAlone) << "seed " << seed;
  }
}

// Four tutors are in the grid: ANA, LUI and FP give their groups no tutorship class, while EVA
// gives 1A its TUT. Clearing the non-teaching ones leaves 1, clearing the teaching ones leaves 3.
// The table is rebuilt for each case because a clear request changes its cells.
TEST_F(TutorshipTableTest, ClearRequestsRemoveTheTutorsOfOneKind) {
  const TutorshipSchool s = NewTutorshipSchool();
  struct Case {
    int request;
    int kept;
  } cases[] = {{tut::kClearNonTeaching, 1}, {tut::kClearTeaching, 3}};
  for (const Case& c : cases) {
    ChooseAllKinds();
    ASSERT_EQ(tut::BuildTutorshipTable(tut::kUnitsSource, 0), 1);
    tut::TutorshipTable& t = tut::TutorshipGrid();
    // Writes the tutor mark straight into the grid, giving 1A a second tutor next to ANA. The
    // assignment count does not follow by itself, so the recount comes after it.
    t.Cell(s.eva, s.g1A) = tut::WithTutor(t.Cell(s.eva, s.g1A));  // a tutor who gives the tutorship class
    tut::RecountTutorships();
    ASSERT_EQ(t.assignments, 4) << "ANA, LUI, FP and EVA";
    // The count field doubles as the way in for a request: the recount reads the clear code from
    // it, removes the tutors of that kind and puts the real count back in its place.
    t.assignments = c.request;
    tut::RecountTutorships();
    EXPECT_EQ(t.assignments, c.kept);
    EXPECT_EQ(Cell(s.eva, s.g1A), c.request == tut::kClearTeaching ? tut::kCellAlone : tut::kCellTutorAlone);
    // A removed tutor leaves what the classes alone justify: ANA gives 1A none, so her cell
    // becomes 0, whereas EVA's goes back to the class mark.
    EXPECT_EQ(Cell(s.ana, s.g1A), c.request == tut::kClearTeaching ? tut::kCellTutorNone : 0);
  }
}

}  // namespace
}  // namespace apptest
