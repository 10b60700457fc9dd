#pragma once
// A program folder with the default settings file, and a start-up of the
// shell in it; everything is released again after each test.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <optional>
#include <vector>

#include "kept_run_state.h"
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
  std::optional<KeptRunState> kept_;
};

// A key as the main loop gives it to the open work window: through the
// window's accelerator table, else to the window itself; then what it posted.
void PressWorkWindowKey(int key, unsigned modifiers = 0);

// Opens the data window of the kind through the main menu's command, with
// the cursor on the element of the abbreviation (blank-padded to 5); the
// element, -1 when the kind has none such.
int OpenDataWindowOn(int kind, const std::string& abbreviation);

// The same with the shell started: the main window is open.
class StartedShellTest : public ShellTest {
 protected:
  void SetUp() override;

  platform::WindowHandle main_ = platform::kNoWindow;
};

}  // namespace apptest
