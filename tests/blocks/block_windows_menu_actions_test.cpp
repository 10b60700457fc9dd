// Every item of the menus of the second blocks window, the classes of
// teachers and of subjects and the assignment grid, and every key of their
// accelerator tables, reaches an action of the window's dispatch, but for
// the assignment grid's day scrolling, which never applies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/assignment_grid.h"
#include "blocks/class_teacher_window.h"
#include "blocks/second_blocks_window.h"
#include "platform/resources.h"
#include "tests/fixtures/menu_guard.h"

namespace {

constexpr fixtures::ExemptItem kGridDayScroll[] = {
    {905, "Alt+Left scrolls the grid a day left when not every day is shown, and every day is"},
    {906, "Alt+Right scrolls the grid a day right when not every day is shown, and every day is"},
};

constexpr fixtures::GuardedMenu kMenus[] = {
    {"PROGHORBLO2", blocks::SecondBlocksCommandBuilt},
    {"ProgHorClaPro", blocks::ClassTeacherCommandBuilt},
    {"MenuContextoClapro", blocks::ClassTeacherCommandBuilt},
    {"ProgHorProAsi", blocks::ClassTeacherCommandBuilt},
    {"MenuContextoProasi", blocks::ClassTeacherCommandBuilt},
    {"ProgHorAsgPro", blocks::AssignmentGridCommandBuilt, kGridDayScroll},
};

TEST(BlockWindowsMenuActions, EveryItemOfTheMenusHasAnAction) {
  ASSERT_EQ(platform::LoadResources(), "");
  EXPECT_EQ(fixtures::MenusWithItemsWithoutAction(kMenus), std::vector<std::string>{});
}

}  // namespace
