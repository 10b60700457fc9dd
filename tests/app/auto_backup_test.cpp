/*
 * Exercises how the program's start and end treat a backup file found in the program folder. The
 * fixture plants that file before each test, so a start meets it and asks first about deleting,
 * then about renaming. Answers are scripted before the start, because the questions come up inside
 * that call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/app_state.h"
#include "app/startup.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "platform/os.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "shell_fixture.h"

namespace {

namespace fs = std::filesystem;
using platform::driver::ScriptMessageBoxAnswers;
using platform::driver::ShownMessageBoxes;

class AutoBackupTest : public apptest::ShellTest {
 protected:
  void SetUp() override {
    apptest::ShellTest::SetUp();
    // The literal is split because a hex escape takes every hex digit after it, and the "b" of
    // "bk" is one.
    backup_ = platform::ProgramFolder() / "\xC2\xB1" "bk" "\xC2\xB1" ".tod";
    std::ofstream(backup_) << "copia";
  }
  void TearDown() override {
    // With an error code, removal doesn't throw; a file the test already moved or deleted is no
    // error.
    std::error_code error;
    fs::remove(backup_, error);
    fs::remove(renamed_, error);
    apptest::ShellTest::TearDown();
  }

  fs::path backup_;
  fs::path renamed_ = fs::temp_directory_path() / "vako_rescatado.tod";
};

TEST_F(AutoBackupTest, RefusingBothQuestionsEndsTheStartAndKeepsTheCopy) {
  ScriptMessageBoxAnswers({platform::kAnswerNo, platform::kAnswerNo});
  EXPECT_FALSE(app::StartUp(""));
  ASSERT_EQ(ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(ShownMessageBoxes()[0].text,
            backup_.string() + "\nEste archivo existe ya\n¿Borrar el archivo?");
  EXPECT_EQ(ShownMessageBoxes()[0].defaultButton, 2);
  EXPECT_EQ(ShownMessageBoxes()[1].text, backup_.string() + "\n¿Renombrar o mover el archivo?");
  EXPECT_TRUE(fs::exists(backup_));
  EXPECT_EQ(platform::FindTopLevelWindow("ProgHorTod"), platform::kNoWindow);
}

TEST_F(AutoBackupTest, RenamedCopyGetsATimetableExtensionAndTheStartGoesOn) {
  platform::driver::OnDialog("RenombrarArchivo", [&](platform::driver::DialogDriver& d) {
    EXPECT_EQ(d.Text(100), backup_.string());
    EXPECT_EQ(d.Text(102), backup_.string());
    // Typed as .txt but expected at renamed_, which ends in .tod.
    d.SetText(102, (fs::temp_directory_path() / "vako_rescatado.txt").string());
    d.Click(1);
  });
  ScriptMessageBoxAnswers({platform::kAnswerNo, platform::kAnswerYes});
  ASSERT_TRUE(app::StartUp(""));
  EXPECT_FALSE(fs::exists(backup_));
  EXPECT_TRUE(fs::exists(renamed_));
}

TEST_F(AutoBackupTest, NormalEndDeletesTheCopyLeftByThisRun) {
  // Without the planted copy the start has nothing to ask about.
  fs::remove(backup_);
  ASSERT_TRUE(app::StartUp(""));
  std::ofstream(backup_) << "copia de esta sesión";
  platform::Message close;
  close.id = platform::Msg::Close;
  // Posted before the loop runs, so the loop finds it queued and can end.
  platform::PostMsg(services::ShellState().mainWindow, close);
  EXPECT_EQ(app::RunMessageLoopAndShutDown(), 0);
  EXPECT_FALSE(fs::exists(backup_));
}

}  // namespace
