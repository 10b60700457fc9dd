// The sample school driven through the main windows as a user does it: a
// "Poner/Cambiar" run with its panel, then "Ver horarios"; the window system
// has nothing to warn about on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/main_window.h"
#include "app/message_loop.h"
#include "files/files.h"
#include "platform/menu.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/qt_warnings.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/test_paths.h"

namespace {

namespace fs = std::filesystem;
constexpr int kOpenViewsCommand = 1149;

class QtWarningsTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    platform::driver::ClearDialogScripts();
    school_ = folder_ / "colegio.tod";
    fs::copy_file(test_paths::SampleSchool(), school_, fs::copy_options::overwrite_existing);
  }
  void TearDown() override {
    platform::driver::ClearDialogScripts();
    apptest::StartedShellTest::TearDown();
  }
  // Ctrl with the letter in the main window, translated as the main loop does.
  void PressCtrl(char letter) {
    platform::Message key;
    key.id = platform::Msg::KeyDown;
    key.key = letter;
    key.modifiers = platform::mod::kControl;
    key.window = main_;
    const platform::AcceleratorChoice choice = app::ChooseAccelerator(key);
    ASSERT_TRUE(platform::ApplyAccelerator(choice.target, choice.table, key));
    platform::DispatchPending();
  }

  fixtures::ScratchFolder scratch_{"qt_warnings"};
  const fs::path& folder_ = scratch_.path();
  fs::path school_;
};

TEST_F(QtWarningsTest, ADriverRunOfTheMainWindowsPrintsNoQtWarning) {
  ASSERT_EQ(files::OpenTimetableFile(school_.string(), main_), 1);
  platform::driver::QtWarningRecorder recorder;
  // "Poner/Cambiar" with "Defecto 1", its panel painted in the main window.
  platform::driver::OnDialog("PideIndefPonSimple", [](platform::driver::DialogDriver& d) { d.Click(100); });
  PressCtrl('P');
  platform::InvalidateWindow(main_);
  platform::RepaintNow(main_);
  // "Ver horarios", painted.
  app::DispatchCommand(kOpenViewsCommand);
  platform::DispatchPending();
  const platform::WindowHandle views = services::ShellState().workWindow;
  ASSERT_NE(views, platform::kNoWindow);
  platform::InvalidateWindow(views);
  platform::RepaintNow(views);
  app::CloseWorkWindow();
  platform::DispatchPending();
  EXPECT_EQ(recorder.Warnings(), std::vector<std::string>{});
}

}  // namespace
