// Copies of units from the units window, and the deletion of the cursor
// unit taken back by undo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/lists/unit_chain_members.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"
#include "units/links/unit_words.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

struct CopySchool {
  int mat, len, g1, g2, room, ana, lui;
};

// Control numbers in the "PideDupBloUni" dialog: the text field with the number of copies and two
// check boxes.
constexpr int kCount = 31;
constexpr int kAtEnd = 106;
constexpr int kWithTeachers = 107;

class UnitCopiesTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    s_ = fixtures::NewSmallSchoolAs<CopySchool>("LEN", "Lengua");
    // The undo buffers must be there before a command is run, since the last test restores a
    // snapshot from them. The reset starts each test without snapshots left by another.
    model::AllocateUndoBuffers();
    model::ResetUndoSnapshots();
    // 1 placed and incompatible with 2; 2 of two entries.
    fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{0, s_.mat, s_.ana, {s_.g1}}}, 1, -1, {2}),
                        UnitSpec(model::kNotPlaced, {{0, s_.mat, s_.ana, {s_.g1}}, {0, s_.len, s_.lui, {s_.g2}}}, 1, -1, {1})});
    ASSERT_TRUE(Open());
    // Drops the boxes shown while the window opened, so that Texts() holds just those of the
    // test's own command.
    platform::driver::ClearShownMessageBoxes();
  }
  static std::vector<int> Words(int unit) { return units::ListWordsOf(units::ReadUnitWords(unit)); }
  // Goes through the selection list because the cursor is set by row, and a unit's row need not
  // equal its number.
  static void OnUnit(int unit) { units::PutCursorOnListRow(model::FindInSelectionListLinear(unit)); }

  CopySchool s_{};
};

// The three copies are put straight after unit 1 and become 2, 3 and 4, which moves the old unit 2
// to number 5. Links that named unit 2 must be renumbered with it.
TEST_F(UnitCopiesTest, CopiesOfASimpleUnitFollowItWithoutLinksOrPlace) {
  OnUnit(1);
  OnDialog("PideDupBloUni", [](DialogDriver& d) {
    EXPECT_TRUE(d.Enabled(kCount)) << "a unit of one entry and one group may have many copies";
    d.SetText(kCount, "3");
    // A click toggles the box, so its state is read first; this way the test does not depend on
    // how the dialog starts.
    if (d.Checked(kAtEnd)) d.Click(kAtEnd);
    if (d.Checked(kWithTeachers)) d.Click(kWithTeachers);
    d.Click(1);
  });
  Command(1462);
  ASSERT_EQ(model::UnitCount(), 5);
  for (int copy : {2, 3, 4}) {
    // The subject is at index 2, the teacher at 3 and the group at 4, so the 0 at index 3 is the
    // teacher left out.
    EXPECT_EQ(Words(copy), (std::vector<int>{254, 0, s_.mat, 0, s_.g1, 0xFFFF, 0xFFFF})) << "no teacher, no place";
    EXPECT_TRUE(model::RelationWords(copy).empty()) << copy;
  }
  EXPECT_EQ(model::RelationWords(1), std::vector<int>{5}) << "the old link follows the renumbered unit";
}

// With two entries the count is locked at 1. The copy goes behind the last unit as number 3, so
// units 1 and 2 keep their numbers. Comparing the whole word lists covers both entries with their
// teachers and groups.
TEST_F(UnitCopiesTest, AUnitOfTwoEntriesIsCopiedOnceAtTheEndWithItsTeachers) {
  OnUnit(2);
  OnDialog("PideDupBloUni", [](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(kCount));
    EXPECT_EQ(d.Text(kCount), "1");
    if (!d.Checked(kAtEnd)) d.Click(kAtEnd);
    if (!d.Checked(kWithTeachers)) d.Click(kWithTeachers);
    d.Click(1);
  });
  Command(1462);
  ASSERT_EQ(model::UnitCount(), 3);
  EXPECT_EQ(Words(3), Words(2));
}

TEST_F(UnitCopiesTest, DuplicatingTheSelectionAsksFirstAndCopiesEveryValidUnit) {
  OnUnit(1);
  // The answer is queued before the command because the question is asked while the command runs.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Command(2494);
  EXPECT_EQ(Texts(), std::vector<std::string>{"¿Duplicar las unidades válidas de la selección actual?"});
  ASSERT_EQ(model::UnitCount(), 4);
  EXPECT_EQ(Words(3)[2], s_.mat);
  // Unit 1 is placed, but its copy is not. The copy of unit 2 can be compared word for word
  // because unit 2 had no place to lose.
  EXPECT_FALSE(model::IsPlacedHeader(model::GetUnitPlacementWord(3)));
  EXPECT_EQ(Words(4), Words(2));
}

// Undo must bring back the unit's words and also its link to unit 2, which is not part of those
// words and is therefore checked separately.
TEST_F(UnitCopiesTest, ADeletedUnitComesBackWithUndo) {
  const std::vector<int> before = Words(1);
  OnUnit(1);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Command(1392);
  ASSERT_EQ(model::UnitCount(), 1);
  model::RestoreUndoSnapshot(0);
  ASSERT_EQ(model::UnitCount(), 2);
  EXPECT_EQ(Words(1), before);
  EXPECT_EQ(model::RelationWords(1), std::vector<int>{2});
}

}  // namespace
}  // namespace unitstest
