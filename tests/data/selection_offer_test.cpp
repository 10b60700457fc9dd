// A change of the current element offered to the other selected elements
// of the data window, and the storing of the preference pane's grid.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data_fixture.h"
#include "editors/editors.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"

namespace datatest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Offers a value or a preference grid of the current element to the other selected elements and
// checks which records take it. SelectInWindow opens the window and marks the selection, then the
// test calls RunPrefeSelec or StoreCurrentElementGrid directly. Both can ask while they run, so
// answers and the PrefeSelec script must be in place before the call. TearDown fails a test that
// opened a dialog without a script.
class SelectionOfferTest : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    platform::driver::ClearDialogScripts();
  }
  void TearDown() override {
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
    DataWindowTest::TearDown();
  }
  // The window open on the kind with the current element and the others
  // selected.
  void SelectInWindow(int kind, int current, const std::vector<int>& others) {
    ASSERT_TRUE(Open(kind));
    data::SetCurrentElement(current);
    for (int e : others) data::SetElementSelected(e, true);
    data::SetElementSelected(current, true);
    // The count is written by hand as the others plus the current one: {2, 3} gives 3 and an empty
    // list gives 1. It holds as long as others has no duplicates and leaves out the current
    // element.
    data::DataWindow().selectionCount = static_cast<int>(others.size()) + 1;
  }
};

TEST_F(SelectionOfferTest, TypesAreAddedRemovedOrReplacedInTheSelection) {
  struct Case {
    int value;
    int before;
    int after;
  };
  // Bit 16 asks to add the types in the low bits, bit 17 to remove them, and neither bit to
  // replace the whole set. With type 3 as 0x0008, 0x0003 becomes 0x000B, 0x000B goes back to
  // 0x0003, and the plain value leaves 0x0008.
  const Case cases[] = {
      {(1 << 16) | (1 << 3), 0x0003, 0x000B},  // added
      {(1 << 17) | (1 << 3), 0x000B, 0x0003},  // removed
      {1 << 3, 0x0003, 0x0008},                // exactly type 3
  };
  for (const Case& c : cases) {
    SelectInWindow(model::kSubjects, 1, {2, 3});
    for (int e : {2, 3, 4}) model::SetTypeBits(model::SubjectRecord(e), c.before);
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    EXPECT_EQ(editors::RunPrefeSelec(5, model::SubjectRecord(1), c.value), 1);
    EXPECT_EQ(model::TypeBits(model::SubjectRecord(2)), c.after);
    EXPECT_EQ(model::TypeBits(model::SubjectRecord(3)), c.after);
    EXPECT_EQ(model::TypeBits(model::SubjectRecord(4)), c.before);  // not selected
    Close();
  }
}

TEST_F(SelectionOfferTest, GroupTutorsOfTheSelectionAreRemoved) {
  model::SetTutorGroup(3, 2);
  model::SetTutorGroup(5, 4);
  model::SetTutorGroup(6, 7);
  SelectInWindow(model::kGroups, 1, {2, 4});
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  EXPECT_EQ(editors::RunPrefeSelec(40, model::GroupRecord(1), 0), 1);
  EXPECT_EQ(LastMessageText(), "¿Poner a toda la selección el mismo valor en tutoría principal?");
  // The tutorship is read from the teacher's record: 3 and 5 had groups 2 and 4 of the selection
  // and lose them, while 6 keeps group 7, which is not selected.
  EXPECT_EQ(model::TeacherTutorGroup(model::TeacherRecord(3)), model::kTutorWithoutGroup);
  EXPECT_EQ(model::TeacherTutorGroup(model::TeacherRecord(5)), model::kTutorWithoutGroup);
  EXPECT_EQ(model::TeacherTutorGroup(model::TeacherRecord(6)), 7);
  EXPECT_FALSE(model::GroupHasTutor(model::GroupRecord(2)));
}

TEST_F(SelectionOfferTest, NothingIsAskedWithFewerThanTwoSelected) {
  SelectInWindow(model::kSubjects, 1, {});
  platform::driver::ClearShownMessageBoxes();
  EXPECT_EQ(editors::RunPrefeSelec(5, model::SubjectRecord(1), 1 << 3), 0);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
}

TEST_F(SelectionOfferTest, TheGridOffersChangesOnlyWhenItChanged) {
  SelectInWindow(model::kSubjects, 1, {2, 3});
  std::array<std::uint8_t, model::kAvailabilityGridSize> grid{};
  const std::uint8_t* current = model::AvailabilityGrid(model::SubjectRecord(1));
  // An exact copy of the stored grid gives the first call no difference to offer, so button 101
  // stays disabled.
  std::copy(current, current + grid.size(), grid.begin());
  OnDialog("PrefeSelec", [](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(101));
    EXPECT_TRUE(d.Focused(2));
    d.Click(2);
  });
  editors::StoreCurrentElementGrid(grid.data(), nullptr, 0);

  // One cell changed: "Cambios" gives the other two that cell alone.
  model::SetGridMark(model::AvailabilityGrid(model::SubjectRecord(2)), 2, 2, model::kMarkBang);
  // The change goes into the buffer and not into subject 1's record; the difference between the
  // two is what gets offered.
  model::SetGridMark(grid.data(), 0, 1, model::kMarkNo);
  OnDialog("PrefeSelec", [](DialogDriver& d) {
    EXPECT_TRUE(d.Enabled(101));
    d.Click(101);
  });
  editors::StoreCurrentElementGrid(grid.data(), nullptr, 0);
  for (int e : {2, 3}) EXPECT_EQ(model::GetGridMark(model::AvailabilityGrid(model::SubjectRecord(e)), 0, 1), model::kMarkNo);
  // Copying the whole grid would have put subject 1's cell here; the mark survives because that
  // cell did not change.
  EXPECT_EQ(model::GetGridMark(model::AvailabilityGrid(model::SubjectRecord(2)), 2, 2), model::kMarkBang);
}

TEST_F(SelectionOfferTest, AMultipleGroupWithDisjointGroupsAndMinimumsEverywhereIsQuestioned) {
  const int group = 2;
  fixtures::MakeMultipleGroup(group, 3);
  model::Record r = model::GroupRecord(group);
  r[151] = static_cast<std::uint8_t>(model::CellsPerWeek());
  r[152] = 6;  // group 5 disjoint, both ways
  // Byte 152 holds the other group's index plus one: 5 is stored as 6 and 2 as 3.
  model::GroupRecord(5)[152] = group + 1;
  // The stored grid is zeroed like the buffer passed below, so the question comes without any
  // change of the grid and with a single element selected.
  std::fill(model::AvailabilityGrid(r), model::AvailabilityGrid(r) + model::kAvailabilityGridSize, 0);
  const int extra = model::ExtraRecordOfMultipleGroup(model::kGroups, group);
  ASSERT_GE(extra, 0);
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < model::PeriodsPerDay(); ++p) model::SetGridCount(model::ElementRecordAt(model::kGroups, extra), d, p, 1);
  }
  SelectInWindow(model::kGroups, group, {});
  platform::driver::ClearShownMessageBoxes();
  std::array<std::uint8_t, model::kAvailabilityGridSize> grid{};
  editors::StoreCurrentElementGrid(grid.data(), nullptr, 0);
  // rfind from position 0 matches at the very start or not at all, so just the opening words are
  // fixed.
  EXPECT_EQ(LastMessageText().rfind("Parece un error que el grupo siguiente tenga", 0), 0u) << LastMessageText();
}

}  // namespace
}  // namespace datatest
