// Every item of the blocks window's menu and context menu reaches an action
// of its command table (the scroll items their own handling), but for the
// items listed here with the reason they stay greyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/menu.h"
#include "platform/resources.h"
#include "services/scroll_commands.h"
#include "blocks/window/blocks_window.h"

namespace {

struct Exception {
  int id;
  const char* reason;
};

// None: every command of the menus is built.
constexpr Exception kGreyedForGood[] = {{0, ""}};

bool IsException(int id) {
  return std::any_of(std::begin(kGreyedForGood), std::end(kGreyedForGood), [id](const Exception& e) { return e.id == id; });
}

void CollectCommands(platform::MenuHandle menu, std::vector<int>& ids) {
  for (int i = 0; i < platform::MenuItemCount(menu); ++i) {
    const platform::MenuHandle popup = platform::SubMenu(menu, i);
    if (popup != platform::kNoMenu) {
      CollectCommands(popup, ids);
      continue;
    }
    const int id = platform::MenuItemIdAt(menu, i);
    if (id > 0) ids.push_back(id);
  }
}

// The items of a menu resource whose command has no action in the table.
std::vector<int> ItemsWithoutAction(const char* menuName) {
  const platform::MenuHandle menu = platform::LoadMenuResource(menuName);
  EXPECT_NE(menu, platform::kNoMenu) << menuName;
  std::vector<int> ids;
  CollectCommands(menu, ids);
  platform::DestroyMenu(menu);
  EXPECT_GT(ids.size(), 10u) << menuName;
  std::vector<int> missing;
  for (int id : ids) {
    const bool scroll = id >= services::kFirstScrollCommand && id <= services::kLastScrollCommand;
    if (!scroll && !blocks::IsBlocksCommandBuilt(id) && !IsException(id)) missing.push_back(id);
  }
  return missing;
}

TEST(BlocksMenuActions, EveryItemOfTheMenusHasAnAction) {
  ASSERT_EQ(platform::LoadResources(), "");
  EXPECT_EQ(ItemsWithoutAction("ProgHorBlo"), std::vector<int>{});
  EXPECT_EQ(ItemsWithoutAction("MenuContextoBloques"), std::vector<int>{});
}

}  // namespace
