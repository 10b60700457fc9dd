// The folder of the result files: beside the open timetable when a test file
// can be written there, else the folder of a name the user chooses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/resources.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/message_boxes.h"
#include "runs/result_files.h"
#include "services/shell_state.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class ResultFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::LoadResources(), "");
    fs::create_directories(folder_ / "chosen");
    savedPath_ = services::ShellState().currentFilePath;
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearShownChoosers();
  }
  void TearDown() override {
    services::ShellState().currentFilePath = savedPath_;
    platform::driver::ClearShownChoosers();
  }
  static int Notices() { return static_cast<int>(platform::driver::ShownMessageBoxes().size()); }
  fixtures::ScratchFolder scratch_{"result_folder"};
  const fs::path& folder_ = scratch_.path();
  std::string savedPath_;
};

TEST_F(ResultFolder, WithoutAUsableFolderTheUserChoosesOne) {
  struct Case {
    const char* name;
    std::string timetable;  // the open timetable's path without extension
    bool choose;
  };
  const Case cases[] = {{"never saved", "", true},
                        {"missing folder", (folder_ / "missing" / "colegio").string(), true},
                        {"cancelled", "", false}};
  for (const Case& c : cases) {
    runs::SetResultFolder({});  // no run has written yet
    services::ShellState().currentFilePath = c.timetable;
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearShownChoosers();
    platform::driver::ScriptChooserAnswers({c.choose ? platform::driver::AnswerPath(folder_ / "chosen" / "hor_min1.tod")
                                                     : platform::driver::AnswerCancel()});
    EXPECT_EQ(runs::PrepareIntermediateFileFolder(false), c.choose ? 1 : 0) << c.name;
    ASSERT_EQ(Notices(), 1) << c.name;
    EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "Elija un directorio para grabar mínimos") << c.name;
    ASSERT_EQ(platform::driver::ShownChoosers().size(), 1u) << c.name;
    EXPECT_EQ(platform::driver::ShownChoosers()[0].file.proposedName, "hor_min1.tod") << c.name;
    if (c.choose) {
      EXPECT_EQ(runs::ResultFolder(), folder_ / "chosen") << c.name;
    }
  }
}

// A timetable never saved asks for the folder at every run, even after an
// earlier run chose one (that folder may hold another school's results); a
// cancelled choice cancels the run.
TEST_F(ResultFolder, ANeverSavedTimetableAsksAgainAfterAnEarlierRun) {
  services::ShellState().currentFilePath = (folder_ / "colegio").string();
  ASSERT_EQ(runs::PrepareIntermediateFileFolder(false), 1);
  ASSERT_EQ(runs::ResultFolder(), folder_);
  services::ShellState().currentFilePath = "";
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerCancel()});
  EXPECT_EQ(runs::PrepareIntermediateFileFolder(false), 0);
  ASSERT_EQ(Notices(), 1);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "Elija un directorio para grabar mínimos");
  EXPECT_EQ(platform::driver::ShownChoosers().size(), 1u);
  EXPECT_TRUE(runs::ResultFolder().empty()) << "nothing is written where the earlier run wrote";
}

TEST_F(ResultFolder, TheFolderTestLeavesNoFileAndTouchesNone) {
  services::ShellState().currentFilePath = (folder_ / "colegio").string();
  ASSERT_EQ(runs::PrepareIntermediateFileFolder(false), 1);
  EXPECT_EQ(Notices(), 0);
  EXPECT_EQ(runs::ResultFolder(), folder_);
  EXPECT_FALSE(fs::exists(folder_ / "hor_act.tod"));
  { std::ofstream(folder_ / "hor_act.tod") << "kept"; }
  ASSERT_EQ(runs::PrepareIntermediateFileFolder(false), 1);
  EXPECT_EQ(fs::file_size(folder_ / "hor_act.tod"), 4u) << "an existing file is neither removed nor cut";
}

// A link planted under a result file's name leads the folder test nowhere:
// the file it names is not made and the link stays as it was.
TEST_F(ResultFolder, APlantedLinkIsNotFollowed) {
  services::ShellState().currentFilePath = (folder_ / "colegio").string();
  fs::create_directories(folder_ / "ajeno");
  fs::create_symlink(folder_ / "ajeno" / "plantado", folder_ / "hor_act.tod");
  ASSERT_EQ(runs::PrepareIntermediateFileFolder(false), 1);
  EXPECT_EQ(runs::ResultFolder(), folder_);
  EXPECT_FALSE(fs::exists(folder_ / "ajeno" / "plantado"));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder_ / "hor_act.tod")));
}

}  // namespace
