// "Valores de los grupos" from the groups' data window: values typed over
// their cells and offered to the selection, the level sums, and the buttons
// that act on the selected groups.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editors/room_conditions.h"
#include "editors_fixture.h"
#include "model/fields/subgroups.h"
#include "model/lists/group_shares.h"
#include "model/model.h"
#include "model/records/group_value.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"

namespace editorstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Runs the group values dialog under scripted clicks and keys and compares its labels and the
// group records with the expected results. Run registers a script and then sends the command that
// opens the dialog, so a script works while the dialog is open and the checks after Run see what
// it left in the model. Answers to message boxes are queued before Run, because the questions come
// up while the script is pressing keys or buttons. List rows follow the display order, so group
// numbers go through Row first.
constexpr int kGroupValues = 2658;
// A mask for byte 145 of a group record. It is expected to be set once a value was typed or put by
// button 900, and clear after a refused question.
constexpr int kValueSetBit = 0x40;

class GroupValuesTest : public EditorsTest {
 protected:
  void SetUp() override {
    EditorsTest::SetUp();
    ASSERT_TRUE(Open(model::kGroups));
  }
  // The dialog active, as it is on the screen, so that the focus moves
  // into the value edit and back.
  void Run(std::function<void(DialogDriver&)> script) {
    OnDialog("PONVALORYSUBGRUPOS", [script](DialogDriver& d) {
      platform::ActivateWindow(d.Handle());
      // Delivers the messages of the activation before the script sends its own input.
      platform::DispatchPending();
      script(d);
    });
    Command(kGroupValues);
  }
};

int Row(int group) { return model::OrderPositionOf(model::kGroups, group); }
std::string Shown(int group) { return editors::FormatGroupValue(model::GroupValue(group)); }
bool ValueSet(int group) { return (model::GroupRecord(group)[145] & kValueSetBit) != 0; }
// A click on the group's code (the values right of it only move the caret).
void ClickCode(DialogDriver& d, int group, bool ctrl = false) {
  const platform::WindowHandle list = platform::DialogItem(d.Handle(), 200);
  platform::SetListCaret(list, Row(group));  // scrolled into view
  // Read after the caret was moved, because scrolling changes where the row lies. The click goes 2
  // pixels inside the left edge, halfway down: a row from 40 to 56 is hit at 48.
  const platform::Rect cell = platform::ListItemRect(list, Row(group));
  platform::driver::Click(list, {cell.left + 2, (cell.top + cell.bottom) / 2}, platform::driver::Button::Left,
                          ctrl ? platform::mod::kControl : 0);
}
// Each group names the next and the last names the first: {1, 2, 3} stores 1 to 2, 2 to 3 and 3 to
// 1. A single group would name itself.
void Ring(std::vector<int> ring) {
  for (std::size_t i = 0; i < ring.size(); ++i) {
    model::SetGroupComplementaryNext(model::GroupRecord(ring[i]), ring[(i + 1) % ring.size()]);
  }
}

TEST_F(GroupValuesTest, TypedValueIsReadAsAFractionAndOfferedToTheSelection) {
  struct Case {
    std::string typed;
    std::string stored;
  };
  // A divisor of 0 or none counts as 1; nothing typed changes nothing.
  const std::vector<Case> cases = {{"1/3", ".333"}, {"2/0", "2.000"}, {"3/", "3.000"}, {"-1/2", "-.500"}};
  for (const Case& c : cases) {
    Run([&](DialogDriver& d) {
      d.DoubleClickRow(200, Row(1));
      ASSERT_TRUE(d.Shown(1000));
      // The edit starts with the bare divider, even in the later cases where group 1 already has a
      // value.
      EXPECT_EQ(d.Text(1000), "/");
      d.SetText(1000, c.typed);
      d.PressKey(platform::key::kEnter);
      EXPECT_FALSE(d.Shown(1000));
      d.Click(2);
    });
    EXPECT_EQ(Shown(1), c.stored) << c.typed;
    EXPECT_TRUE(ValueSet(1));
  }
  // A value other than 0 shows that the bare divider leaves the group alone and does not store 0.
  model::SetGroupValue(2, 0.75f);
  Run([](DialogDriver& d) {
    d.DoubleClickRow(200, Row(2));
    d.PressKey(platform::key::kEnter);  // only the "/" it was given
    d.Click(2);
  });
  EXPECT_EQ(Shown(2), ".750");

  // Three groups selected: the caret group's value, then the question.
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Run([](DialogDriver& d) {
    ReleaseModifiers(d);
    ClickCode(d, 3);
    ClickCode(d, 4, true);
    ClickCode(d, 5, true);
    d.DoubleClickRow(200, Row(5));
    d.SetText(1000, "1/4");
    d.PressKey(platform::key::kEnter);
    d.Click(2);
  });
  // The value was typed over group 5; 3 and 4 get 1/4 = .250 through the Yes queued above.
  for (int g : {3, 4, 5}) {
    EXPECT_EQ(Shown(g), ".250") << g;
    EXPECT_TRUE(ValueSet(g)) << g;
  }
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_NE(platform::driver::ShownMessageBoxes()[0].text.find("mismo valor"), std::string::npos);
}

TEST_F(GroupValuesTest, ButtonsNeedASelectionAndTheCaretShowsItsRingAndLevelSums) {
  Ring({1, 2, 3});
  Run([](DialogDriver& d) {
    ReleaseModifiers(d);
    for (int id : {899, 900, 901}) EXPECT_FALSE(d.Enabled(id)) << id;
    ClickCode(d, 2);
    for (int id : {899, 900, 901}) EXPECT_TRUE(d.Enabled(id)) << id;
    EXPECT_EQ(d.Text(102), "TS:1");
    // Rows count from 0 and the label from 1: row 4 of 30 groups reads 5/30.
    EXPECT_EQ(d.Text(100), std::to_string(Row(2) + 1) + "/" +
                               std::to_string(model::ElementCountOfKind(model::kGroups)));
    // 3 follows 2 in the ring, padded to four places before the colon.
    EXPECT_EQ(d.Text(105).substr(0, 5), "   3:");
    EXPECT_EQ(d.Text(107).rfind("Suma valor nivel ", 0), 0u);
    EXPECT_NE(d.Text(107).find(" - "), std::string::npos);
    d.Click(2);
  });
}

TEST_F(GroupValuesTest, LevelSumsAddTheGroupsOfTheCaretGroupsLevel) {
  const int level = model::GetGroupLevel(1);
  float current = 0;
  float calculated = 0;
  model::PrepareCalculatedGroupValues();
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups); ++g) {
    if (model::GetGroupLevel(g) != level) continue;
    current += model::GroupValue(g);
    calculated += model::CalculatedGroupValues()[static_cast<std::size_t>(g)];
  }
  Run([&](DialogDriver& d) {
    ClickCode(d, 1);
    const std::string text = d.Text(107);
    // The current sum comes first: sums of 2.5 and 3 are expected as :2.500 - 3.000.
    EXPECT_NE(text.find(":" + editors::FormatGroupValue(current) + " - " + editors::FormatGroupValue(calculated)),
              std::string::npos)
        << text;
    d.Click(2);
  });
}

TEST_F(GroupValuesTest, ButtonsActOnEachSelectedGroupAfterTheirQuestion) {
  Ring({1, 2, 3});
  model::SetGroupValue(6, 0.125f);  // differs from what is calculated
  // Queues one answer, selects the groups and presses the button. The first group is clicked
  // without Ctrl, which starts a new selection, so the list of groups must not be empty.
  auto selectAndPress = [this](std::vector<int> groups, int button, int answer) {
    platform::driver::ScriptMessageBoxAnswers({answer});
    Run([groups, button](DialogDriver& d) {
      ReleaseModifiers(d);
      ClickCode(d, groups[0]);
      for (std::size_t i = 1; i < groups.size(); ++i) ClickCode(d, groups[i], true);
      d.Click(button);
      d.Click(2);
    });
  };
  selectAndPress({1, 4}, 900, platform::kAnswerNo);
  EXPECT_FALSE(ValueSet(1));
  selectAndPress({1, 4}, 900, platform::kAnswerYes);
  // Group 1 shares a ring of three: 1 / 3 = .333.
  EXPECT_EQ(Shown(1), ".333");
  EXPECT_EQ(Shown(4), "1.000");  // alone in its ring
  EXPECT_TRUE(ValueSet(4));
  // 2 is in the ring of 1 but was not selected.
  EXPECT_FALSE(ValueSet(2));

  selectAndPress({6}, 901, platform::kAnswerYes);
  EXPECT_EQ(model::GroupValue(6), model::CalculatedGroupValues()[6]);
  EXPECT_NE(model::GroupValue(6), 0.125f);

  selectAndPress({1}, 899, platform::kAnswerYes);
  const model::Record r = model::GroupRecord(1);
  EXPECT_EQ(model::CountGroupSubgroups(1), 2);
  // The other ring members, 2 and 3, became subgroups, stored as number plus one in either order.
  EXPECT_TRUE((r[156] == 3 && r[157] == 4) || (r[156] == 4 && r[157] == 3));
}

TEST_F(GroupValuesTest, AClickOnTheValuesMovesOnlyTheCaret) {
  Run([](DialogDriver& d) {
    ReleaseModifiers(d);
    ClickCode(d, 1);
    ClickCode(d, 2, true);
    const platform::WindowHandle list = platform::DialogItem(d.Handle(), 200);
    const platform::Rect cell = platform::ListItemRect(list, Row(4));
    // 4 pixels inside the right edge, over the values.
    platform::driver::Click(list, {cell.right - 4, (cell.top + cell.bottom) / 2});
    EXPECT_EQ(d.SelectedRows(200), (std::vector<int>{Row(1), Row(2)}));
    EXPECT_EQ(d.Text(100).substr(0, d.Text(100).find('/')), std::to_string(Row(4) + 1));
    d.Click(2);
  });
}

}  // namespace
}  // namespace editorstest
