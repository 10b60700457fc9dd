// "Grabar bloques selección...": the listed blocks written as text with the
// blocks incompatible with them, once the user agrees to each.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "blocks/window/blocks_window.h"
#include "blocks_window_fixture.h"
#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"

namespace blockstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kCmdSaveListedBlocks = 2752;
constexpr int kShownBlock = 120;

std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Block 2 (listed alone) is incompatible with block 1.
TEST_F(BlockEditingTest, TheBlocksIncompatibleWithTheListedOnesAreSavedWithThemOrNothingIs) {
  ASSERT_TRUE(Open());
  blocks::AddBlockCriterion(0, model::kSubjects, s_.len);
  ASSERT_EQ(Listed(), (std::vector<int>{2}));
  const std::filesystem::path out = folder_ / "bloques.txt";

  platform::driver::ClearShownChoosers();
  OnDialog("GrabaBloques", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(kShownBlock), "1");
    d.Click(2);
  });
  Command(kCmdSaveListedBlocks);
  EXPECT_TRUE(platform::driver::ShownChoosers().empty());
  EXPECT_FALSE(std::filesystem::exists(out));

  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(out)});
  OnDialog("GrabaBloques", [](DialogDriver& d) { d.Click(1); });
  Command(kCmdSaveListedBlocks);
  // Subject, teacher and room then the groups of each entry, as the text
  // export numbers them: block 2 (LEN LUI A2 2A, MUS ANA A1 1A), then 1.
  EXPECT_EQ(Lines(out), (std::vector<std::string>{"1,3,3,2,,2,2,2,0", "0,2,2,0,1"}));
}

}  // namespace
}  // namespace blockstest
