// "ElijaReuPref" reviewed as the user does before the trial: the meeting
// subjects listed, marks put on the grid, and "Cancelar" keeping them while
// the listed subjects become selection 0.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/lists/meeting_entries.h"
#include "model/model.h"
#include "platform/resources.h"
#include "platform/testing/dialog_script.h"
#include "platform/window.h"
#include "setup/meeting_preferences_dialog.h"
#include "setup/meeting_warnings.h"
#include "tests/fixtures/school_builder.h"

using platform::driver::DialogDriver;

namespace {

void OnDialog(std::string_view name, std::function<void(DialogDriver&)> script) {
  platform::driver::OnDialog(name, [script](DialogDriver& d) {
    platform::ActivateWindow(d.Handle());
    script(d);
  });
}

int Mark(int subject, int day, int period) {
  return model::GetGridMark(model::AvailabilityGrid(model::SubjectRecord(subject)), day, period);
}
bool SelectionZero(int subject) { return (model::SubjectRecord(subject)[168] & 1) != 0; }

class MeetingPreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::LoadResources(), "");
    const auto [maths, music, groupA, groupB, room, ana, luis] = fixtures::NewSmallSchool("MUS", "Música");
    maths_ = maths;
    room_ = room;
    ana_ = ana;
    groupA_ = groupA;
    meetingA_ = fixtures::AddElement(model::kSubjects, "REU1", "Reunión de ciclo");
    meetingB_ = fixtures::AddElement(model::kSubjects, "REU2", "Reunión de nivel");
    for (int s : {meetingA_, meetingB_}) model::SubjectRecord(s)[145] |= 0x04;
    (void)music;
    (void)groupB;
    // A meeting of two teachers not fixed, a class of maths, and a fixed meeting.
    fixtures::SetUnits({fixtures::UnitSpec(model::kNotPlaced, {{room, meetingA_, ana, {}}, {room, meetingB_, luis, {}}}),
                        fixtures::UnitSpec(model::kNotPlaced, {{room, maths, ana, {groupA}}})});
    model::SetElementMarkBit(0, maths_, model::kSubjects, 1);
    platform::driver::ClearDialogScripts();
  }
  void TearDown() override {
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
  }
  int maths_ = 0, meetingA_ = 0, meetingB_ = 0, room_ = 0, ana_ = 0, groupA_ = 0;
};

TEST_F(MeetingPreferencesTest, CountingMarksOnlyTheSubjectsOfAMeeting) {
  std::fill_n(model::ElementMarkArray(), model::ElementCountOfKind(model::kSubjects), std::uint8_t{0});
  EXPECT_EQ(model::CountMeetingEntries(2, model::kMarkMeetingSubjects), 0);
  EXPECT_EQ(model::ElementMarkArray()[maths_], 0);
  EXPECT_EQ(model::CountMeetingEntries(1, model::kMarkMeetingSubjects), 2);
  EXPECT_EQ(model::ElementMarkArray()[meetingA_], 2);
  EXPECT_EQ(model::ElementMarkArray()[meetingB_], 2);
  // Both meeting entries have a teacher.
  EXPECT_EQ(model::CountMeetingEntries(1, model::kMarkMeetingsWithoutTeacher), 0);
}

TEST_F(MeetingPreferencesTest, CancelKeepsTheMarksAndStoresTheListedSubjectsAsSelectionZero) {
  OnDialog("ElijaReuPref", [](DialogDriver& d) {
    EXPECT_EQ(d.Rows(100).size(), 2u);
    EXPECT_EQ(d.Rows(200), std::vector<std::string>{"1"});  // the units with the first subject
    d.Focus(621);
    d.PressKey('N');
    d.PressKey(platform::key::kRight);
    d.PressKey('N');
    d.Click(2);
  });
  EXPECT_EQ(setup::RunMeetingPreferences(0), 0);
  EXPECT_EQ(Mark(meetingA_, 0, 0), 3);
  EXPECT_EQ(Mark(meetingA_, 1, 0), 3);
  EXPECT_TRUE(SelectionZero(meetingA_));
  EXPECT_TRUE(SelectionZero(meetingB_));
  EXPECT_FALSE(SelectionZero(maths_));
}

TEST_F(MeetingPreferencesTest, FillButtonsPutOrClearAndEnterInTheGridToggles) {
  OnDialog("ElijaReuPref", [](DialogDriver& d) {
    d.Click(600);  // "Todas" with "Poner N"
    d.Click(306);
    d.Click(603);  // "Fila" with "Quitar N": the first period cleared again
    d.Focus(621);
    d.PressKey(platform::key::kDown);
    d.PressKey(platform::key::kEnter);  // "N" at the second period becomes blank
    d.Focus(1);
    d.Click(1);
  });
  EXPECT_EQ(setup::RunMeetingPreferences(0), 1);
  EXPECT_EQ(Mark(meetingA_, 2, 0), 0);
  EXPECT_EQ(Mark(meetingA_, 0, 1), 0);
  EXPECT_EQ(Mark(meetingA_, 1, 1), 3);
  EXPECT_EQ(Mark(meetingA_, 4, 5), 3);
  EXPECT_EQ(Mark(meetingB_, 4, 5), 0);
}

TEST_F(MeetingPreferencesTest, MeetingsWithoutTeacherMarkTheirSubjects) {
  EXPECT_EQ(setup::FindMeetingsWithoutTeacher(), 0);
  // The second meeting entry loses its teacher.
  fixtures::SetUnits({fixtures::UnitSpec(model::kNotPlaced, {{room_, meetingA_, ana_, {}}, {room_, meetingB_, 0, {}}}),
                      fixtures::UnitSpec(model::kNotPlaced, {{room_, maths_, ana_, {groupA_}}})});
  EXPECT_EQ(setup::FindMeetingsWithoutTeacher(), 1);
  EXPECT_EQ(model::ElementMarkArray()[meetingA_], 0);
  EXPECT_EQ(model::ElementMarkArray()[meetingB_], 2);
  EXPECT_EQ(model::ElementMarkArray()[maths_], 0);
}

}  // namespace
