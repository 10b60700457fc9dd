// Every item of the menus of the tutorships windows and of the teaching
// teams reaches an action of the window's dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resources.h"
#include "tests/fixtures/menu_guard.h"
#include "tutorships/grid_window.h"
#include "tutorships/teaching_teams_window.h"
#include "tutorships/tutorship_window.h"

namespace {

constexpr fixtures::GuardedMenu kMenus[] = {
    {"PROGHORTUTGRPR", tutorships::TutorshipWindowCommandBuilt},
    {"ProgHorTutorias", tutorships::TutorshipsGridCommandBuilt},
    {"MenuContextoTutorias", tutorships::TutorshipsGridCommandBuilt},
    {"ProgHorProfCom", tutorships::CommonTeachersGridCommandBuilt},
    {"MenuContextoProfcom", tutorships::CommonTeachersGridCommandBuilt},
    {"ProgHorEquDoa", tutorships::TeachingTeamsCommandBuilt},
    {"ProgHorEquDop", tutorships::TeachingTeamsCommandBuilt},
};

TEST(TutorshipsMenuActions, EveryItemOfTheMenusHasAnAction) {
  ASSERT_EQ(platform::LoadResources(), "");
  EXPECT_EQ(fixtures::MenusWithItemsWithoutAction(kMenus), std::vector<std::string>{});
}

}  // namespace
