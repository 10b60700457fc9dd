#pragma once
// The data window's school for the editors' dialogs: undo buffers ready,
// dialog scripts cleared before and checked after each test.
#include "data_fixture.h"
#include "model/model.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"

namespace editorstest {

using datatest::kMaxGaps;

// The preference byte of the editors' layout.
constexpr int kLayoutPreference = 186;

class EditorsTest : public datatest::DataWindowTest {
 protected:
  void SetUp() override {
    datatest::DataWindowTest::SetUp();
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    platform::driver::ClearDialogScripts();
  }
  void TearDown() override {
    for (const auto& name : platform::driver::UnscriptedDialogs()) ADD_FAILURE() << name;
    platform::driver::ClearDialogScripts();
    datatest::DataWindowTest::TearDown();
  }
};

// Earlier tests may leave a modifier reported as held: pressing and
// releasing them starts the clicks from a clean state.
inline void ReleaseModifiers(platform::driver::DialogDriver& d) {
  d.PressKey(platform::key::kShift);
  d.PressKey(platform::key::kControl);
}

}  // namespace editorstest
