// The choice dialogs of the coded fields and the storing of their results:
// the pairs of cell sets, the element dialog's type button, and the button
// that leads to the options of the staggering.
#include <gtest/gtest.h>

#include "data/data.h"
#include "editors/choice_dialogs.h"
#include "editors/editor_state.h"
#include "editors/editors.h"
#include "editors_fixture.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/window.h"
#include "services/byte_fields.h"

namespace editorstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

using CodedFieldChoiceTest = EditorsTest;

TEST_F(CodedFieldChoiceTest, CellSetPairsAreClampedAndAnEqualPairIsNone) {
  const model::Record r = model::TeacherRecord(2);
  OnDialog("PideBloquesCasillas", [](DialogDriver& d) {
    EXPECT_EQ(d.Rows(201).size(), static_cast<std::size_t>(model::PeriodsPerDay() + 1));
    EXPECT_EQ(d.Text(300), "1");
    EXPECT_FALSE(d.Enabled(1999));  // not from the teachers' data window
    d.SetText(300, "3");
    d.SetText(301, "9");  // more than 8 sets
    d.ChooseComboRow(500, 2);  // "Impresc."
    d.SetText(302, "4");
    d.SetText(303, "4");
    d.Click(110);
  });
  const editors::CodedFieldChoice choice = editors::ChooseCodedField(platform::kNoWindow, model::kTeachers, 2, 70);
  EXPECT_TRUE(choice.changed);
  EXPECT_EQ(services::ReadU16(r + 192), (2 << 6) | (7 << 3) | 2);
  EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);
}

TEST_F(CodedFieldChoiceTest, TheElementDialogsTypeButtonReplacesTheTypes) {
  OnDialog("EditaAnadeGrup", [](DialogDriver& e) {
    platform::ActivateWindow(e.Handle());
    platform::DispatchPending();
    EXPECT_TRUE(e.Enabled(405));
    OnDialog("ElijaTipos", [](DialogDriver& d) {
      d.ClickRow(200, 6);
      d.Click(500);
    });
    e.Click(405);
    e.Focus(1);
    e.Click(1);
  });
  EXPECT_EQ(editors::OpenElementDialog(platform::kNoWindow, model::kGroups, 1, 1), 1);
  EXPECT_EQ(model::TypeBits(model::GroupRecord(1)), 0x40);
}

TEST_F(CodedFieldChoiceTest, TheOptionsButtonAsksForTheStaggeringPageAndChangesNothing) {
  ASSERT_TRUE(Open(model::kSubjects));
  data::SetCurrentElement(1);
  const model::Record r = model::SubjectRecord(1);
  r[146] = 0x05;
  editors::Editors().pendingInitialCondition = -1;
  OnDialog("ElijaEscalonamiento", [](DialogDriver& d) {
    EXPECT_TRUE(d.Enabled(1999));  // in the subjects' data window
    d.ClickRow(200, 3);
    d.Click(1999);
  });
  editors::RunFieldDialog(data::CurrentFieldEditTarget(), 22);
  EXPECT_EQ(r[146], 0x05);
  EXPECT_EQ(editors::Editors().pendingInitialCondition, (1 << 16) | (22 << 8));
}

}  // namespace
}  // namespace editorstest
