// The subgroups of the groups, as the user defines them.
#include "ui/subgroups_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/key_hook.h"
#include "school_fixture.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// The fixture gives each test a zeroed table with kSubgroupSlots bytes for each group. A slot byte
// of 0 means empty, so a subgroup is stored as its group number plus one, and expected values from
// Slots must be read one lower to get the group.
class SubgroupsDialogTest : public uitest::SchoolTest {
 protected:
  void SetUp() override {
    uitest::SchoolTest::SetUp();
    // The tests index groups up to 11, so a smaller school would put SetSlot and the record
    // lookups out of range.
    ASSERT_GE(model::ElementCountOfKind(model::kGroups), 12);
    table_.assign(static_cast<std::size_t>(ui::kSubgroupSlots * model::ElementCountOfKind(model::kGroups)), 0);
  }
  void SetSlot(int group, int slot, int subgroup) {
    table_[static_cast<std::size_t>(ui::kSubgroupSlots * group + slot)] = static_cast<std::uint8_t>(subgroup + 1);
  }
  std::vector<int> Slots(int group) const {
    return {table_.begin() + ui::kSubgroupSlots * group, table_.begin() + ui::kSubgroupSlots * (group + 1)};
  }
  // List rows carry no element number, so the row is found by rebuilding its text: the first byte
  // of the group's record followed by its position in the display order. The result is -1 when the
  // list lacks the group, which the union test uses to prove absence.
  static int RowOf(const DialogDriver& d, int list, int group) {
    const std::vector<std::string> rows = d.Rows(list);
    const std::string text = std::string(1, static_cast<char>(model::GroupRecord(group)[0])) +
                             std::to_string(model::OrderPositionOf(model::kGroups, group));
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (rows[r] == text) return static_cast<int>(r);
    }
    return -1;
  }
  ui::SubgroupTable table_;
};

TEST_F(SubgroupsDialogTest, NinthSubgroupIsRefusedAndSlotsFollowTheDisplayOrder) {
  // This fills every slot of group 0 with the bytes 9 down to 2, so that sorting has to turn them
  // into 2 to 9.
  for (int s = 0; s < 8; ++s) SetSlot(0, s, 8 - s);  // groups 8..1, assigned in reverse
  // Group 9 becomes a subgroup elsewhere, so it stands in list 300 as a candidate while group 0
  // has no slot left for it.
  SetSlot(10, 0, 9);
  ui::SortAllSubgroupSlots(table_);
  EXPECT_EQ(Slots(0), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(ui::IsSubgroup(table_, 9), 1);
  EXPECT_EQ(ui::IsSubgroup(table_, 10), 0);
  // The script is registered first and runs while DefineSubgroups below has the dialog open, so
  // the references it captures are still alive.
  OnDialog("HazSelGruposSubPC", [&](DialogDriver& d) {
    EXPECT_EQ(d.Rows(200).size(), 3u);   // groups 0, 10 and 11
    EXPECT_EQ(d.Rows(300).size(), 9u);   // groups 1..9
    EXPECT_EQ(d.Rows(400).size(), 8u);   // the subgroups of the caret group 0
    EXPECT_FALSE(d.Enabled(100));        // nothing chosen
    d.DoubleClickRow(300, RowOf(d, 300, 9));
    ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "Demasiados subgrupos");
    d.ClickRow(400, 0);
    d.Click(152);                        // group 1 leaves group 0's slots
    EXPECT_EQ(d.Rows(400).size(), 7u);
    EXPECT_EQ(d.Rows(300).size(), 9u);   // nothing moves between the lists
    // The removal freed one slot, so the same double click is now accepted; the message count
    // staying at 1 shows there was no second refusal.
    d.DoubleClickRow(300, RowOf(d, 300, 9));
    EXPECT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
    d.Click(150);                        // "&Todos"
    d.Click(100);
  });
  EXPECT_EQ(ui::DefineSubgroups(platform::kNoWindow, table_, {}), 3);
  // Byte 2 (group 1) is gone and byte 10 (group 9) has joined at the end, while groups 2 to 8 keep
  // the bytes 3 to 9.
  EXPECT_EQ(Slots(0), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10}));
  for (int g : {0, 10, 11}) EXPECT_EQ(model::ElementMarkArray()[g] & 2, 2) << g;
  EXPECT_EQ(model::ElementMarkArray()[1] & 2, 0);
}

// The dialog has no search: F2, which the key hook posts to every dialog,
// leaves it open with nothing chosen.
TEST_F(SubgroupsDialogTest, F2DoesNotCloseTheDialog) {
  struct KeyHook {
    KeyHook() { services::InstallMessageFilterHook(); }
    ~KeyHook() { services::RemoveMessageFilterHook(); }
  } hook;
  bool stillOpen = false;
  OnDialog("HazSelGruposSubPC", [&](DialogDriver& d) {
    d.ClickRow(200, 0);
    d.PressKey(platform::key::kF2);
    stillOpen = d.IsOpen();
    // The close is conditional because the dialog would already be gone if F2 had ended it; the
    // flag carries the result out to the check after the call.
    if (stillOpen) d.Click(2);
  });
  EXPECT_EQ(ui::DefineSubgroups(platform::kNoWindow, table_, {}), -1);
  EXPECT_TRUE(stillOpen);
}

TEST_F(SubgroupsDialogTest, JoinedGroupAsksBeforeLeavingItsUnion) {
  // A union is held on both sides, each record naming the other group, so both links are set here
  // and both are checked at the end.
  model::SetGroupLinked(model::GroupRecord(10), 11);
  model::SetGroupLinked(model::GroupRecord(11), 10);
  const std::string a = std::string(reinterpret_cast<const char*>(model::GroupRecord(10)), 5);
  OnDialog("HazSelGruposSubPC", [&](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200), (std::vector<int>{RowOf(d, 200, 3)}));  // the previous choice
    d.ClickRow(200, RowOf(d, 200, 10));
    // The answer has to be queued before the click, since the question is asked and answered
    // inside it.
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
    d.Click(600);
    ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
    // A result of 0 from rfind with start 0 means the text begins with this prefix; the group
    // names that follow are not compared.
    EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text.rfind("¿Quitar la unión?\n", 0), 0u);
    EXPECT_NE(platform::driver::ShownMessageBoxes()[0].text.find(" es un grupo unido a "), std::string::npos);
    EXPECT_GE(RowOf(d, 200, 10), 0);
    EXPECT_EQ(RowOf(d, 300, 10), -1);
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    d.Click(600);
    EXPECT_EQ(RowOf(d, 200, 10), -1);
    EXPECT_GE(RowOf(d, 300, 10), 0);
    d.Click(2);
  });
  // Leaving through button 2 returns -1, yet both links now read 255, the value for no union: the
  // Yes took effect at once and cancelling does not restore it.
  EXPECT_EQ(ui::DefineSubgroups(platform::kNoWindow, table_, {3}), -1);
  EXPECT_EQ(model::LinkedGroupOf(10), 255);
  EXPECT_EQ(model::LinkedGroupOf(11), 255);
}

}  // namespace
