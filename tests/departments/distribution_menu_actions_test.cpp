// Every item of the distribution window's menu and context menu reaches an
// action of its command table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "departments/distribution_parts.h"
#include "platform/resources.h"
#include "tests/fixtures/menu_guard.h"

namespace {

constexpr fixtures::GuardedMenu kMenus[] = {
    {"ProgHorReparto", departments::DistributionCommandBuilt},
    {"MenuContextoReparto", departments::DistributionCommandBuilt},
};

TEST(DistributionMenuActions, EveryItemOfTheMenusHasAnAction) {
  ASSERT_EQ(platform::LoadResources(), "");
  EXPECT_EQ(fixtures::MenusWithItemsWithoutAction(kMenus), std::vector<std::string>{});
}

}  // namespace
