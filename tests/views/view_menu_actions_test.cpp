// Every item of the menus of the timetable view, the timetable editor in
// both its forms and the room assignment window reaches an action of the
// window's dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resources.h"
#include "tests/fixtures/menu_guard.h"
#include "views/editor_commands.h"
#include "views/room_assignment.h"
#include "views/timetable_view_commands.h"

namespace {

constexpr fixtures::GuardedMenu kMenus[] = {
    {"ProgVistaHorarios", views::TimetableViewCommandBuilt},
    {"ProgHorAsignaAul", views::RoomAssignmentCommandBuilt},
    {"ProgHorEdiHor", views::EditorCommandBuilt},
    {"MenuContextoVerEditar", views::EditorCommandBuilt},
    {"ProgHorEdiHorhor", views::EditorCommandBuilt},
};

TEST(ViewMenuActions, EveryItemOfTheMenusHasAnAction) {
  ASSERT_EQ(platform::LoadResources(), "");
  EXPECT_EQ(fixtures::MenusWithItemsWithoutAction(kMenus), std::vector<std::string>{});
}

}  // namespace
