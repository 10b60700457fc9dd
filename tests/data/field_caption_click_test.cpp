// A Ctrl+click on a field's caption of the data window edits that field for
// many elements, the cell editor open at once on the current element.
#include <gtest/gtest.h>

#include "data/data.h"
#include "data/data_state.h"
#include "data_fixture.h"
#include "editors/editors.h"
#include "model/model.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/window.h"
#include "services/program_preferences.h"

namespace datatest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

class FieldCaptionClickTest : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    services::pref::SetByte(186, 0);  // the first layout of the editor
  }
};

TEST_F(FieldCaptionClickTest, CtrlClickOnACaptionOpensTheFieldForTheSelectionWithItsCellEditorOpen) {
  ASSERT_TRUE(Open(model::kTeachers));
  data::SetCurrentElement(2);
  platform::DispatchPending();
  const model::Record r = model::TeacherRecord(2);
  model::ConditionValueByLetter(r, kMaxGaps, 5);
  const platform::Rect caption =
      data::DataWindow().captions[static_cast<std::size_t>(model::FieldCodeIndex(kMaxGaps, model::kTeachers))];
  OnDialog("EditaCampoDatos", [](DialogDriver& d) {
    platform::DispatchPending();
    ASSERT_TRUE(d.Shown(1000));  // at once, on the current teacher
    EXPECT_EQ(d.Text(1000), "5");
    d.SetText(1000, "");
    d.Type(1000, "9");
    d.PressKey(platform::key::kEnter);
    d.Focus(1);
    d.Click(1);
  });
  platform::driver::Click(window_, {(caption.left + caption.right) / 2, (caption.top + caption.bottom) / 2},
                          platform::driver::Button::Left, platform::mod::kControl);
  EXPECT_EQ(model::ConditionValueByLetter(r, kMaxGaps, -1), 9);
  EXPECT_EQ(editors::EditAtOnceRequest(), -1);
}

}  // namespace
}  // namespace datatest
