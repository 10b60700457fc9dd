// Every item of the data window's menus (one for each kind of element) and
// of its context menu reaches an action.
#include <gtest/gtest.h>

#include <vector>

#include "data/data_window.h"
#include "platform/resources.h"
#include "tests/fixtures/menu_guard.h"

namespace {

TEST(DataMenuActions, EveryItemOfTheMenusHasAnAction) {
  ASSERT_EQ(platform::LoadResources(), "");
  for (const char* menu : {"PROGHORDATA", "PROGHORDATG", "PROGHORDATL", "PROGHORDATP", "MenuContextoDatos"}) {
    EXPECT_EQ(fixtures::ItemsWithoutAction(menu, data::DataCommandBuilt), std::vector<int>{}) << menu;
  }
}

TEST(DataMenuActions, TheSingleElementWindowsHelpHasAnAction) {
  ASSERT_EQ(platform::LoadResources(), "");
  EXPECT_EQ(fixtures::ItemsWithoutAction("Menu_Ayuda", data::SingleElementCommandBuilt), std::vector<int>{});
}

}  // namespace
