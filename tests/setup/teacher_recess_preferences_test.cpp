// "Compruebe preferencias de profesores en recreos": the teachers whose
// recess is left blank between marked periods are listed, their marks are
// changed on the spot, and "Cancelar" keeps the changes while the listed
// teachers become selection 0.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "model/model.h"
#include "platform/resources.h"
#include "platform/testing/dialog_script.h"
#include "platform/window.h"
#include "setup/meeting_preferences_dialog.h"
#include "setup/teacher_recess_marks.h"
#include "tests/fixtures/school_builder.h"

using platform::driver::DialogDriver;

namespace {

constexpr int kRecess = 2;
constexpr int kQuestion = 1;
constexpr int kExclamation = 2;
constexpr int kNo = 3;

std::uint8_t* Marks(int teacher) { return model::AvailabilityGrid(model::TeacherRecord(teacher)); }
int TeacherMark(int teacher, int day, int period) { return model::GetGridMark(Marks(teacher), day, period); }
bool TeacherSelectionZero(int teacher) { return (model::TeacherRecord(teacher)[168] & 1) != 0; }

// Five days of six periods, the third a recess. Ana has a "?" before it and
// an "N" after it on Monday; Luis only a "?" before it on Tuesday.
class TeacherRecessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::LoadResources(), "");
    const auto [maths, music, groupA, groupB, room, ana, luis] = fixtures::NewSmallSchool("MUS", "Música");
    (void)maths, (void)music, (void)groupA, (void)groupB, (void)room;
    ana_ = ana;
    luis_ = luis;
    model::Parameters()[model::kPeriodLabel2Offset + kRecess] = '-';
    model::SetGridMark(Marks(ana_), 0, kRecess - 1, kQuestion);
    model::SetGridMark(Marks(ana_), 0, kRecess + 1, kNo);
    model::SetGridMark(Marks(luis_), 1, kRecess - 1, kQuestion);
    platform::driver::ClearDialogScripts();
  }
  void TearDown() override {
    model::Parameters()[model::kPeriodLabel2Offset + kRecess] = ' ';
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
  }
  int ana_ = 0, luis_ = 0;
};

TEST_F(TeacherRecessTest, OnlyABlankRecessBetweenMarkedPeriodsMarksTheTeacher) {
  EXPECT_EQ(setup::MarkTeachersWithOpenRecesses(), 1);
  EXPECT_EQ(model::ElementMarkArray()[ana_], 2);
  EXPECT_EQ(model::ElementMarkArray()[luis_], 0);
  // A mark in the recess itself closes it.
  model::SetGridMark(Marks(ana_), 0, kRecess, kQuestion);
  EXPECT_EQ(setup::MarkTeachersWithOpenRecesses(), 0);
  EXPECT_EQ(model::ElementMarkArray()[ana_], 0);
}

TEST_F(TeacherRecessTest, KeysSetMarksEnterCyclesThemAndCancelStoresTheTeachersAsSelectionZero) {
  model::SetElementMarkBit(0, luis_, model::kTeachers, 1);
  ASSERT_EQ(setup::MarkTeachersWithOpenRecesses(), 1);
  platform::driver::OnDialog("ElijaProfRec", [](DialogDriver& d) {
    platform::ActivateWindow(d.Handle());
    EXPECT_EQ(d.Rows(100).size(), 1u);
    d.Focus(621);
    d.PressKey('I');
    d.PressKey(platform::key::kRight);
    d.PressKey('A');
    d.PressKey(platform::key::kRight);
    d.PressKey(platform::key::kEnter);  // blank -> "?"
    d.PressKey(platform::key::kEnter);  // "?" -> "!"
    d.Click(2);
  });
  EXPECT_EQ(setup::RunTeacherRecessPreferences(), -1);
  EXPECT_EQ(TeacherMark(ana_, 0, 0), kQuestion);
  EXPECT_EQ(TeacherMark(ana_, 1, 0), kExclamation);
  EXPECT_EQ(TeacherMark(ana_, 2, 0), kExclamation);
  EXPECT_TRUE(TeacherSelectionZero(ana_));
  EXPECT_FALSE(TeacherSelectionZero(luis_));
}

}  // namespace
