// "Unidades reuniones prof..." (Ctrl+R): a meeting of chosen teachers, or of
// the teachers of chosen levels, added as one unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"
#include "units/dialogs/meeting_dialog.h"
#include "units/links/unit_words.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// These are element numbers, as the records and units use them. The dialog's lists go by row, so a
// test passes them through Row before clicking.
struct MeetingSchool {
  int mat, len, g1, g2, room, ana, lui;
};

constexpr int kMeetingSubjectList = 100;
constexpr int kMeetingTeacherList = 200;
constexpr int kMeetingAddButton = 25;
// Closes the groups of each entry in a unit's word list, and once more closes the list itself.
constexpr int kMeetingEnd = 0xFFFF;
constexpr int kMeetingSaveSelectionButton = 502;
constexpr int kMeetingSelectPostsButton = 600;
constexpr int kMeetingDeselectPostsButton = 601;
constexpr int kPostListOfChoice = 200;
// Offset in the teacher record of the byte that holds the post; the post test writes 4 there.
constexpr int kMainPostByte = 216;

// Every test starts with the units window open over two unplaced units: Ana with the first group
// and Lui with the second. A meeting that is added therefore becomes unit 3, and a count still at
// 2 shows that none was.
class MeetingDialogTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    s_ = fixtures::NewSmallSchoolAs<MeetingSchool>("REU", "Reunión");
    // With this bit set the add button accepts the subject without a question; otherwise a message
    // box would upset the check that no text was shown.
    model::ElementRecordAt(model::kSubjects, s_.len)[145] |= 0x04;  // complementary
    // One level per group keeps the two teachers apart when they are looked up by level.
    model::SetLevel(model::GroupRecord(s_.g1), 1);
    model::SetLevel(model::GroupRecord(s_.g2), 2);
    // The undo state is prepared before any command runs, so that the slot of age 0 read after a
    // meeting is added is the one of that change.
    model::AllocateUndoBuffers();
    model::ResetUndoSnapshots();
    fixtures::SetUnits({UnitSpec(model::kNotPlaced, {{0, s_.mat, s_.ana, {s_.g1}}}),
                        UnitSpec(model::kNotPlaced, {{0, s_.mat, s_.lui, {s_.g2}}})});
    ASSERT_TRUE(Open());
    // Drops whatever opening the window may have shown, so Texts() holds only what the command
    // under test shows.
    platform::driver::ClearShownMessageBoxes();
  }
  // The lists are in display order, which need not be the order of the element numbers, so a row
  // is always asked for and not assumed.
  static int Row(int kind, int element) { return model::OrderPositionOf(kind, element); }

  MeetingSchool s_{};
};

TEST_F(MeetingDialogTest, TheChosenTeachersMeetInOneUnit) {
  // A local copy lets the script capture the numbers without capturing the fixture itself.
  const MeetingSchool s = s_;
  OnDialog("AnadeReunion", [&s](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(kMeetingAddButton));
    d.ClickRow(kMeetingSubjectList, Row(model::kSubjects, s.len));
    d.ClickRow(kMeetingTeacherList, Row(model::kTeachers, s.ana));
    // The last argument adds the row to those already selected; a plain click would leave Lui
    // alone in the meeting.
    d.ClickRow(kMeetingTeacherList, Row(model::kTeachers, s.lui), true);
    d.Click(kMeetingAddButton);
    EXPECT_TRUE(d.SelectedRows(kMeetingTeacherList).empty()) << "the dialog waits for the next meeting";
    d.Click(2);
  });
  Command(1916);
  EXPECT_TRUE(Texts().empty()) << "a complementary subject is not asked about";
  ASSERT_EQ(model::UnitCount(), 3);
  // After the leading two words, each entry reads room, subject, teacher, groups and end mark.
  // Here the room is 0 and there are no groups, so Ana's entry is 0, len, ana, end; the second end
  // mark after Lui's closes the unit.
  EXPECT_EQ(units::ListWordsOf(units::ReadUnitWords(3)),
            (std::vector<int>{254, 0, s_.len, s_.ana, kMeetingEnd, 0, s_.len, s_.lui, kMeetingEnd, kMeetingEnd}));
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 112);
}

TEST_F(MeetingDialogTest, ByLevelsTheTeachersOfTheLevelsGroupsMeet) {
  // The level leads to its groups, and these to the teachers of their units: level 2 has only the
  // second group, which Lui teaches.
  EXPECT_EQ(units::TeachersOfLevels({2}), std::vector<int>{s_.lui});
  EXPECT_EQ(units::TeachersOfLevels({1, 2}), (std::vector<int>{s_.ana, s_.lui}));
}

TEST_F(MeetingDialogTest, TutorsOfChosenGroupsAndTeachersOfASelectionMarkJoinTheSelection) {
  model::SetTutorGroup(s_.lui, s_.g2);
  model::SetElementMarkBit(2, s_.ana, model::kTeachers, 1);
  const MeetingSchool s = s_;
  OnDialog("AnadeReunion", [&s](DialogDriver& d) {
    // The inner script has to be registered before the click on 145, because that click opens the
    // groups dialog and does not return until it closes.
    OnDialog("HazSelImpresion", [&s](DialogDriver& groups) {
      groups.ClickRow(200, Row(model::kGroups, s.g2));
      groups.Click(1);
    });
    d.Click(145);  // "Tutores en Datos de..."
    // Only Lui is tutor of the chosen group, so only his row is selected.
    EXPECT_EQ(d.SelectedRows(kMeetingTeacherList), std::vector<int>{Row(model::kTeachers, s.lui)});
    EXPECT_FALSE(d.Enabled(500));
    d.Click(492);  // "Selección:" 2
    EXPECT_TRUE(d.Enabled(500));
    d.Click(500);  // "Seleccionar"
    // The mark holds only Ana, and Lui stays selected from the tutors' step: the button adds to
    // the selection and does not replace it.
    EXPECT_EQ(d.SelectedRows(kMeetingTeacherList), (std::vector<int>{Row(model::kTeachers, s.ana), Row(model::kTeachers, s.lui)}));
    EXPECT_FALSE(d.Checked(492)) << "the box is cleared";
    d.Click(2);
  });
  Command(1916);
  // Catches a click that opened a dialog for which no script was waiting.
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

// Teachers chosen by post ("Seleccionar"/"Deseleccionar" cargos), then the
// selection kept as numbered mark 2 ("Guardar selección").
TEST_F(MeetingDialogTest, TeachersOfAPostAreChosenAndTheChoiceIsKeptAsAMark) {
  model::TeacherRecord(s_.ana)[kMainPostByte] = 4;
  const int ana = Row(model::kTeachers, s_.ana);
  const int lui = Row(model::kTeachers, s_.lui);
  // Row 4 of the post list is the post with value 4, the one written into Ana's record above. The
  // same choice serves first to select and then to deselect.
  auto choosePost = [](DialogDriver& c) {
    c.ClickRow(kPostListOfChoice, 4);
    c.Click(1);
  };
  OnDialog("AnadeReunion", [&](DialogDriver& d) {
    OnDialog("ElijaCargo2", choosePost);
    d.Click(kMeetingSelectPostsButton);
    EXPECT_EQ(d.SelectedRows(kMeetingTeacherList), std::vector<int>{ana});
    // Lui does not hold the post. Adding him by hand shows that deselecting removes the holders of
    // the post and leaves the others.
    d.ClickRow(kMeetingTeacherList, lui, true);
    OnDialog("ElijaCargo2", choosePost);
    d.Click(kMeetingDeselectPostsButton);
    EXPECT_EQ(d.SelectedRows(kMeetingTeacherList), std::vector<int>{lui});
    // Button 202 picks mark 2, which the checks after the command read back.
    OnDialog("PideNumeroSelec", [](DialogDriver& n) { n.Click(202); });
    d.Click(kMeetingSaveSelectionButton);
    d.Click(2);
  });
  Command(1916);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  EXPECT_TRUE(model::TestElementMarkBit(2, s_.lui, model::kTeachers));
  EXPECT_FALSE(model::TestElementMarkBit(2, s_.ana, model::kTeachers));
  EXPECT_EQ(model::UnitCount(), 2) << "leaving adds no meeting";
}

}  // namespace
}  // namespace unitstest
