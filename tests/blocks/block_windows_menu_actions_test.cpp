// Every item of the menus of the second blocks window, the classes of
// teachers and of subjects and the assignment grid reaches an action of the
// window's dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/assignment_grid.h"
#include "blocks/class_teacher_window.h"
#include "blocks/second_blocks_window.h"
#include "platform/resources.h"
#include "tests/fixtures/menu_guard.h"

namespace {

constexpr fixtures::GuardedMenu kMenus[] = {
    {"PROGHORBLO2", blocks::SecondBlocksCommandBuilt},
    {"ProgHorClaPro", blocks::ClassTeacherCommandBuilt},
    {"MenuContextoClapro", blocks::ClassTeacherCommandBuilt},
    {"ProgHorProAsi", blocks::ClassTeacherCommandBuilt},
    {"MenuContextoProasi", blocks::ClassTeacherCommandBuilt},
    {"ProgHorAsgPro", blocks::AssignmentGridCommandBuilt},
};

TEST(BlockWindowsMenuActions, EveryItemOfTheMenusHasAnAction) {
  ASSERT_EQ(platform::LoadResources(), "");
  EXPECT_EQ(fixtures::MenusWithItemsWithoutAction(kMenus), std::vector<std::string>{});
}

}  // namespace
