// Every item of the substitutions window's menu and context menu reaches an
// action of its command table (the scroll items and the "select by" items
// their own handling).
#include <gtest/gtest.h>

#include <vector>

#include "platform/resources.h"
#include "substitutions/substitutions_window.h"
#include "tests/fixtures/menu_guard.h"

namespace {

TEST(SubstitutionsMenuActions, EveryItemOfTheMenusHasAnAction) {
  ASSERT_EQ(platform::LoadResources(), "");
  for (const char* menu : {"ProgHorSustit", "MenuContextoSustituciones"}) {
    EXPECT_EQ(fixtures::ItemsWithoutAction(menu, substitutions::SubstitutionCommandBuilt), std::vector<int>{}) << menu;
  }
}

}  // namespace
