// The ways into the blocks window: the main menu's "Bloques..." (1106) and
// the data window's "Ir a Bloques, seleccionando cursor o selección"
// (Ctrl+Alt+B), which gives way to the blocks window on the blocks of its
// current element.
#include <gtest/gtest.h>

#include "blocks/blocks.h"
#include "data/data.h"
#include "editor_fixture.h"
#include "main_menu_commands.h"

namespace {

using apptest::kGroupsDataWindow;

constexpr int kMainBlocksCommand = 1106;
constexpr int kGoToBlocks = 1868;

class BlocksWindowWaysTest : public apptest::EditorTest {
 protected:
  // Three blocks of subjects with a weekly format, so that the block check
  // finds nothing.
  void SetUpBlocks() {
    for (int day = 0; day < 5; ++day) {
      model::SetSubjectFormat(model::SubjectRecord(w_.mat), day, 1);
      model::SetSubjectFormat(model::SubjectRecord(w_.len), day, 1);
    }
    fixtures::SetBlocks({{5, {{w_.room, w_.mat, w_.ana, {w_.groupA}}}},
                         {3, {{w_.room, w_.len, w_.lui, {w_.groupB}}}},
                         {2, {{w_.room, w_.len, w_.pep, {w_.groupA, w_.groupB}}}}});
  }
  static const std::uint8_t* Active() { return model::ActiveSelectionState().data(); }
};

TEST_F(BlocksWindowWaysTest, TheMainMenuOpensTheBlocksWindowOnEveryBlock) {
  SetUpBlocks();
  app::UpdateMainMenuState();
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kMainBlocksCommand));
  platform::DispatchPending();
  ASSERT_NE(blocks::BlocksWindowHandle(), platform::kNoWindow);
  EXPECT_EQ(services::ShellState().workWindow, blocks::BlocksWindowHandle());
  EXPECT_EQ(platform::WindowTitle(blocks::BlocksWindowHandle()), "Bloques");
  EXPECT_EQ(model::CriterionCode(Active(), 0), 255);
  blocks::CloseBlocksWindow();
  EXPECT_EQ(services::ShellState().workWindow, platform::kNoWindow);
}

TEST_F(BlocksWindowWaysTest, TheDataWindowGivesWayToTheBlocksOfItsCurrentGroup) {
  SetUpBlocks();
  app::UpdateMainMenuState();
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kGroupsDataWindow));
  platform::DispatchPending();
  const platform::WindowHandle dataWindow = data::DataWindowHandle();
  ASSERT_NE(dataWindow, platform::kNoWindow);
  ASSERT_TRUE(platform::driver::ChooseMenuItem(dataWindow, kGoToBlocks));
  platform::DispatchPending();
  EXPECT_EQ(data::DataWindowHandle(), platform::kNoWindow);
  ASSERT_EQ(services::ShellState().workWindow, blocks::BlocksWindowHandle());
  EXPECT_EQ(model::CriterionCode(Active(), 0), model::kGroups);
  EXPECT_EQ(model::CriterionValue(Active(), 0), w_.groupA);
  blocks::CloseBlocksWindow();
}

}  // namespace
