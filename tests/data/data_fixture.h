#pragma once
// The data window over the small school of the fixture builder, opened on
// a kind and driven through its messages, keys and mouse; a plain main
// window owns it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/testing/dialog_script.h"
#include "platform/types.h"

namespace datatest {

class DataWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the data window on the kind; false when it did not open.
  bool Open(int kind);
  void Close();
  // Sends a command as the menu or an accelerator would.
  void Command(int id);
  // The text of a child control of the data window.
  std::string ChildText(int id) const;
  int Cursor() const;
  // Whether an item of the window's menu is there and greyed.
  bool HasItem(int id) const;
  bool Greyed(int id) const;
  std::string LastMessageText() const;
  // Presses the button of field `code` of the element in the open window,
  // the field's dialog answered by `answer`.
  void PressFieldButton(int kind, int element, int code, std::function<void(platform::driver::DialogDriver&)> answer,
                        const char* dialog);

  platform::WindowHandle main_ = platform::kNoWindow;
  platform::WindowHandle window_ = platform::kNoWindow;
};

}  // namespace datatest
