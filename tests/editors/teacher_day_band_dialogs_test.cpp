// The teacher dialogs of days, bands and rings: the preferences that may be
// given up, the days of the maximum modules, the incompatible hours, the
// teachers with one timetable, the teachers counted together and the bands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/choice_dialogs.h"
#include "editors/choice_family.h"
#include "editors/condition_list.h"
#include "editors/selection_member_fields.h"
#include "editors/teacher_dialogs.h"
#include "platform/control_fonts.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/testing/message_boxes.h"
#include "editors_fixture.h"
#include "model/model.h"
#include "model/records/period_incompatibilities.h"
#include "model/relations/ring_unlinks.h"
#include "platform/testing/dialog_script.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/shell_state.h"

namespace editorstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

using TeacherDayBandDialogsTest = EditorsTest;

// Drives the teacher dialogs through scripted handlers and checks what they store. Each dialog
// test sets bytes or links in the teacher records, registers a handler with OnDialog under the
// dialog's name, and only then calls the chooser, because the dialog runs inside that call. In the
// handlers button 110 confirms and button 2 leaves, which gives the result -1. Rings are circular
// next links between teachers, where 0 means no ring.
int SameNext(int t) { return model::TeacherSameTimetableNext(model::TeacherRecord(t)); }
int SeveralNext(int t) { return model::TeacherSeveralNext(model::TeacherRecord(t)); }
// The modulo closes the ring: {1, 2, 3} writes 1→2, 2→3 and 3→1. Teachers outside the list keep
// the links they had.
void LinkSeveral(std::vector<int> ring) {
  for (std::size_t i = 0; i < ring.size(); ++i) {
    model::SetTeacherSeveralNext(model::TeacherRecord(ring[i]), ring[(i + 1) % ring.size()]);
  }
}
// List rows follow the order position of the teachers, not their record numbers, so every row a
// handler clicks or expects goes through this.
int RowOf(int teacher) { return model::OrderPositionOf(model::kTeachers, teacher); }

TEST_F(TeacherDayBandDialogsTest, OnlyTheCurrentTeacherChosenLeavesTheAccumulatedRing) {
  LinkSeveral({1, 2, 3});
  OnDialog("ElijaPrMTDC", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(200).size(), 3u);
    // With no modifier held, the click that follows replaces the whole selection; the `true`
    // argument used in other tests adds a row to it instead.
    ReleaseModifiers(d);
    d.ClickRow(200, RowOf(1));  // only the current teacher
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{RowOf(1)});
    d.SetText(300, "2");
    d.Click(110);
  });
  // A selection of the current teacher alone cannot form a ring, so the result is 0 and the links
  // of all three former members are cleared.
  EXPECT_EQ(editors::ChooseCodedField(platform::kNoWindow, model::kTeachers, 1, 71).result, 0);
  for (int t : {1, 2, 3}) EXPECT_EQ(SeveralNext(t), 0) << t;
  EXPECT_EQ(model::TeacherRecord(1)[188], 2);
  EXPECT_EQ(model::TeacherRecord(2)[188], 0);  // a leaver keeps its values
}

// Teacher 4 joins between 2 and the closing link, giving 1→2→4→1. Fields 302 and 311 and button
// 504 are set once, yet the bytes must be equal in each member: 190 holds the 5 as typed, and 185
// holds 0x80 | 0x20 = 0xA0.
TEST_F(TeacherDayBandDialogsTest, ChosenTeachersFormOneRingWithTheSameValues) {
  LinkSeveral({1, 2});
  OnDialog("ElijaPrMTDC", [](DialogDriver& d) {
    ReleaseModifiers(d);
    d.ClickRow(200, RowOf(4), true);
    d.SetText(302, "5");
    d.SetText(311, "3");
    d.Click(504);
    d.Click(110);
  });
  editors::ChooseCodedField(platform::kNoWindow, model::kTeachers, 1, 71);
  EXPECT_EQ(SeveralNext(1), 2);
  EXPECT_EQ(SeveralNext(2), 4);
  EXPECT_EQ(SeveralNext(4), 1);
  for (int t : {1, 2, 4}) {
    EXPECT_EQ(model::TeacherRecord(t)[190], 5) << t;
    EXPECT_EQ(model::TeacherRecord(t)[185], 0x80 | (2 << 4)) << t;
  }
}

// Taking 3 out of 2→3→2 would leave 2 linked to itself; a ring of one is not kept, so both links
// become 0.
TEST_F(TeacherDayBandDialogsTest, ARingOfTwoThatLosesOneLeavesBothUnlinked) {
  LinkSeveral({2, 3});
  model::UnlinkAccumulatedTeacher(3);
  EXPECT_EQ(SeveralNext(2), 0);
  EXPECT_EQ(SeveralNext(3), 0);
}

// The links run 1→2→3→2, so a walk from 1 that stopped only on meeting 1 again would never end.
// Both the model functions and the dialog have to return on such data.
TEST_F(TeacherDayBandDialogsTest, ARingBrokenInAFileEndsTheWalk) {
  model::SetTeacherSeveralNext(model::TeacherRecord(1), 2);
  model::SetTeacherSeveralNext(model::TeacherRecord(2), 3);
  model::SetTeacherSeveralNext(model::TeacherRecord(3), 2);  // never back to 1
  // No teacher links to 1, and the answer is then the teacher itself rather than 0.
  EXPECT_EQ(model::PredecessorAccumulatedTeacher(1), 1);
  model::UnlinkAccumulatedTeacher(1);
  EXPECT_EQ(SeveralNext(1), 0);
  EXPECT_EQ(SeveralNext(3), 2);  // the rest is reported by the ring check, not changed here
  OnDialog("ElijaPrMTDC", [](DialogDriver& d) { d.Click(2); });
  EXPECT_EQ(editors::ChooseCodedField(platform::kNoWindow, model::kTeachers, 2, 71).result, -1);
}

TEST_F(TeacherDayBandDialogsTest, RepeatNeedsTheCurrentTeacherAndRowsRightBelowIt) {
  OnDialog("ElijaPrMTDC", [](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(111));
    // Button 111 follows the selection as it changes: the row just below teacher 3 enables it, and
    // adding the row just above disables it again although the lower one is still chosen.
    d.ClickRow(200, RowOf(3) + 1, true);
    EXPECT_TRUE(d.Enabled(111));
    d.ClickRow(200, RowOf(3) - 1, true);  // a row above
    EXPECT_FALSE(d.Enabled(111));
    d.Click(2);
  });
  editors::ChooseCodedField(platform::kNoWindow, model::kTeachers, 3, 71);
}

TEST_F(TeacherDayBandDialogsTest, SameTimetableKeepsTheCurrentTeacherAndNeverTheNoTeacherRow) {
  // The record is a view of the stored bytes, not a copy: writes through it are what the dialog
  // reads, and later reads see what the dialog stored.
  const model::Record r = model::TeacherRecord(1);
  r[155] = 0x0C;  // common free afternoons, of no use with one shift
  bool equalHoursShown = false;
  // Button 310 opens this second dialog from inside the first one, so its handler has to be
  // registered before the outer call as well.
  OnDialog("PideHorasIguales", [&](DialogDriver& d) {
    equalHoursShown = true;
    d.Click(2);
  });
  OnDialog("ElijaPrIgHor", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Elija profesores con el mismo horario que " + editors::DescribedElement(model::kTeachers, 1));
    d.Click(310);  // "Horas a considerar iguales"
    d.ClickRow(200, RowOf(1), true);  // cannot be unchosen
    d.ClickRow(200, 0, true);         // cannot be chosen
    d.ClickRow(200, RowOf(2), true);
    EXPECT_EQ(d.SelectedRows(200), (std::vector<int>{RowOf(1), RowOf(2)}));
    EXPECT_FALSE(d.Enabled(311));
    EXPECT_FALSE(d.Enabled(401));
    d.SetText(301, "30");  // the whole week: asked first
    d.Click(400);
    d.Click(110);
  });
  platform::driver::ClearShownMessageBoxes();
  // The answers are queued before the call because the message boxes come up while the dialog is
  // still running.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});
  const int result = editors::ChooseCodedField(platform::kNoWindow, model::kTeachers, 1, 74).result;
  ASSERT_FALSE(platform::driver::ShownMessageBoxes().empty());
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the text and leaves the rest open.
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text.rfind("El número de casillas", 0), 0u);
  // Bits 8-12 of the result correspond to the low five bits of byte 155: the 0x0C set above is
  // gone and only 1 is left, the same value teacher 2 receives.
  EXPECT_EQ((result >> 8) & 0x1F, 1);  // bit 0 only
  EXPECT_NE(result & 0x8000, 0);
  EXPECT_EQ(SameNext(1), 2);
  EXPECT_EQ(SameNext(2), 1);
  EXPECT_EQ(model::TeacherRecord(2)[159], 30);
  EXPECT_EQ(model::TeacherRecord(2)[155] & 0x1F, 1);
  EXPECT_TRUE(equalHoursShown);
}

TEST_F(TeacherDayBandDialogsTest, DaysOfMaximumModulesStayWithinTheWeek) {
  const model::Record r = model::TeacherRecord(1);
  // Seven day bits are set but the week has five days, so bits 5 and 6 have no row. Confirming
  // without a change must drop them: 0x7F becomes 0x1F.
  r[167] = 0x7F;
  r[195] = 0xC1;
  OnDialog("ElijaDiasMxMD", [](DialogDriver& d) {
    EXPECT_EQ(d.Rows(200).size(), 5u);
    EXPECT_EQ(d.SelectedRows(200).size(), 5u);
    EXPECT_EQ(d.SelectedRows(210), std::vector<int>{1});
    d.Click(110);
  });
  editors::ChooseCodedField(platform::kNoWindow, model::kTeachers, 1, 115);
  EXPECT_EQ(r[167], 0x1F);
  EXPECT_EQ(r[195], 0xC1);
}

TEST_F(TeacherDayBandDialogsTest, PreferencesGivenUpArePackedAndOneShiftDisablesTheAfternoonRows) {
  const model::Record r = model::TeacherRecord(1);
  services::WriteU32(r + 212, 0xFFFFFFFF);
  r[211] = 0xFF;
  OnDialog("ElijaMxPref", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(200), "15");
    // A disabled row cannot be edited but its value is still written back, so these rows keep
    // their 7 in the packed word below.
    for (int row : {1, 3, 7, 8, 9}) EXPECT_FALSE(d.Enabled(200 + row)) << row;
    EXPECT_TRUE(d.Enabled(202));
    d.SetText(200, "3");
    d.SetText(202, "0");
    d.SetText(210, "9");  // clamped to 7
    d.Click(110);
  });
  EXPECT_EQ(editors::ChooseCodedField(platform::kNoWindow, model::kTeachers, 1, 75).result, 1);
  // Row 0 takes bits 0-3, hence the 15 shown at first, and rows 1 to 9 take three bits each, with
  // row 2 at bits 7-9. Putting 3 and 0 into 0xFFFFFFFF gives 0xFFFFFC73, and bit 31, outside these
  // fields, ends up clear.
  EXPECT_EQ(services::ReadU32(r + 212), 0x7FFFFC73u);  // row 0 three, row 2 none, the rest 7
  EXPECT_EQ(r[211], 0xFF);
}

// The list takes the focus back when a question closes; only a focus the
// user gives it shows the caret teacher again.
TEST_F(TeacherDayBandDialogsTest, TheTeacherListReadsItsCaretOnFocusOnlyWithoutAMessageBoxUp) {
  OnDialog("ElijaPrIgHor", [](DialogDriver& d) {
    platform::ActivateWindow(d.Handle());
    d.Focus(301);
    // The emptied field serves as a probe: it stays empty unless the list reads its caret and
    // writes the row number, counted from 1, into it.
    d.SetText(100, "");
    services::ShellState().messageBoxUp = true;
    d.Focus(200);
    // Pending messages have to run while the flag is still set; otherwise the list would handle
    // its focus as if no box were up.
    platform::DispatchPending();
    services::ShellState().messageBoxUp = false;
    EXPECT_EQ(d.Text(100), "");
    // The focus must leave the list first, or giving it back would be no change.
    d.Focus(301);
    d.Focus(200);
    platform::DispatchPending();
    EXPECT_EQ(d.Text(100), std::to_string(RowOf(1) + 1));
    d.Click(2);
  });
  EXPECT_EQ(editors::ChooseCodedField(platform::kNoWindow, model::kTeachers, 1, 74).result, -1);
}

TEST_F(TeacherDayBandDialogsTest, IncompatibleHoursAreAddedToATeachersSets) {
  const model::Record r = model::TeacherRecord(1);
  r[145] = 0x04;  // set 1
  for (int set = 4; set < 7; ++set) model::TogglePeriodIncompatibility(0, 1, set);  // the teachers' sets are in use
  OnDialog("ElijaHorasIncGP", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Horas incompatibles de Profesores");
    EXPECT_TRUE(d.Checked(600));
    d.Click(600);
    d.Click(602);
    d.Click(501);  // "Añadir"
  });
  // Set n is bit n + 1: button 600 was set 1 (0x04) and 602 is set 3 (0x10). The result carries
  // only the new choice plus 0x10000, while the record gets both, 0x04 | 0x10 = 0x14.
  EXPECT_EQ(editors::ChooseCodedField(platform::kNoWindow, model::kTeachers, 1, 77).result, 0x10000 | 0x10);
  EXPECT_EQ(r[145], 0x14);
}

TEST_F(TeacherDayBandDialogsTest, FreeBandDaysAndDoubleDaysOfThePairs) {
  const model::Record r = model::TeacherRecord(1);
  model::Parameters()[8730] = 0x0C;  // period 1 is in bands Fr1 and Fr2
  model::SetParameterWord(2 * 118, 2 << 8);  // Fr1 pairs with Fr2
  platform::driver::ClearShownMessageBoxes();
  OnDialog("ElijaFranjas", [](DialogDriver& d) {
    EXPECT_EQ(d.Rows(201).size(), 9u);  // header, six periods, two respect rows
    EXPECT_TRUE(platform::ControlUsesFont(platform::DialogItem(d.Handle(), 201), services::ShellState().fonts.listFont));
    // Typing a period's label finds its row.
    EXPECT_EQ(d.Rows(201)[1], std::string(1, static_cast<char>(model::Parameters()[model::kPeriodLabelOffset])));
    EXPECT_EQ(d.Text(600), "1 y 2: ");
    EXPECT_FALSE(d.Enabled(500));
    d.SetText(300, "2");
    d.Click(450);
    d.SetText(700, "3");
    d.Click(110);
  });
  EXPECT_EQ(editors::ChooseCodedField(platform::kNoWindow, model::kTeachers, 1, 130).result, 0);
  // 0x3A is 2 in the low three bits, 8 from button 450 and 3 in the high nibble.
  EXPECT_EQ(r[179], 0x3A);
  EXPECT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);  // the bands of the pair overlap
}

TEST_F(TeacherDayBandDialogsTest, OneBandPairByTheSelectionsEditor) {
  const model::Record r = model::TeacherRecord(1);
  r[181] = 0x05;
  OnDialog("Elija1FranjaSolo", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(300), "0");
    d.SetText(300, "9");
    d.Click(450);
    d.Click(110);
  });
  const editors::MemberFieldChoice choice = editors::ChooseSelectionMemberField(platform::kNoWindow, 1, 137);
  // Only the high nibble belongs to this pair: 9 is held to 7, and button 450 adds 8, giving 0xF.
  // The low nibble keeps its 5.
  EXPECT_EQ(choice.result, 0xF5);
  EXPECT_EQ(r[181], 0xF5);
  EXPECT_EQ(choice.code, 130);
  EXPECT_EQ(choice.value, 1 << 7);
}

}  // namespace
}  // namespace editorstest
