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

// Alt+click on a caption edits the initial condition of the clicked field,
// not of the one under the field cursor: a field edited in place takes the
// field cursor, one with a value of its own opens the value dialog. Rooms
// have no initial conditions: nothing opens.
TEST_F(FieldCaptionClickTest, AltClickOnACaptionEditsTheInitialConditionOfThatField) {
  struct Case {
    int kind;
    int code;
    bool valueDialog;
  };
  const Case cases[] = {{model::kTeachers, kMaxGaps, false}, {model::kGroups, 42, true}, {model::kRooms, 4, false}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Open(c.kind));
    data::SetCurrentElement(1);
    if (c.kind != model::kRooms) {
      // "Editar Condición Inicial..." chosen and cancelled first: no field an
      // earlier edit left waiting stands in for the clicked one.
      OnDialog("SeleccionaCondiniCampo", [](DialogDriver& d) { d.Click(2); });
      Command(2570);
    }
    const int position = model::FieldCodeIndex(c.code, c.kind);
    ASSERT_EQ(data::DataWindow().fieldCursor, 0);
    bool asked = false;
    OnDialog("PideValorCondIniDato", [&asked](DialogDriver& d) {
      asked = true;
      d.Click(2);
    });
    bool chooser = false;
    OnDialog("SeleccionaCondiniCampo", [&chooser](DialogDriver& d) {
      chooser = true;
      d.Click(2);
    });
    const platform::Rect caption = data::DataWindow().captions[static_cast<std::size_t>(position)];
    platform::driver::Click(window_, {(caption.left + caption.right) / 2, (caption.top + caption.bottom) / 2},
                            platform::driver::Button::Left, platform::mod::kAlt);
    platform::DispatchPending();
    EXPECT_EQ(asked, c.valueDialog) << c.code;
    EXPECT_FALSE(chooser) << c.code;
    const bool inPlace = !c.valueDialog && c.kind != model::kRooms;
    EXPECT_EQ(data::DataWindow().fieldCursor, inPlace ? position : 0) << c.code;
    platform::driver::ClearDialogScripts();
    Close();
  }
}

}  // namespace
}  // namespace datatest
