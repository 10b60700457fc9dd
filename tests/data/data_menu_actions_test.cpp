// Every item of the data window's menus (one for each kind of element) and
// of its context menu reaches an action, but for the items listed here with
// the reason.
#include <gtest/gtest.h>

#include <vector>

#include "data/data_window.h"
#include "platform/resources.h"
#include "tests/fixtures/menu_guard.h"

namespace {

constexpr fixtures::GreyedItem kNotBuiltYet[] = {
    {2469, "Poner anchura y altura en cuadros diálogo: the copy of the list's sizes into the dialogs' list layouts is not built yet"},
};

TEST(DataMenuActions, EveryItemOfTheMenusHasAnAction) {
  ASSERT_EQ(platform::LoadResources(), "");
  for (const char* menu : {"PROGHORDATA", "PROGHORDATG", "PROGHORDATL", "PROGHORDATP", "MenuContextoDatos"}) {
    EXPECT_EQ(fixtures::ItemsWithoutAction(menu, data::DataCommandBuilt, kNotBuiltYet), std::vector<int>{}) << menu;
  }
}

}  // namespace
