// Items that could do nothing are greyed: "Código erróneo" without active
// administration codes, "Sesiones horarias de Itaca..." without ITACA codes,
// and the units window's conditioning teachers and groups without an
// element tied to another.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "files/admin_codes.h"
#include "model/model.h"
#include "platform/testing/menus.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "main_menu_commands.h"

namespace {

using apptest::kGroupsDataWindow;
using apptest::kUnitsWindow;

constexpr int kWrongCode = 1888;
constexpr int kItacaSessions = 2453;
constexpr int kConditioningTeachers = 1507;
constexpr int kConditioningGroups = 1509;

class DeadItemsGreyingTest : public apptest::StartedShellTest {
 protected:
  // The items the window of the main menu's command offers enabled.
  std::vector<int> Offered(int command) {
    const platform::WindowHandle old = services::ShellState().workWindow;
    if (old != platform::kNoWindow) platform::DestroyAppWindow(old);
    platform::PostMsg(main_, platform::CommandMessage(command));
    platform::DispatchPending();
    return platform::driver::EnabledMenuBarCommands(services::ShellState().workWindow);
  }
  static bool Holds(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
};

TEST_F(DeadItemsGreyingTest, TheCodeItemsFollowTheAdministrationCodes) {
  ASSERT_GT(fixtures::BuildSchool(fixtures::SmallSchool()), 0);
  std::vector<int> offered = Offered(kGroupsDataWindow);
  EXPECT_FALSE(Holds(offered, kWrongCode));
  EXPECT_FALSE(Holds(offered, kItacaSessions));
  files::SetCodeSetNumber(1);
  files::SetAdministrationSystem(files::kItaca);
  offered = Offered(kGroupsDataWindow);
  EXPECT_TRUE(Holds(offered, kWrongCode));
  EXPECT_TRUE(Holds(offered, kItacaSessions));
  files::SetAdministrationSystem(files::kSeneca);
  offered = Offered(kGroupsDataWindow);
  EXPECT_TRUE(Holds(offered, kWrongCode));
  EXPECT_FALSE(Holds(offered, kItacaSessions));
  files::SetCodeSetNumber(0);
}

TEST_F(DeadItemsGreyingTest, TheConditioningItemsNeedATiedElement) {
  ASSERT_GT(fixtures::BuildSchool(fixtures::SmallSchool()), 0);
  const std::vector<int> offered = Offered(kUnitsWindow);
  ASSERT_TRUE(Holds(offered, 1392)) << "the list is not empty";
  EXPECT_FALSE(Holds(offered, kConditioningTeachers));
  EXPECT_FALSE(Holds(offered, kConditioningGroups));
}

}  // namespace
