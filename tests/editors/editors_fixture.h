#pragma once
// The data window's school for the editors' dialogs: undo buffers ready,
// dialog scripts cleared before and checked after each test.
#include "data_fixture.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"

namespace editorstest {

class EditorsTest : public datatest::DataWindowTest {
 protected:
  void SetUp() override {
    datatest::DataWindowTest::SetUp();
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    platform::driver::ClearDialogScripts();
  }
  void TearDown() override {
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
    datatest::DataWindowTest::TearDown();
  }
};

}  // namespace editorstest
