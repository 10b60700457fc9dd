// Every item of the data window's menus (one for each kind of element) and
// of its context menu, and every key of their accelerator tables, reaches an
// action, but for the keys that the field editor's dispatch receives and
// ignores, since it serves only field codes.
#include <gtest/gtest.h>

#include <vector>

#include "data/data_window.h"
#include "platform/resources.h"
#include "tests/fixtures/menu_guard.h"

namespace {

constexpr fixtures::ExemptItem kFieldEditorKeys[] = {
    {905, "Alt+Left: passed to the field editor's dispatch, which ignores it"},
    {906, "Alt+Right: passed to the field editor's dispatch, which ignores it"},
    {1417, "Ctrl+8 (groups, rooms, teachers): passed to the field editor's dispatch, which ignores it"},
    {1277, "Ctrl+9 (groups, rooms, teachers): passed to the field editor's dispatch, which ignores it"},
};

constexpr fixtures::ExemptItem kSingleElementFieldEditorKeys[] = {
    {905, "Alt+Left: passed to the field editor's dispatch, which ignores it"},
    {906, "Alt+Right: passed to the field editor's dispatch, which ignores it"},
    {1059, "Alt+X: passed to the field editor's dispatch, which ignores it; F8 closes the window"},
};

TEST(DataMenuActions, EveryItemOfTheMenusHasAnAction) {
  ASSERT_EQ(platform::LoadResources(), "");
  for (const char* menu : {"PROGHORDATA", "PROGHORDATG", "PROGHORDATL", "PROGHORDATP", "MenuContextoDatos"}) {
    EXPECT_EQ(fixtures::ItemsWithoutAction(menu, data::DataCommandBuilt, kFieldEditorKeys), std::vector<int>{})
        << menu;
  }
}

TEST(DataMenuActions, TheSingleElementWindowsHelpAndKeysHaveAnAction) {
  ASSERT_EQ(platform::LoadResources(), "");
  EXPECT_EQ(fixtures::ItemsWithoutAction("Menu_Ayuda", data::SingleElementCommandBuilt, kSingleElementFieldEditorKeys,
                                         "PROGHORDAT1"),
            std::vector<int>{});
}

}  // namespace
