// The "<= actual" and ">= actual" criteria of the open substitutions window
// follow the records when one is duplicated, inserted or deleted, as the
// parked ones do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/menus.h"
#include "platform/window.h"
#include "substitutions/substitution_criteria.h"
#include "substitutions/substitution_list.h"
#include "substitutions/substitutions.h"
#include "substitutions_window_fixture.h"

namespace substitutiontest {
namespace {

constexpr int kCmdDuplicate = 3344;
constexpr int kCmdDeleteRecord = 3311;
constexpr int kYesButton = 6;

// Record t starts as the absence of T(t), so the listed teachers tell which records the criterion
// really picks, even once the record numbers have shifted.
class SubstitutionRecordCriteriaTest : public SubstitutionsWindowTest {
 protected:
  // Six absences of T1 to T6 on Monday.
  void SetUp() override {
    SubstitutionsWindowTest::SetUp();
    SetClasses({Class(0, 0, s_.maths, T(1), {G(0)})});
    for (int t = 1; t <= 6; ++t) fixtures::AddAbsence(kMonday, T(t));
    // A fatal failure here ends SetUp and gtest then skips the test body, so no test runs without
    // its window.
    ASSERT_TRUE(Open());
  }

  // Pending messages are dispatched before returning, so that work the command leaves in the queue
  // is done when the test reads the list. The result tells only whether the item could be chosen.
  bool Choose(int id) {
    const bool chosen = platform::driver::ChooseMenuItem(substitutions::SubstitutionsWindowHandle(), id);
    platform::DispatchPending();
    return chosen;
  }
  static int ActiveValue(int slot) {
    return model::CriterionValue(substitutions::SubstitutionList().active.data(), slot);
  }
  // Reads the copy of the criteria in the substitutions header, which the tests compare once the
  // window is closed.
  static int ParkedValue(int slot) {
    return model::CriterionValue(model::SubstitutionHeaderBytes() + model::kSubstitutionActiveStateOffset, slot);
  }
  // The absent teachers of the listed records, in list order.
  static std::vector<int> ListedTeachers() {
    std::vector<int> teachers;
    for (int p = 0; p < substitutions::SubstitutionListLength(); ++p) {
      teachers.push_back(model::RecordElement(model::GetSubstitutionRecord(substitutions::SubstitutionAt(p))));
    }
    return teachers;
  }
  std::string Title() const { return platform::WindowTitle(substitutions::SubstitutionsWindowHandle()); }
};

TEST_F(SubstitutionRecordCriteriaTest, ADuplicateRaisesAnUpToCriterionAndADeletionLowersIt) {
  substitutions::AddSubstitutionCriterion(0, model::kCriterionUpToRecord, 5);
  ASSERT_EQ(ListedTeachers(), (std::vector<int>{T(1), T(2), T(3), T(4), T(5)}));
  CursorTo(1, 0);  // record 2
  // The answer has to be queued before the command, which asks its question while it runs.
  platform::driver::ScriptMessageBoxAnswers({kYesButton});
  ASSERT_TRUE(Choose(kCmdDuplicate));
  ASSERT_EQ(model::SubstitutionCount(), 7);
  // The copy of record 2 pushes T(5) from record 5 to 6 and T(6) to 7. A limit left at 5 would
  // drop T(5) from the list.
  EXPECT_EQ(ActiveValue(0), 6);
  EXPECT_NE(Title().find("<=: 6"), std::string::npos) << Title();
  EXPECT_EQ(ListedTeachers(), (std::vector<int>{T(1), T(2), T(2), T(3), T(4), T(5)}));

  CursorTo(0, 0);  // record 1
  platform::driver::ScriptMessageBoxAnswers({kYesButton});
  ASSERT_TRUE(Choose(kCmdDeleteRecord));
  ASSERT_EQ(model::SubstitutionCount(), 6);
  // T(5) is back at record 5 and T(6) at 6, so a limit still at 6 would let T(6) in.
  EXPECT_EQ(ActiveValue(0), 5);
  EXPECT_EQ(ListedTeachers(), (std::vector<int>{T(2), T(2), T(3), T(4), T(5)}));
  Close();
  EXPECT_EQ(ParkedValue(0), 5);
}

// ">= actual" on record 4 and record 4 deleted: records 5 and 6, now 4 and
// 5, are still the ones listed.
TEST_F(SubstitutionRecordCriteriaTest, DeletingTheRecordAnAtLeastCriterionNamesKeepsIt) {
  substitutions::AddSubstitutionCriterion(0, model::kCriterionFromRecord, 4);
  ASSERT_EQ(ListedTeachers(), (std::vector<int>{T(4), T(5), T(6)}));
  // The cursor counts rows of the filtered list, so row 0 is the first record that meets the
  // criterion.
  CursorTo(0, 0);  // record 4
  platform::driver::ScriptMessageBoxAnswers({kYesButton});
  ASSERT_TRUE(Choose(kCmdDeleteRecord));
  ASSERT_EQ(model::SubstitutionCount(), 5);
  // T(5) slides into number 4. Lowering the value to 3, as for a deletion before the named record,
  // would bring T(3) into the list.
  EXPECT_EQ(ActiveValue(0), 4);
  EXPECT_NE(Title().find(">=: 4"), std::string::npos) << Title();
  EXPECT_EQ(ListedTeachers(), (std::vector<int>{T(5), T(6)}));
  Close();
  EXPECT_EQ(ParkedValue(0), 4);
}

}  // namespace
}  // namespace substitutiontest
