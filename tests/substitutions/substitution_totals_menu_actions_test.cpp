// Every item of the substitution totals window's menu reaches an action of
// its command table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resources.h"
#include "substitutions/substitution_totals_window.h"
#include "tests/fixtures/menu_guard.h"

namespace {

constexpr fixtures::GuardedMenu kMenus[] = {
    {"PROGHORTOTSUS", substitutions::SubstitutionTotalsCommandBuilt},
};

TEST(SubstitutionTotalsMenuActions, EveryItemOfTheMenusHasAnAction) {
  ASSERT_EQ(platform::LoadResources(), "");
  EXPECT_EQ(fixtures::MenusWithItemsWithoutAction(kMenus), std::vector<std::string>{});
}

}  // namespace
