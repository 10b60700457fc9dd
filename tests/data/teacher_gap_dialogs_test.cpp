// "Poner Máximos huecos...", "Poner Máx.clases+huecos..." and the mark
// change dialog, driven from the teachers' data window as the user does it.
#include <gtest/gtest.h>

#include <vector>

#include "data/bulk_commands.h"
#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data_fixture.h"
#include "model/model.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"

namespace datatest {
namespace {

using platform::driver::DialogDriver;

// Drives three dialogs of the teachers' window against small generated schools. A test builds a
// school, opens the window on LUI, queues a script with OnDialog and then sends the command or
// calls AskMarksToChange, which runs that script. Results are read back from the teacher
// conditions or from the return value. The script and the message box answer must be queued before
// the command, because the dialog is played while the command is still running.
constexpr int kClassesPlusGaps = 102;
constexpr int kGapCommand = 1190;
constexpr int kClassesCommand = 1174;

class TeacherGapDialogsTest : public DataWindowTest {
 protected:
  // The undo snapshots are reset after their buffers exist, so that the newest slot read by a test
  // comes from its own command.
  void SetUp() override {
    DataWindowTest::SetUp();
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    model::ResetUndoSnapshots();
    platform::driver::ClearDialogScripts();
  }

  // A school whose teacher LUI has `units` placed units; ANA is teacher 0.
  School SchoolWithUnits(int units) {
    auto s = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
    std::vector<fixtures::UnitSpec> specs;
    for (int i = 0; i < units; ++i) {
      // Units fill five days first and then the next period: unit 7 goes to day 2, period 1. This
      // gives 30 different places, so more than 30 units would start to share them.
      specs.emplace_back(model::MakePlacement(i % 5, i / 5 % 6), std::vector<fixtures::EntryWords>{{0, s.mat, s.lui, {s.g1}}});
    }
    fixtures::SetUnits(specs);
    for (int t : {s.ana, s.lui}) {
      // Both teachers start from the same known values, 40 and 9, so a test can tell a changed
      // teacher from an untouched one.
      model::SetTeacherCondition(t, kClassesPlusGaps, 40);
      model::SetTeacherCondition(t, kMaxGaps, 9);
    }
    return s;
  }

  // No teacher is selected here, so the command asks whether to go on with the current one. The
  // queued Yes lets it act on LUI.
  void OpenOnLui(const School& s) {
    ASSERT_TRUE(Open(model::kTeachers));
    data::SetCurrentElement(s.lui);
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});  // "No hay selección." ¿Continuar?
  }
};

// With the limit of units plus gaps at 30, 28 units leave room for 2 gaps, so the number 5 becomes
// 2, and 30 units leave none. With 3 units, -5 gives 0 and not 9 - 5 = 4, so this way does not add
// the number to the present value.
TEST_F(TeacherGapDialogsTest, TheNumberIsLimitedByUnitsPlusGaps) {
  struct Case {
    int units, number, expected;
  };
  for (const Case c : {Case{28, 5, 2}, Case{30, 5, 0}, Case{3, -5, 0}}) {
    SCOPED_TRACE(c.units);
    const School s = SchoolWithUnits(c.units);
    OpenOnLui(s);
    platform::driver::OnDialog("PideNumeroMxHu", [&](DialogDriver& d) {
      d.Click(503);
      d.Click(49);
      // Box 51 holds the limit of units plus gaps and accepts input only while option 50 is
      // chosen.
      EXPECT_FALSE(d.Enabled(51));
      d.Click(50);
      EXPECT_TRUE(d.Enabled(51));
      d.SetText(51, "30");
      d.SetText(812, "252");
      d.SetText(821, std::to_string(c.number));
      d.Click(1);
    });
    Command(kGapCommand);
    EXPECT_EQ(model::GetTeacherCondition(s.lui, kMaxGaps), c.expected);
    EXPECT_EQ(model::GetTeacherCondition(s.ana, kMaxGaps), 9) << "teacher 0 is never set";
    EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 16);
    Close();
  }
}

// Both boxes correct the text as soon as it is set. The applied -252 is stored as 0 in place of
// the starting 9, and the later cancel does not bring the 9 back.
TEST_F(TeacherGapDialogsTest, TypedNumbersStayWithinTheirRangesAndCancelChangesNothing) {
  const School s = SchoolWithUnits(2);
  OpenOnLui(s);
  platform::driver::OnDialog("PideNumeroMxHu", [](DialogDriver& d) {
    d.SetText(812, "300");
    EXPECT_EQ(d.Text(812), "252");
    d.SetText(821, "-400");
    EXPECT_EQ(d.Text(821), "-252");
    d.Click(503);
    d.Click(99);  // "Aplicar" sets the values and keeps the dialog open
    EXPECT_TRUE(d.IsOpen());
    d.Click(2);
  });
  Command(kGapCommand);
  EXPECT_EQ(model::GetTeacherCondition(s.lui, kMaxGaps), 0) << "applied before cancelling";
}

TEST_F(TeacherGapDialogsTest, ClassesPlusGapsByWay) {
  struct Case {
    int way;
    const char* number;
    const char* maximum;
    int expected;
  };
  // With 12 units and a present value of 40, the four ways give max(40, 12) = 40, 12 + 3 = 15,
  // min(20, 10) = 10, and 40 - 50 raised to 0.
  const Case cases[] = {
      {500, "0", "252", 40},   // the larger of the present value and the units
      {501, "3", "252", 15},   // units plus the number
      {502, "20", "10", 10},   // the number, limited by the maximum
      {503, "-50", "252", 0},  // the present value lowered, not below 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    const School s = SchoolWithUnits(12);
    OpenOnLui(s);
    platform::driver::OnDialog("PideNumeroMxClHu", [&](DialogDriver& d) {
      EXPECT_TRUE(d.Checked(500));
      d.Click(c.way);
      d.SetText(811, c.number);
      d.SetText(41, c.maximum);
      d.Click(1);
    });
    Command(kClassesCommand);
    EXPECT_EQ(model::GetTeacherCondition(s.lui, kClassesPlusGaps), c.expected);
    EXPECT_EQ(model::GetTeacherCondition(s.ana, kClassesPlusGaps), 40);
    Close();
  }
}

// The answer is a sum of marks: box 107 alone gives 2, 106 and 107 together give 3, and cancelling
// gives -1. Enter must not get past the disabled accept button while both boxes are empty. The
// command number passed in selects the wording of the question.
TEST_F(TeacherGapDialogsTest, MarkChangeNeedsOneBoxTicked) {
  fixtures::NewSmallSchool("LEN", "Lengua");
  ASSERT_TRUE(Open(model::kTeachers));
  platform::driver::OnDialog("CambiarNA", [](DialogDriver& d) {
    EXPECT_NE(d.Text(99).find("colindantes"), std::string::npos);
    EXPECT_FALSE(d.Enabled(1));
    d.PressKey(platform::key::kEnter);
    EXPECT_TRUE(d.IsOpen());
    d.Click(107);
    EXPECT_TRUE(d.Enabled(1));
    d.Click(1);
  });
  EXPECT_EQ(data::AskMarksToChange(window_, 1191), 2);
  platform::driver::OnDialog("CambiarNA", [](DialogDriver& d) {
    EXPECT_NE(d.Text(99).find("salvo"), std::string::npos);
    d.Click(106);
    d.Click(107);
    d.Click(1);
  });
  EXPECT_EQ(data::AskMarksToChange(window_, 1297), 3);
  platform::driver::OnDialog("CambiarNA", [](DialogDriver& d) { d.Click(2); });
  EXPECT_EQ(data::AskMarksToChange(window_, 1191), -1);
}

}  // namespace
}  // namespace datatest
