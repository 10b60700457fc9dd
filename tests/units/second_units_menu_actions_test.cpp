// Every item of the second units window's menu reaches an action of its
// dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resources.h"
#include "tests/fixtures/menu_guard.h"
#include "units/window/second_units_window.h"

namespace {

constexpr fixtures::GuardedMenu kMenus[] = {
    {"PROGHORUNI2", units::SecondUnitsCommandBuilt},
};

TEST(SecondUnitsMenuActions, EveryItemOfTheMenusHasAnAction) {
  ASSERT_EQ(platform::LoadResources(), "");
  EXPECT_EQ(fixtures::MenusWithItemsWithoutAction(kMenus), std::vector<std::string>{});
}

}  // namespace
