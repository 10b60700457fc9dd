// The tutor dialogs of a teacher and of a group, driven as the user would.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "editors_fixture.h"
#include "editors/editor_state.h"
#include "editors/tutor_dialogs.h"
#include "model/model.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/recording_canvas.h"

namespace editorstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Drives the two tutor dialogs and checks the returned code, the stored co-tutorships and the
// editors' marks. The teacher's dialog returns a group number, 254 for none or 255 for "Sí"
// without a group, and writes the co-tutored groups itself into three slots holding group + 1,
// with 0 for empty. The group's dialog must be preceded by PrepareGroupTutorChoice, which fills
// the shared tutorMarks that the dialog then reads and updates.
class TutorDialogTest : public EditorsTest {
 protected:
  void SetUp() override {
    EditorsTest::SetUp();
    // The editors' state outlives a single test, so marks left by an earlier one would otherwise
    // show up as chosen tutors.
    editors::Editors() = editors::EditorState();
  }
  static int GroupRow(int group) { return model::OrderPositionOf(model::kGroups, group); }
  static int TeacherRow(int teacher) { return model::OrderPositionOf(model::kTeachers, teacher); }
  static void SetCoTutors(int teacher, std::vector<int> groupsPlusOne) {
    // Padding with 0 empties the slots not given, so {5, 10} is stored as 5, 10, 0 and nothing
    // from before remains.
    groupsPlusOne.resize(3, 0);
    for (int slot = 0; slot < 3; ++slot) model::SetTeacherCoTutorPlusOne(model::TeacherRecord(teacher), slot, groupsPlusOne[slot]);
  }
  static std::vector<int> CoTutors(int teacher) {
    std::vector<int> slots;
    for (int slot = 0; slot < 3; ++slot) slots.push_back(model::TeacherCoTutorPlusOne(model::TeacherRecord(teacher), slot));
    return slots;
  }
};

TEST_F(TutorDialogTest, TheTeachersPrincipalTutorshipIsOneGroupOrNone) {
  struct Case {
    int initial;
    std::vector<int> clicks;  // rows of list 200, in order
    int radio;                // 0: leave, 600 "No", 601 "Sí"
    int expected;
  };
  const Case cases[] = {
      {254, {}, 601, 255},                              // "Sí" with no row
      {3, {}, 600, 254},                                // "No" whatever was chosen
      {3, {GroupRow(5)}, 0, 5},                         // a second row drops the first
      {254, {GroupRow(2), GroupRow(7)}, 601, 7},
  };
  for (const Case& c : cases) {
    OnDialog("ElijaTutorPr", [&](DialogDriver& d) {
      // "Sí" comes before the row clicks because a case starting at 254 opens without a group, and
      // "No" comes after them to show that it overrides the row already chosen.
      if (c.radio == 601) d.Click(601);
      for (int row : c.clicks) d.ClickRow(200, row);
      if (c.radio == 600) d.Click(600);
      if (!c.clicks.empty() && c.radio != 600) {
        EXPECT_EQ(d.SelectedRows(200), std::vector<int>{c.clicks.back()});
      }
      d.Click(110);
    });
    EXPECT_EQ(editors::RunElijaTutorPr(platform::kNoWindow, 2, c.initial), c.expected) << c.initial;
  }
}

TEST_F(TutorDialogTest, CoTutorGroupsAreStoredInListOrderOnlyWhenChanged) {
  SetCoTutors(2, {5, 10});
  // Cleared after the setup, so any flag found later was set by the dialog.
  model::Model().modifiedFlags = 0;
  OnDialog("ElijaTutorPr", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(201), (std::vector<int>{GroupRow(4), GroupRow(9)}));
    d.Click(110);
  });
  editors::RunElijaTutorPr(platform::kNoWindow, 2, 254);
  EXPECT_EQ(CoTutors(2), (std::vector<int>{5, 10, 0}));
  EXPECT_EQ(model::Model().modifiedFlags, 0);

  // The slots start in the reverse of list order. Group 4 (stored as 5) is dropped, 9 stays and 11
  // is added, so the slots become 10, 12, 0.
  SetCoTutors(2, {10, 5, 0});
  OnDialog("ElijaTutorPr", [](DialogDriver& d) {
    d.ClickRow(201, GroupRow(4));   // un-chosen
    d.ClickRow(201, GroupRow(11));  // chosen
    d.Click(110);
  });
  editors::RunElijaTutorPr(platform::kNoWindow, 2, 254);
  EXPECT_EQ(CoTutors(2), (std::vector<int>{10, 12, 0}));
  EXPECT_NE(model::Model().modifiedFlags & model::kDataEditFlags, 0);
}

TEST_F(TutorDialogTest, TheGroupsDialogMarksTheChosenTutorsAndNeverKeepsTeacherOne) {
  const int group = 3;
  model::SetTutorGroup(4, group);
  // The 2 returned here is what RunElijaTutorGr takes below as its starting choice.
  ASSERT_EQ(editors::PrepareGroupTutorChoice(group), 2);
  EXPECT_EQ(editors::Editors().tutorMarks[4], 1);
  OnDialog("ElijaTutorGr", [&](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{TeacherRow(4)});
    d.ClickRow(200, TeacherRow(0));  // "Sin profesor"
    // Clicking the row of teacher 0 neither selects it nor drops the tutor chosen before.
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{TeacherRow(4)});
    d.ClickRow(201, TeacherRow(6));
    d.Click(110);
  });
  const int result = editors::RunElijaTutorGr(platform::kNoWindow, group, 2);
  EXPECT_EQ(result, 1);  // "Sí", the principal tutors unchanged
  // The mark was 1 before the dialog; confirming keeps that bit and adds bit 1, giving 3.
  EXPECT_EQ(editors::Editors().tutorMarks[4], 3);
  EXPECT_GE(model::CoTutorSlotOf(6, group), 0);
}

TEST_F(TutorDialogTest, AFourthCoTutorshipIsRefused) {
  // All three slots are taken, by groups 0, 1 and 2, so group 8 would need a fourth. The refusal
  // comes at the click, leaving the row unchosen, and not on confirming.
  SetCoTutors(5, {1, 2, 3});
  editors::PrepareGroupTutorChoice(8);
  OnDialog("ElijaTutorGr", [&](DialogDriver& d) {
    d.ClickRow(201, TeacherRow(5));
    EXPECT_TRUE(d.SelectedRows(201).empty());
    d.Click(2);
  });
  platform::driver::ClearShownMessageBoxes();
  EXPECT_EQ(editors::RunElijaTutorGr(platform::kNoWindow, 8, 0), -1);
  EXPECT_EQ(LastMessageText(), "El profesor tiene ya 3 tutorías secundarias");
  EXPECT_EQ(CoTutors(5), (std::vector<int>{1, 2, 3}));
}

TEST_F(TutorDialogTest, SinProfesorIsDrawnGreyedInTheGroupsLists) {
  // Gives teacher 0 a text to draw; the five characters are copied without a terminator.
  std::copy_n("S.PR.", 5, model::TeacherRecord(0));
  editors::PrepareGroupTutorChoice(3);
  std::vector<platform::ColourRef> colours;
  OnDialog("ElijaTutorGr", [&](DialogDriver& d) {
    for (int list : {200, 201}) {
      for (int teacher : {0, 4}) {
        // A new canvas for each row, so the first recorded text belongs to the row just drawn.
        platform::driver::RecordingCanvas canvas(400, 30);
        platform::DrawItemInfo item;
        item.controlId = list;
        item.control = platform::DialogItem(d.Handle(), list);
        item.item = TeacherRow(teacher);
        item.action = platform::itemaction::kDrawEntire;
        item.rect = {0, 0, 400, 20};
        item.canvas = &canvas.canvas();
        platform::Message m;
        m.id = platform::Msg::DrawItem;
        m.drawItem = &item;
        // The draw request goes to the dialog and not to the list, since the owner of an
        // owner-drawn control paints its rows.
        platform::SendMsg(d.Handle(), m);
        ASSERT_FALSE(canvas.Texts().empty());
        colours.push_back(canvas.Texts().front().textColour);
      }
    }
    d.Click(2);
  });
  editors::RunElijaTutorGr(platform::kNoWindow, 3, 1);  // "Sí": list 200 enabled
  const platform::ColourRef grey = platform::SystemColour(platform::SysColour::GreyText);
  // Colours were collected list by list, teacher 0 before teacher 4, hence grey and normal text
  // alternating for lists 200 and 201.
  EXPECT_EQ(colours, (std::vector<platform::ColourRef>{grey, platform::SystemColour(platform::SysColour::WindowText), grey,
                                                       platform::SystemColour(platform::SysColour::WindowText)}));
}

}  // namespace
}  // namespace editorstest
