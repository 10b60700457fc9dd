// A teacher's conditioning group made from the teachers' data window: the
// subject with preferences (mode 10 of the days-and-hours window and its
// format dialog), the multiple conditioning group (mode 11), "Añadir grupo
// condicionante..." and the block they leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "data/data.h"
#include "editors/days_hours.h"
#include "editors_fixture.h"
#include "model/lists/block_append.h"
#include "model/lists/entry_lists.h"
#include "model/lists/unit_entry.h"
#include "model/model.h"
#include "services/byte_fields.h"
#include "services/shell_state.h"
#include "ui/colour_schemes.h"
#include "model/relations/conditioning_groups.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/screen_capture.h"
#include "platform/window.h"
#include "tests/fixtures/school_builder.h"

namespace {

using model::kGroups;
using model::kSubjects;
using model::kTeachers;
using platform::driver::DialogDriver;

// Runs menu commands with a teacher current, answers the windows they open and inspects the
// groups, subjects and blocks that result. A command opens the days-and-hours window, keys mark
// two cells and "Aceptar" closes it; for the subject with preferences a format dialog follows, so
// its script has to be registered before the cells are accepted. New elements are appended, which
// is why the tests find them at the former count or at the present count less one. The last test
// appends a block directly, without any window.
constexpr int kSubjectWithPreferences = 2637;
constexpr int kMultipleConditioningGroup = 2640;
constexpr int kAddConditioningGroups = 1175;

class ConditioningGroupTest : public editorstest::EditorsTest {
 protected:
  // The school is built before the data window opens, and the teacher is made current after that,
  // since the commands act on the current element. `s_` keeps the element numbers of the school: 5
  // is ANA and 6 the other teacher used here.
  void SetUp() override {
    editorstest::EditorsTest::SetUp();
    s_ = fixtures::NewSmallSchool("LEN", "Lengua");
    ASSERT_TRUE(Open(kTeachers));
    data::SetCurrentElement(s_[5]);  // ANA
  }
  // Opens the days-and-hours window by the command, marks day 1 period 1 and
  // day 2 period 3 with `mark` and accepts.
  void ChooseTwoCells(int command, char mark) {
    Command(command);
    // The handle is read from the shared editor state after the command, because the command is
    // what opens the window.
    const platform::WindowHandle w = editors::DaysHours().window;
    ASSERT_TRUE(platform::WindowExists(w));
    platform::driver::PressKey(w, mark);
    // The cursor starts on day 1, period 1. One step right and two down lead to day 2, period 3,
    // which is cell (1, 2) in the zero-based checks of the tests.
    platform::driver::PressKey(w, platform::key::kRight);
    platform::driver::PressKey(w, platform::key::kDown);
    platform::driver::PressKey(w, platform::key::kDown);
    platform::driver::PressKey(w, mark);
    DialogDriver(w).Click(1);
    ASSERT_FALSE(platform::WindowExists(w));
  }
  // Answers one opening of the format dialog, so a test that makes two subjects calls it twice.
  // `typed` is captured by value because the script runs after this method has returned.
  void AnswerFormat(const std::string& typed) {
    platform::driver::OnDialog("FormatoAsig", [typed](DialogDriver& d) {
      EXPECT_EQ(d.Caption(), "Formato asignatura");
      EXPECT_FALSE(d.Enabled(1)) << "nothing typed yet";
      d.Type(103, typed);
      d.Click(1);
    });
  }
  int Groups() const { return model::ElementCountOfKind(kGroups); }
  std::array<int, 7> s_{};
};

TEST_F(ConditioningGroupTest, ASubjectWithPreferencesGetsTheTeachersGroupAndABlockOnce) {
  platform::driver::ClearShownMessageBoxes();
  AnswerFormat("1x72");  // "x" and "7" are no format characters in a day of six periods
  ChooseTwoCells(kSubjectWithPreferences, 'N');

  const int subject = model::ElementCountOfKind(kSubjects) - 1;
  const model::ConstRecord r = model::SubjectRecord(subject);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r), 3), "ANA");
  EXPECT_EQ(model::Level(r), model::kFictitiousLevel);
  // Of the typed "1x72" the characters 1 and 2 remain, which gives two sessions.
  EXPECT_EQ(model::CountFormatSessions(subject), 2) << "format 12 padded with 0";
  EXPECT_EQ(services::ReadI16(r + model::kCourseLinkOffset), -1) << "no course";
  EXPECT_EQ(model::GetGridMark(model::AvailabilityGrid(r), 0, 0), model::kMarkNo);
  EXPECT_EQ(model::GetGridMark(model::AvailabilityGrid(r), 1, 2), model::kMarkNo);
  // A cell that was not chosen stays blank, so the marks did not spread along the day.
  EXPECT_EQ(model::GetGridMark(model::AvailabilityGrid(r), 1, 0), model::kMarkBlank);

  const int group = model::FindConditioningGroup(s_[5]);
  ASSERT_EQ(group, Groups() - 1);
  // The complementary link leads back to the group itself: it is a ring of one.
  EXPECT_EQ(model::GroupComplementaryNext(model::GroupRecord(group)), group);
  EXPECT_EQ(services::ReadI16(model::GroupRecord(group) + model::kCourseLinkOffset), -1) << "no course";
  ASSERT_EQ(model::BlockCount(), 1);
  const model::Words e = model::EntriesOfUnitOrBlock(1, 4);
  EXPECT_EQ(model::EntrySubject(e), subject);
  // The entry carries teacher 0 and not ANA; the group in word 3 is what ties the block to her.
  EXPECT_EQ(model::EntryTeacher(e), 0);
  EXPECT_EQ(model::WordAt(e, 3), group);
  ASSERT_FALSE(platform::driver::ShownMessageBoxes().empty());
  EXPECT_EQ(platform::driver::ShownMessageBoxes().back().text,
            "Deberá añadir el grupo condicionante a todos los bloques del profesor");

  // Again: a second subject and block, no second group.
  AnswerFormat("1");
  ChooseTwoCells(kSubjectWithPreferences, 'N');
  EXPECT_EQ(Groups(), group + 1);
  ASSERT_EQ(model::BlockCount(), 2);
  EXPECT_EQ(model::WordAt(model::EntriesOfUnitOrBlock(2, 4), 3), group);
  EXPECT_EQ(model::EntrySubject(model::EntriesOfUnitOrBlock(1, 4)), subject) << "the first block is intact";
}

// There are two places to cancel. First the cells window is cancelled with no format script
// registered; then the cells are accepted and the format dialog is cancelled. The counts are
// compared after both.
TEST_F(ConditioningGroupTest, CancellingTheCellsOrTheFormatMakesNothing) {
  const int subjects = model::ElementCountOfKind(kSubjects);
  Command(kSubjectWithPreferences);
  DialogDriver(editors::DaysHours().window).Click(2);
  platform::driver::OnDialog("FormatoAsig", [](DialogDriver& d) { d.Click(2); });
  ChooseTwoCells(kSubjectWithPreferences, 'N');
  EXPECT_EQ(model::ElementCountOfKind(kSubjects), subjects);
  EXPECT_EQ(model::FindConditioningGroup(s_[5]), -1);
  EXPECT_EQ(model::BlockCount(), 0);
}

TEST_F(ConditioningGroupTest, AMultipleConditioningGroupIsNewEveryTimeWithCountOneInTheCells) {
  for (int i = 0; i < 2; ++i) {
    const int groups = Groups();
    ChooseTwoCells(kMultipleConditioningGroup, 'S');
    ASSERT_EQ(Groups(), groups + 1);
    // The new group is appended, so its number is the count taken before the command.
    const int g = groups;
    EXPECT_EQ(model::GroupMultiple(model::GroupRecord(g)), 1);
    EXPECT_EQ(model::GetGroupCellCount(g, 0, 0), 1);
    EXPECT_EQ(model::GetGroupCellCount(g, 1, 2), 1);
    EXPECT_EQ(model::GetGroupCellCount(g, 1, 0), 0);
  }
  EXPECT_EQ(model::ElementCount(model::kCountExtraGroups), 2);
  EXPECT_EQ(platform::driver::ShownMessageBoxes().back().text,
            "Deberá añadir el grupo condicionante a las unidades afectadas del profesor");
}

// The "S" of a marked cell stands on the colour table's cursor colour (navy
// in the settings the program ships): it is drawn in that table's cursor
// text colour (white there), readable on it.
TEST_F(ConditioningGroupTest, TheMarkOfAChosenCellIsReadableOnItsColour) {
  services::ShellStateData& shell = services::ShellState();
  // These are copies of the shared colour settings, put back at the end so that later tests see
  // the former colours.
  const auto tables = shell.colourTables;
  const auto cursorTexts = shell.cursorTextColours;
  for (int t = 0; t < 4; ++t) {
    // Each colour is four bytes, so table `t` starts at `t * kColourTableEntries * 4`, and its
    // first entry is the cursor colour. All four tables get the same colours, so it doesn't matter
    // which one the window selects.
    services::WriteU32(shell.colourTables.data() + t * ui::kColourTableEntries * 4, 0x800000);
    shell.cursorTextColours[static_cast<std::size_t>(t)] = 0xFFFFFF;
  }
  Command(kMultipleConditioningGroup);
  const platform::WindowHandle w = editors::DaysHours().window;
  ASSERT_TRUE(platform::WindowExists(w));
  platform::driver::PressKey(w, 'S');
  // The cell's navy pixels, and the light pixels of the mark among them.
  const platform::driver::ScreenCapture shown = platform::driver::RenderedContents(w);
  // The box starts inside out. If no navy pixel is found, `right` stays -1 and the check below
  // fails instead of an empty area being searched.
  int left = shown.width, right = -1, top = shown.height, bottom = -1;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      if (shown.At({x, y}) != 0x800000) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  ASSERT_GE(right, left) << "the chosen cell is on the screen";
  int light = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const platform::ColourRef c = shown.At({x, y});
      // All three channels must exceed 160. Navy has none that does, while the paler edge pixels
      // of a smoothed letter can still count.
      light += platform::RedOf(c) > 160 && platform::GreenOf(c) > 160 && platform::BlueOf(c) > 160;
    }
  }
  EXPECT_GT(light, 5) << "the S shows on the cell";
  DialogDriver(w).Click(2);
  shell.colourTables = tables;
  shell.cursorTextColours = cursorTexts;
}

TEST_F(ConditioningGroupTest, AddingGroupsToTheTeachersSkipsThoseThatHaveOne) {
  const int groups = Groups();
  // ANA comes twice and the other teacher once, so three commands add two groups: ANA's at
  // `groups` and the other's at `groups + 1`.
  for (const int teacher : {s_[5], s_[5], s_[6]}) {
    data::SetCurrentElement(teacher);
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    Command(kAddConditioningGroups);
  }
  EXPECT_EQ(Groups(), groups + 2) << "ANA's second time adds none";
  int teacher = -1;
  // The search starts after ANA's group, so it finds the next teacher's group and writes that
  // teacher through the pointer.
  EXPECT_EQ(model::NextConditioningGroup(groups, &teacher), groups + 1);
  EXPECT_EQ(teacher, s_[6]);
  model::SetGroupHasTutor(model::GroupRecord(groups));
  EXPECT_EQ(model::FindConditioningGroup(s_[5]), -1) << "a group with a tutor conditions no one";
}

// Group 99 does not exist in this school. The block is still made, but its entry has the end word
// where the group would stand.
TEST(BlockAppend, ABlockWithoutAValidGroupOrTeacherHasNeither) {
  fixtures::NewSmallSchool("LEN", "Lengua");
  ASSERT_EQ(model::AddBlockForSubject(1, 2, 99), 1);
  const model::Words e = model::EntriesOfUnitOrBlock(1, 4);
  EXPECT_EQ(model::WordAt(e, 1), 1 | 0x2000) << "taught: a teacher is given";
  EXPECT_EQ(model::WordAt(e, 3), model::kEndWord);
  EXPECT_EQ(model::GetBlockSecondRecordCount(1), 0);
}

}  // namespace
