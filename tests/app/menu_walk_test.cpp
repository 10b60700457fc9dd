// Every item a user finds enabled in the menus of the editor (both forms and
// its context menu), of "Ver horarios" and of the room assignment window
// reaches an action of that window: each item is chosen through the menus,
// on the window opened afresh, and none may fall through to the default
// procedure, where a command no window answers ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "editor_fixture.h"
#include "main_menu_commands.h"
#include "services/program_preferences.h"
#include "views/room_assignment_state.h"

namespace {

using apptest::At;
using apptest::EntryWords;
using apptest::UnitSpec;
using platform::WindowHandle;

using apptest::kExitProgram;  // not walked
constexpr int kWalkedViewCommand = 1149;  // "Ver horarios"
constexpr int kContextMenusPreference = 66;

bool WasDropped(int id) {
  const std::vector<int>& dropped = platform::driver::DroppedCommands();
  return std::find(dropped.begin(), dropped.end(), id) != dropped.end();
}

class MenuWalkTest : public apptest::EditorTest {
 protected:
  std::vector<UnitSpec> Units() const {
    return {UnitSpec(At(0, 1), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
            UnitSpec(At(0, 3), {EntryWords{w_.room, w_.len, w_.lui, {w_.groupA}}}),
            UnitSpec(At(1, 0), {EntryWords{w_.room, w_.mat, w_.lui, {w_.groupA, w_.groupB}}}),
            UnitSpec(model::kNotPlaced, {EntryWords{w_.room, w_.len, w_.pep, {w_.groupB}}})};
  }

  // The work window of the main menu's command on a fresh copy of the units,
  // with the cursor on the group's class on Monday, period 2.
  // The preferences as the walk began, so that an item chosen earlier (a
  // width, an option) leaves no trace in the next window.
  void OpenFresh(int command) {
    CloseWork();
    views::Editor() = views::EditorState{};
    services::ShellState().preferences = preferences_;
    OpenWith(Units(), command);
    platform::MoveWindowTo(Editor(), {0, 0, 1100, 760});
    platform::DispatchPending();
    if (command != views::kEditorCommand) return;
    ShowGroup(w_.groupA);
    ClickCell(0, 1);
  }
  static void CloseWork() {
    if (Editor() != platform::kNoWindow) platform::DestroyAppWindow(Editor());
    platform::DispatchPending();
  }

  // Chooses, one by one on a freshly opened window, each item the window's
  // menu bar offers; the items whose command the window dropped.
  std::vector<int> DroppedMenuBarItems(int command) {
    preferences_ = services::ShellState().preferences;
    OpenFresh(command);
    const std::vector<int> offered = platform::driver::EnabledMenuBarCommands(Editor());
    EXPECT_GT(offered.size(), 20u);
    std::vector<int> dropped;
    for (const int id : offered) {
      if (id == kExitProgram) continue;
      OpenFresh(command);
      platform::driver::ClearDroppedCommands();
      // A size step can stand at its limit in the reopened window.
      if (platform::driver::ChooseMenuItem(Editor(), id) && WasDropped(id)) dropped.push_back(id);
    }
    return dropped;
  }

  // The same for the editor's context menu, shown by the menu key.
  std::vector<int> DroppedContextMenuItems(int command) {
    preferences_ = services::ShellState().preferences;
    OpenFresh(command);
    const std::vector<int> offered = ContextMenuChoice(0);
    EXPECT_GT(offered.size(), 3u);
    std::vector<int> dropped;
    for (const int id : offered) {
      if (id == kExitProgram) continue;
      OpenFresh(command);
      platform::driver::ClearDroppedCommands();
      ContextMenuChoice(id);
      if (WasDropped(id)) dropped.push_back(id);
    }
    return dropped;
  }

  // Shows the context menu and chooses the item (0 closes it); the items it
  // offered.
  static std::vector<int> ContextMenuChoice(int id) {
    platform::driver::ClearShownPopupMenus();
    platform::driver::ScriptPopupMenuChoices({id});
    platform::Message menuKey;
    menuKey.id = platform::Msg::ContextMenu;
    menuKey.fromKeyboard = true;
    menuKey.control = Editor();
    platform::SendMsg(Editor(), menuKey);
    platform::DispatchPending();
    const auto& shown = platform::driver::ShownPopupMenus();
    if (shown.empty()) return {};
    return platform::driver::EnabledPopupCommands(shown.front().menu);
  }

  decltype(services::ShellState().preferences) preferences_{};

  void TearDown() override {
    platform::driver::ClearShownPopupMenus();
    platform::driver::ClearShownMessageBoxes();
    EditorTest::TearDown();
  }
};

TEST_F(MenuWalkTest, EveryOfferedItemOfTheEditorReachesItsAction) {
  EXPECT_EQ(DroppedMenuBarItems(views::kEditorCommand), std::vector<int>{});
}

TEST_F(MenuWalkTest, EveryOfferedItemOfTheHorizontalEditorReachesItsAction) {
  EXPECT_EQ(DroppedMenuBarItems(views::kHorizontalEditorCommand), std::vector<int>{});
}

TEST_F(MenuWalkTest, EveryOfferedItemOfTheEditorsContextMenuReachesItsAction) {
  services::pref::SetInt16(kContextMenusPreference, 0xFFFF);
  EXPECT_EQ(DroppedContextMenuItems(views::kEditorCommand), std::vector<int>{});
  EXPECT_EQ(DroppedContextMenuItems(views::kHorizontalEditorCommand), std::vector<int>{});
}

TEST_F(MenuWalkTest, EveryOfferedItemOfTheTimetableViewReachesItsAction) {
  EXPECT_EQ(DroppedMenuBarItems(kWalkedViewCommand), std::vector<int>{});
}

TEST_F(MenuWalkTest, EveryOfferedItemOfTheRoomAssignmentReachesItsAction) {
  EXPECT_EQ(DroppedMenuBarItems(views::kRoomAssignmentCommand), std::vector<int>{});
}

TEST_F(MenuWalkTest, ACommandNoWindowAnswersIsCaught) {
  OpenFresh(views::kEditorCommand);
  platform::driver::ClearDroppedCommands();
  platform::Message unknown;
  unknown.id = platform::Msg::Command;
  unknown.commandId = 4095;
  platform::SendMsg(Editor(), unknown);
  EXPECT_TRUE(WasDropped(4095));
}

}  // namespace
