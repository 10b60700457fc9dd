// "ElijaReuPref" reviewed as the user does before the trial: the meeting
// subjects listed, marks put on the grid, and "Cancelar" keeping them while
// the listed subjects become selection 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/lists/meeting_entries.h"
#include "model/model.h"
#include "platform/resources.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/painted_texts.h"
#include "platform/testing/recording_canvas.h"
#include "platform/window.h"
#include "setup/meeting_preferences_dialog.h"
#include "setup/meeting_warnings.h"
#include "setup/partial_preferences.h"
#include "setup/trial_report_rows.h"
#include "tests/fixtures/school_builder.h"
#include "tests/setup/conditions_fixture.h"
#include "ui/cell_grid.h"

using platform::driver::DialogDriver;

namespace {

using conditions_test::OnDialog;

int SubjectMark(int subject, int day, int period) {
  return model::GetGridMark(model::AvailabilityGrid(model::SubjectRecord(subject)), day, period);
}
bool SubjectSelectionZero(int subject) { return (model::SubjectRecord(subject)[168] & 1) != 0; }

class MeetingPreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::LoadResources(), "");
    const auto [maths, music, groupA, groupB, room, ana, luis] = fixtures::NewSmallSchool("MUS", "Música");
    maths_ = maths;
    music_ = music;
    room_ = room;
    ana_ = ana;
    groupA_ = groupA;
    meetingA_ = fixtures::AddElement(model::kSubjects, "REU1", "Reunión de ciclo");
    meetingB_ = fixtures::AddElement(model::kSubjects, "REU2", "Reunión de nivel");
    for (int s : {meetingA_, meetingB_}) model::SubjectRecord(s)[145] |= 0x04;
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
  int maths_ = 0, music_ = 0, meetingA_ = 0, meetingB_ = 0, room_ = 0, ana_ = 0, groupA_ = 0;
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
  EXPECT_EQ(SubjectMark(meetingA_, 0, 0), 3);
  EXPECT_EQ(SubjectMark(meetingA_, 1, 0), 3);
  EXPECT_TRUE(SubjectSelectionZero(meetingA_));
  EXPECT_TRUE(SubjectSelectionZero(meetingB_));
  EXPECT_FALSE(SubjectSelectionZero(maths_));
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
  EXPECT_EQ(SubjectMark(meetingA_, 2, 0), 0);
  EXPECT_EQ(SubjectMark(meetingA_, 0, 1), 0);
  EXPECT_EQ(SubjectMark(meetingA_, 1, 1), 3);
  EXPECT_EQ(SubjectMark(meetingA_, 4, 5), 3);
  EXPECT_EQ(SubjectMark(meetingB_, 4, 5), 0);
}

// On the screen, the week's periods stand below its header as tall as the
// list, and a mark of the last period stands in that period's row of the
// grid, above the days' numbers under it.
TEST_F(MeetingPreferencesTest, TheGridShowsEachMarkInItsPeriodsRow) {
  OnDialog("ElijaReuPref", [](DialogDriver& d) {
    d.Focus(621);
    for (int period = 0; period < model::PeriodsPerDay(); ++period) d.PressKey(platform::key::kDown);
    d.PressKey('N');  // the last period of the first day
    const std::vector<platform::driver::PaintedText> texts =
        platform::driver::RenderedTexts(platform::DialogItem(d.Handle(), 621));
    d.Focus(1);
    d.Click(1);
    const auto mark = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "N"; });
    ASSERT_NE(mark, texts.end()) << "the week shows its mark";
    // The lowest text of the mark's column: the number of the first day.
    const platform::driver::PaintedText* lowest = &*mark;
    for (const auto& t : texts) {
      const int x = (t.box.left + t.box.right) / 2;
      if (x > mark->box.left && x < mark->box.right && t.box.top > lowest->box.top) lowest = &t;
    }
    EXPECT_EQ(lowest->text, "1");
    EXPECT_LE(mark->box.bottom, lowest->box.top);
  });
  EXPECT_EQ(setup::RunMeetingPreferences(0), 1);
  EXPECT_EQ(SubjectMark(meetingA_, 0, model::PeriodsPerDay() - 1), 3);
}

// The units of the subject show their cells (placement, then per entry
// subject, teacher, room); Right moves the current column and the line
// below describes the element under it. The grid's rows show their times.
TEST_F(MeetingPreferencesTest, TheUnitListShowsTheCellsOfEachUnitAndDescribesTheCurrentOne) {
  std::vector<std::string> unitTexts, gridTexts;
  std::vector<int> selectedUnit;
  std::string described;
  OnDialog("ElijaReuPref", [&](DialogDriver& d) {
    platform::driver::RecordingCanvas units(600, 40);
    const platform::WindowHandle unitList = platform::DialogItem(d.Handle(), 200);
    d.DrawRow(200, 0, {0, 0, 600, 20}, units.canvas(), platform::ListItemData(unitList, 0));
    for (const auto& t : units.Texts()) unitTexts.push_back(t.text);
    const platform::Rect grid = platform::ClientRect(platform::DialogItem(d.Handle(), 621));
    platform::driver::RecordingCanvas cells(grid.Width(), grid.Height());
    d.DrawRow(621, 0, grid, cells.canvas());
    for (const auto& t : cells.Texts()) gridTexts.push_back(t.text);
    d.ClickRow(200, 0);
    selectedUnit = d.SelectedRows(200);
    for (int i = 0; i < 20; ++i) d.PressKey(platform::key::kLeft);  // back to the placement column
    d.PressKey(platform::key::kRight);
    d.PressKey(platform::key::kRight);
    described = d.Text(205);
    d.Focus(1);
    d.Click(1);
  });
  EXPECT_EQ(setup::RunMeetingPreferences(0), 1);
  const auto has = [](const std::vector<std::string>& texts, const std::string& piece) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(piece) != std::string::npos; });
  };
  EXPECT_TRUE(has(unitTexts, "REU1")) << ::testing::PrintToString(unitTexts);
  EXPECT_TRUE(has(unitTexts, "REU2")) << ::testing::PrintToString(unitTexts);
  EXPECT_EQ(selectedUnit, std::vector<int>{0});
  EXPECT_EQ(described, setup::ElementDescriptionText(model::kTeachers, ana_));
  EXPECT_TRUE(has(gridTexts, "Tipo"));
  EXPECT_TRUE(has(gridTexts, ui::PeriodRowLabel(0))) << ::testing::PrintToString(gridTexts);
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

// Subjects whose marks cover part of a half-day of class periods. The
// third period is a recess and Friday's last period has no classes; the
// half-day runs over the whole week. REU1 is a meeting subject, MUS is
// used by no unit.
TEST_F(MeetingPreferencesTest, PartialPreferencesLeaveOutRecessesCellsWithoutClassesAndMeetings) {
  constexpr int kRecess = 2;
  struct Case {
    const char* what;
    int firstAfternoon;  // 1-based; 7: mornings only
    std::vector<std::pair<int, int>> marked;  // cells (day, period) marked "N"
    bool found;
  };
  const std::vector<std::pair<int, int>> afternoons = {{0, 3}, {0, 4}, {0, 5}, {1, 3}, {1, 4}, {1, 5}, {2, 3}, {2, 4},
                                                       {2, 5}, {3, 3}, {3, 4}, {3, 5}, {4, 3}, {4, 4}};
  const Case cases[] = {
      {"no marks", 7, {}, false},
      {"one cell", 7, {{2, 4}}, true},
      {"the recess of every day", 7, {{0, kRecess}, {1, kRecess}, {2, kRecess}, {3, kRecess}, {4, kRecess}}, false},
      {"the cell without classes", 7, {{4, 5}}, false},
      {"every class period of Monday", 7, {{0, 0}, {0, 1}, {0, 3}, {0, 4}, {0, 5}}, true},
      {"every afternoon, in two halves", 4, afternoons, false},
      {"every afternoon, in one", 7, afternoons, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model::SetParameterWord(model::kFirstAfternoonOffset, c.firstAfternoon);
    model::Parameters()[model::kPeriodLabel2Offset + kRecess] = '-';
    model::BuildDayTables();
    model::SetCellTableEntry(4, 5, -1);
    for (int s : {maths_, music_, meetingA_}) {
      std::uint8_t* grid = model::AvailabilityGrid(model::SubjectRecord(s));
      for (int d = 0; d < 5; ++d) {
        for (int p = 0; p < 6; ++p) model::SetGridMark(grid, d, p, model::kMarkBlank);
      }
    }
    for (auto [d, p] : c.marked) {
      for (int s : {maths_, music_, meetingA_}) model::SetGridMark(model::AvailabilityGrid(model::SubjectRecord(s)), d, p, 3);
    }
    EXPECT_EQ(setup::FindSubjectsWithPartialPreferences(), c.found);
    EXPECT_EQ(model::ElementMarkArray()[maths_], c.found ? 2 : 0);
    EXPECT_EQ(model::ElementMarkArray()[music_], 0);
    EXPECT_EQ(model::ElementMarkArray()[meetingA_], 0);
  }
}

}  // namespace
