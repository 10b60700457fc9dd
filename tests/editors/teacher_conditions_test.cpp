// The condition dialogs of teachers, opened from the teachers' data window
// or by the editing of one field for many teachers: limits, gaps, kinds of
// days, occupied halves and sessions, classes per day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data.h"
#include "editors/choice_dialogs.h"
#include "editors/choice_family.h"
#include "editors/editor_state.h"
#include "editors/editors.h"
#include "editors/selection_member_fields.h"
#include "editors_fixture.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "ui/field_value_painter.h"

namespace editorstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// The tests reach the dialogs in three ways: by the field's button in the data window, by
// ChooseCodedField or ChooseSelectionMemberField called directly, and by RunFieldDialog. In each
// case the script is queued or passed first, and the record's bytes are checked once the dialog
// has closed.
class TeacherConditionsTest : public EditorsTest {
 protected:
  // The teachers' window with teacher 1 current and, when asked, every
  // teacher selected ("Seleccionar todos").
  void OpenTeachers(bool withSelection) {
    ASSERT_TRUE(Open(model::kTeachers));
    if (withSelection) Command(1247);
    data::SetCurrentElement(1);
    // Checks both directions: a selection exists when it was asked for, and none is left over when
    // it was not, since the boxes that offer a value to the selection depend on it.
    ASSERT_EQ(data::SelectedElementCount() > 0, withSelection);
  }
  // Leaves one edit for another, as a click would.
  static void MoveFocus(DialogDriver& d, int from, int to) {
    // The window is activated before the focus moves, and the pending messages are dispatched
    // afterwards, so that what the dialog does on leaving an edit is done before the test reads
    // the text.
    platform::ActivateWindow(d.Handle());
    d.Focus(from);
    d.Focus(to);
    platform::DispatchPending();
  }
};

TEST_F(TeacherConditionsTest, MaximumGapsStoredShownAndOfferedToTheSelection) {
  OpenTeachers(true);
  const model::Record r = model::TeacherRecord(1);
  // Queued before the dialog opens, because the question about the selected teachers comes up
  // while the field button's call is still running.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  PressFieldButton(model::kTeachers, 1, 81, [](DialogDriver& d) {
    ASSERT_TRUE(d.Enabled(500));
    d.SetText(31, "10");
    // With a selection, typing a value ticks its box by itself; the click on 501 further down
    // therefore unticks the second one.
    EXPECT_TRUE(d.Checked(500));
    d.SetText(32, "3");
    d.Click(501);  // the daily maximum stays with this teacher
    d.Click(110);
  }, "PideMxhu1");
  EXPECT_EQ(r[158], 10);
  EXPECT_EQ(r[206], 3);
  // The offer's undo snapshot takes back the new-snapshot bit 0x100.
  EXPECT_EQ(model::Model().modifiedFlags & 0x2FB, 0x2FB);
  EXPECT_EQ(ui::FieldControlTextOf(model::kTeachers, 1, 81).text.substr(0, 5), "10 -3");
  EXPECT_EQ(model::TeacherRecord(2)[158], 10);
  // Teacher 2 received the 10 but not the 3, as only the value whose box stayed ticked is passed
  // on to the selection.
  EXPECT_EQ(model::TeacherRecord(2)[206], 48);
}

TEST_F(TeacherConditionsTest, WithoutSelectionTheGapBoxesStayUnticked) {
  OpenTeachers(false);
  PressFieldButton(model::kTeachers, 1, 81, [](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(500));
    d.SetText(31, "12");
    EXPECT_FALSE(d.Checked(500));
    // Leaves without accepting, so the typed 12 must not reach the record, which still reads 252.
    d.Click(2);
  }, "PideMxhu1");
  EXPECT_EQ(model::TeacherRecord(1)[158], 252);
}

TEST_F(TeacherConditionsTest, PartialMaximaAreClampedAndTheirAlwaysBitsMarkTheDataModified) {
  OpenTeachers(false);
  const model::Record r = model::TeacherRecord(1);
  // Cleared so that the first round can prove that accepting the dialog unchanged marks nothing as
  // modified.
  model::Model().modifiedFlags = 0;
  OnDialog("PedirMxPMxGMnG", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Máx.Parciales");
    EXPECT_FALSE(d.Shown(500));
    EXPECT_EQ(d.Rows(501).size(), 7u);
    EXPECT_TRUE(platform::ControlUsesFont(platform::DialogItem(d.Handle(), 501), services::ShellState().fonts.listFont));
    for (int box = 400; box < 404; ++box) EXPECT_FALSE(d.Enabled(box));
    EXPECT_EQ(d.Text(300), "MxP1:");
    EXPECT_EQ(d.Text(700), "Respetar: No");
    d.Click(110);
  });
  EXPECT_EQ(editors::ChooseCodedField(platform::kNoWindow, model::kTeachers, 1, 88).result, 0);
  EXPECT_EQ(model::Model().modifiedFlags, 0);

  // Changes no number, only a bit in the low half of byte 149; that alone has to set the modified
  // flags.
  OnDialog("PedirMxPMxGMnG", [](DialogDriver& d) { d.Click(451); d.Click(110); });
  EXPECT_EQ(editors::ChooseCodedField(platform::kNoWindow, model::kTeachers, 1, 88).result, 0);
  EXPECT_EQ(r[149] & 0x0F, 0x02);
  EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);

  OnDialog("PedirMxPMxGMnG", [](DialogDriver& d) {
    d.SetText(102, "99");
    // The limit is applied when the edit loses the focus: 99 becomes 96 on screen, and 96 is what
    // is stored on accepting.
    MoveFocus(d, 102, 103);
    EXPECT_EQ(d.Text(102), "96");
    d.Click(110);
  });
  editors::ChooseCodedField(platform::kNoWindow, model::kTeachers, 1, 88);
  EXPECT_EQ(r[191], 96);
}

TEST_F(TeacherConditionsTest, GlobalMinimaListTheWeekAndGoToTheirOptions) {
  OpenTeachers(true);
  const model::Record r = model::TeacherRecord(1);
  model::Parameters()[8810 + 7] = 0x20;  // day 1, period 1 counts for MnG2
  // Set to -1 first, so that the value checked at the end can only come from the click on 1999.
  editors::Editors().pendingInitialCondition = -1;
  // The same dialog template serves the partial maxima and the global minima; the caption and the
  // list shown, 501 there and 500 here, tell them apart.
  OnDialog("PedirMxPMxGMnG", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Mín.Globales");
    EXPECT_FALSE(d.Shown(501));
    EXPECT_EQ(d.Rows(500).size(), 7u);  // the header and six periods
    EXPECT_TRUE(d.Enabled(400));
    EXPECT_TRUE(d.Enabled(1999));
    d.SetText(101, "4");
    EXPECT_TRUE(d.Checked(401));
    // Closes the dialog to go to the options. The 4 just typed is dropped, and the place to go to
    // is left in pendingInitialCondition.
    d.Click(1999);
  });
  // The teachers' field list has no control for the families: the field
  // editor is reached as editing by selection reaches it.
  editors::RunFieldDialog(data::CurrentFieldEditTarget(), 107);
  EXPECT_EQ(r[172], 0);  // nothing stored
  // The field code passed to RunFieldDialog sits in the second byte: 65536 + 107 * 256 + 3 =
  // 92931.
  EXPECT_EQ(editors::Editors().pendingInitialCondition, (1 << 16) | (107 << 8) | 3);
}

TEST_F(TeacherConditionsTest, OneMemberOfAFamilyByTheSelectionsEditor) {
  OpenTeachers(false);
  const model::Record r = model::TeacherRecord(1);
  OnDialog("Pedir1MxGMnG", [](DialogDriver& d) {
    EXPECT_EQ(d.Rows(500).size(), 7u);
    EXPECT_TRUE(platform::ControlUsesFont(platform::DialogItem(d.Handle(), 500), services::ShellState().fonts.listFont));
    d.SetText(100, "300");
    d.Click(450);
    d.Click(110);
  });
  // Asked for 106, the editor answers with 105, the member that was changed in the dialog, so a
  // caller has to go by the returned code and not by the one it passed.
  const editors::MemberFieldChoice choice = editors::ChooseSelectionMemberField(platform::kNoWindow, 1, 106);
  EXPECT_EQ(choice.result, 0);
  EXPECT_EQ(choice.code, 105);
  EXPECT_EQ(choice.value, 2);
  // The typed 300 is not stored as it stands: the number's byte reads 252, and the returned value
  // 2 is the bit set in byte 210.
  EXPECT_EQ(r[170], 252);
  EXPECT_EQ(r[210], 0x02);
}

TEST_F(TeacherConditionsTest, KindOfDaysWarnsWhenEveryDayHasClasses) {
  const model::Record r = model::TeacherRecord(1);
  r[148] = 5;  // classes every day
  OnDialog("ElijaTpDias", [](DialogDriver& d) {
    EXPECT_EQ(d.Rows(200).size(), 4u);
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{0});
    d.ClickRow(200, 2);
    d.Click(110);
  });
  // Forgets earlier boxes, so that the count of one at the end belongs to this call.
  platform::driver::ClearShownMessageBoxes();
  const editors::MemberFieldChoice choice = editors::ChooseSelectionMemberField(platform::kNoWindow, 1, 83);
  EXPECT_EQ(choice.value, 2);
  // The warning does not block the choice: row 2 is stored although the teacher has classes every
  // day.
  EXPECT_EQ(model::TeacherClassDayKind(r), 2);
  EXPECT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
}

TEST_F(TeacherConditionsTest, OccupiedAfternoonsOfAOneShiftSchoolAreStillReturnedClamped) {
  const model::Record r = model::TeacherRecord(1);
  // The low four bits hold the mornings and the next three the afternoons, so 0x71 reads as 1 and
  // 7.
  r[208] = 0x71;  // one morning, seven afternoons
  OnDialog("ElijaMnMTOc", [](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(301));
    EXPECT_EQ(d.Text(300), "1");
    d.ChooseComboRow(600, 1);
    d.Click(500);
    d.Click(110);
  });
  editors::ChooseCodedField(platform::kNoWindow, model::kTeachers, 1, 69);
  // The afternoons' edit is disabled, yet its value is still written back, lowered from 7 to 5.
  // With bit 7 set, the byte is 128 + 80 + 1 = 209.
  EXPECT_EQ(r[208], 0x80 | (5 << 4) | 1);
  EXPECT_EQ(model::ParameterWord(2 * 155), 0x100);
}

TEST_F(TeacherConditionsTest, OccupiedSessionsAndClassesPerDay) {
  const model::Record r = model::TeacherRecord(1);
  OnDialog("PideSesionesOcupadas", [](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(300));  // one shift: no afternoons
    EXPECT_FALSE(d.Enabled(205));  // no sixth day
    // Ticked with no day chosen, this box counts for nothing, and the result is 0.
    d.Click(800);
    d.Click(110);
  });
  EXPECT_EQ(editors::ChooseCodedField(platform::kNoWindow, model::kTeachers, 1, 73).result, 0);

  OnDialog("PideSesionesOcupadas", [](DialogDriver& d) {
    d.Click(201);
    d.Click(800);
    d.Click(110);
  });
  // Box 201 is the second day, bit 1, and box 800 adds bit 23. The value is stored low byte first,
  // so bit 23 appears as 0x80 in byte 178.
  EXPECT_EQ(editors::ChooseCodedField(platform::kNoWindow, model::kTeachers, 1, 73).result, (1 << 23) | 2);
  EXPECT_EQ(r[176], 2);
  EXPECT_EQ(r[178], 0x80);

  OnDialog("PideMncdMxcd", [](DialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Introduzca MnCD:");
    d.SetText(31, "45");
    // Leaving the edit lowers 45 to 31, before box 108 adds its 128: 31 + 128 = 159.
    MoveFocus(d, 31, 108);
    EXPECT_EQ(d.Text(31), "31");
    d.Click(108);
    d.ChooseComboRow(2001, 3);
    d.Click(110);
  });
  EXPECT_EQ(editors::ChooseCodedField(platform::kNoWindow, model::kTeachers, 1, 84).result, 31 + 128);
  EXPECT_EQ(model::ConditionValueByLetter(r, 84, -1), 31 + 128);
  // The row chosen in the combo goes to a parameter word and not to the teacher's record.
  EXPECT_EQ(model::ParameterWord(2 * 32), 3);
}

}  // namespace
}  // namespace editorstest
