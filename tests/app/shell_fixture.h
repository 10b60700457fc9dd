#pragma once
// A program folder with the default settings file, and a start-up of the
// shell in it; everything is released again after each test.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "files/files.h"
#include "platform/types.h"

namespace apptest {

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The settings file of the program folder.
  std::filesystem::path SettingsPath() const;
  std::vector<std::uint8_t> SettingsBytes() const;

 private:
  // What the program keeps for the whole run and a test may change: put
  // back after each test.
  std::string searchText_;
  std::array<std::uint8_t, files::kPrintLabelCount * files::kPrintLabelSize> printLabels_{};
};

// A key as the main loop gives it to the open work window: through the
// window's accelerator table, else to the window itself; then what it posted.
void PressWorkWindowKey(int key, unsigned modifiers = 0);

// The same with the shell started: the main window is open.
class StartedShellTest : public ShellTest {
 protected:
  void SetUp() override;

  platform::WindowHandle main_ = platform::kNoWindow;
};

}  // namespace apptest
