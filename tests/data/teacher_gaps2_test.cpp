// "MxHu2..." of the teachers' data window: the second maximum of gaps, its
// session flag and respect, and their offer to the selected teachers.
#include <gtest/gtest.h>

#include "data/data.h"
#include "data/teacher_gaps2.h"
#include "data_fixture.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/window.h"

namespace datatest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Runs the dialog in two ways: directly for teacher 1 without a selection, and through the menu
// command with all teachers selected. The results are read from the stored data: the maximum in
// record byte 205, the session flag in bit 0 of byte 145, and the respect in a parameter word.
constexpr int kGaps2Command = 2472;

class TeacherGaps2Test : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    platform::driver::ClearDialogScripts();
  }
  // A dialog that opened without a script fails the test here, before the scripts are cleared.
  void TearDown() override {
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
    DataWindowTest::TearDown();
  }
};

TEST_F(TeacherGaps2Test, ATypedValueIsClampedAndNothingChangedMarksNothing) {
  ASSERT_TRUE(Open(model::kTeachers));
  data::SetCurrentElement(1);
  model::TeacherRecord(1)[205] = 252;
  // Zeroed after the preparation, so that a nonzero value later can come only from the dialog.
  model::Model().modifiedFlags = 0;
  OnDialog("PideMxHu2", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(31), "252");
    EXPECT_FALSE(d.Enabled(500));
    EXPECT_FALSE(d.Enabled(501));
    d.Click(110);
  });
  EXPECT_EQ(data::RunPideMxHu2(platform::kNoWindow, 1), 0);
  EXPECT_EQ(model::Model().modifiedFlags, 0);

  OnDialog("PideMxHu2", [](DialogDriver& d) {
    // The window has to be active for the focus to move. The limit is checked once the focus has
    // left box 31 and the pending messages have run: 300 becomes 252.
    platform::ActivateWindow(d.Handle());
    d.SetText(31, "300");
    d.Focus(31);
    d.Focus(401);
    platform::DispatchPending();
    EXPECT_EQ(d.Text(31), "252");
    d.SetText(31, "4");
    EXPECT_FALSE(d.Checked(501));  // no selection to give it to
    d.Click(401);
    d.ChooseComboRow(2089, 3);
    d.Click(110);
  });
  EXPECT_EQ(data::RunPideMxHu2(platform::kNoWindow, 1), 0);
  EXPECT_EQ(data::GetTeacherMaxGaps2(1), 4);
  EXPECT_EQ(model::TeacherRecord(1)[145] & 1, 1);
  EXPECT_EQ(model::ParameterWord(2 * 89), 3);
  EXPECT_NE(model::Model().modifiedFlags, 0);
}

TEST_F(TeacherGaps2Test, TheCommandGivesTheTickedValueToTheSelectedTeachers) {
  ASSERT_TRUE(Open(model::kTeachers));
  Command(1247);  // "Seleccionar todos"
  data::SetCurrentElement(1);
  OnDialog("PideMxHu2", [](DialogDriver& d) {
    EXPECT_TRUE(d.Enabled(501));
    d.SetText(31, "6");
    // Typing a value ticks its offer by itself when teachers are selected. The flag's offer is
    // switched by the click on 500, after which teacher 2 keeps a clear bit.
    EXPECT_TRUE(d.Checked(501));
    d.Click(401);
    d.Click(500);  // the session flag stays with this teacher
    d.Click(110);
  });
  Command(kGaps2Command);
  EXPECT_EQ(data::GetTeacherMaxGaps2(2), 6);
  EXPECT_EQ(data::GetTeacherMaxGaps2(3), 6);
  EXPECT_EQ(model::TeacherRecord(1)[145] & 1, 1);
  EXPECT_EQ(model::TeacherRecord(2)[145] & 1, 0);
}

}  // namespace
}  // namespace datatest
