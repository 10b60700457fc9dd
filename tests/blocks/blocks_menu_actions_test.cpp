// Every item of the blocks window's menu and context menu, and every key of
// its accelerator table, reaches an action of its command table (the scroll
// items their own handling), but for two keys with no effect here.
#include <gtest/gtest.h>

#include <vector>

#include "blocks/window/blocks_window.h"
#include "platform/resources.h"
#include "services/scroll_commands.h"
#include "tests/fixtures/menu_guard.h"

namespace {

bool HasAction(int id) {
  const bool scroll = id >= services::kFirstScrollCommand && id <= services::kLastScrollCommand;
  return scroll || blocks::IsBlocksCommandBuilt(id);
}

constexpr fixtures::ExemptItem kKeysWithoutEffect[] = {
    {1405, "Ctrl+L: no effect in the blocks window"},
    {1406, "Ctrl+K: no effect in the blocks window"},
};

TEST(BlocksMenuActions, EveryItemOfTheMenusHasAnAction) {
  ASSERT_EQ(platform::LoadResources(), "");
  for (const char* menu : {"ProgHorBlo", "MenuContextoBloques"}) {
    EXPECT_EQ(fixtures::ItemsWithoutAction(menu, HasAction, kKeysWithoutEffect), std::vector<int>{}) << menu;
  }
}

}  // namespace
