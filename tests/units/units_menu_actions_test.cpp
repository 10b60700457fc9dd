// Every item of the units window's menu and context menu, and every key of
// its accelerator table that can be pressed, reaches an action of its
// command table.
#include <gtest/gtest.h>

#include <vector>

#include "platform/resources.h"
#include "tests/fixtures/menu_guard.h"
#include "units/window/units_command_table.h"

namespace {

bool HasAction(int id) {
  const units::UnitsCommand* command = units::FindUnitsCommand(id);
  return command != nullptr && command->action != nullptr;
}

constexpr fixtures::ExemptItem kUnreachedKeys[] = {
    {1766, "a second entry for Ctrl+Shift+F5 after 1767's: the first entry wins, so the keys run 1767"},
};

TEST(UnitsMenuActions, EveryItemOfTheMenusHasAnAction) {
  ASSERT_EQ(platform::LoadResources(), "");
  for (const char* menu : {"ProgHorUni", "MenuContextoUnidades"}) {
    EXPECT_EQ(fixtures::ItemsWithoutAction(menu, HasAction, kUnreachedKeys), std::vector<int>{}) << menu;
  }
}

}  // namespace
