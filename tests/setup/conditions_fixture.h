#pragma once
// What the tests of the conditions pages share: a settings file of their own
// with the default bounds, a new timetable, undo buffers, the highlight of
// changed values on every page, and dialog scripts run with the dialog active;
// with the words and times of the parameter block the pages and the option
// dialogs show.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/files.h"
#include "files/run_parameter_block.h"
#include "model/model.h"
#include "platform/resources.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/test_paths.h"

namespace conditions_test {

constexpr platform::ColourRef kHighlight = 0x0000C0;

// Runs the script when the dialog opens, with the dialog active as the
// user's click would leave it (focus changes reach only the active window).
inline void OnDialog(std::string_view name, std::function<void(platform::driver::DialogDriver&)> script) {
  platform::driver::OnDialog(name, [script](platform::driver::DialogDriver& d) {
    platform::ActivateWindow(d.Handle());
    script(d);
  });
}

// A turn of the wheel over the dialog itself, away from its controls.
inline void WheelOverDialog(platform::driver::DialogDriver& d, int delta, unsigned modifiers = 0) {
  const platform::Rect r = platform::ClientRect(d.Handle());
  platform::driver::Wheel(d.Handle(), {r.right - 2, 2}, delta, modifiers);
}

// The cell of a grid of the pages: its column and row.
inline int Cell(int column, int row) { return column * 256 + row; }

// Word n of the parameter block.
inline int Word(int n) { return model::ParameterWord(2 * n); }
inline void SetWord(int n, int value) { model::SetParameterWord(2 * n, value); }

inline int Periods() { return model::PeriodsPerDay(); }
// The start and end of period p, in minutes.
inline void SetTimes(int p, int start, int end) {
  model::SetParameterWord(model::kPeriodStartOffset + 2 * p, start);
  model::SetParameterWord(model::kPeriodEndOffset + 2 * p, end);
}

// Every option of the runs back to zero.
inline void ClearRunParameters() { std::fill(files::RunParameterBlock().begin(), files::RunParameterBlock().end(), 0); }

inline std::vector<std::string> Texts() {
  std::vector<std::string> texts;
  for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
  return texts;
}

class ConditionsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::LoadResources(), "");
    folder_ = std::filesystem::temp_directory_path() / ("vako_setup_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    const std::filesystem::path settings = folder_ / files::kSettingsFileName;
    std::filesystem::copy_file(test_paths::DefaultSettings(), settings, std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(files::OpenSettingsFile(settings.string()), files::SettingsOpen::Opened);
    ASSERT_TRUE(fixtures::NewTimetable());
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    model::BuildDayTables();
    model::Model().modifiedFlags = 0;
    // The highlight of changed values on the pages (view types 4 to 7).
    auto& shell = services::ShellState();
    shell.preferences.fill(0);
    services::WriteU32(shell.preferences.data() + services::pref::kViewTypeMasks + 16, 0xF0);
    services::WriteU32(shell.activeColourSet.data() + 32, 0xFFFFFF);
    services::WriteU32(shell.activeColourSet.data() + 36, kHighlight);
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearDialogScripts();
  }
  void TearDown() override {
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
    files::CloseSettingsFile();
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_;
};

}  // namespace conditions_test
