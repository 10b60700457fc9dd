// Every item of the notes editor's menu reaches an action of its command
// table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resources.h"
#include "tests/fixtures/menu_guard.h"
#include "ui/notes_editor.h"

namespace {

constexpr fixtures::GuardedMenu kMenus[] = {
    {"ProgHorProgEdi", ui::NotesEditorCommandBuilt},
};

TEST(NotesEditorMenuActions, EveryItemOfTheMenusHasAnAction) {
  ASSERT_EQ(platform::LoadResources(), "");
  EXPECT_EQ(fixtures::MenusWithItemsWithoutAction(kMenus), std::vector<std::string>{});
}

}  // namespace
