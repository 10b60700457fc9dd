// Menu items and tool-bar buttons are enabled only when their command does
// something, over the whole command table; the recent-file entries and the
// popup texts of the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/command_table.h"
#include "app/main_window.h"
#include "files/files.h"
#include "files/settings_file.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "shell_fixture.h"
#include "tests/fixtures/menu_guard.h"
#include "tests/fixtures/school_builder.h"

namespace {

class CommandEnablingTest : public apptest::StartedShellTest {
 protected:
  // Every command item of the main menu with its popup path.
  std::vector<std::pair<int, platform::MenuHandle>> MenuCommands() {
    std::vector<std::pair<int, platform::MenuHandle>> items;
    std::function<void(platform::MenuHandle)> walk = [&](platform::MenuHandle menu) {
      for (int i = 0; i < platform::MenuItemCount(menu); ++i) {
        if (const platform::MenuHandle sub = platform::SubMenu(menu, i); sub != platform::kNoMenu) {
          walk(sub);
        } else if (const int id = platform::MenuItemIdAt(menu, i); id > 0) {
          items.emplace_back(id, menu);
        }
      }
    };
    walk(platform::WindowMenu(main_));
    return items;
  }
  bool Grey(int id) {
    const unsigned state = platform::MenuItemState(platform::WindowMenu(main_), platform::MenuItemRef::Id(id));
    return (state & platform::menuflag::kGrey) != 0;
  }
};

// Every item of the main menu reaches an action, but for the recent-file
// entries that the list of recent files fills.
TEST_F(CommandEnablingTest, EveryItemOfTheMainMenuHasAnAction) {
  std::vector<int> missing;
  for (const auto& [id, menu] : MenuCommands()) {
    if (id >= app::kFirstRecentFileCommand && id <= app::kLastRecentFileCommand) continue;
    if (!app::CommandAvailable(id)) missing.push_back(id);
  }
  EXPECT_EQ(missing, std::vector<int>{});
}

// The main window's menu resource, with no data and with a school: every
// command reaches an action, but for the recent-file entries.
TEST_F(CommandEnablingTest, EveryItemOfProgHorTodHasAnActionWhateverTheData) {
  std::vector<fixtures::ExemptItem> recent;
  for (int id = app::kFirstRecentFileCommand; id <= app::kLastRecentFileCommand; ++id) {
    recent.push_back({id, "a recent-file entry, filled by the list of recent files"});
  }
  for (bool withSchool : {false, true}) {
    if (withSchool) {
      ASSERT_GT(fixtures::BuildSchool(fixtures::SmallSchool()), 0);
    }
    app::UpdateMainMenuState();
    EXPECT_EQ(fixtures::ItemsWithoutAction("ProgHorTod", app::CommandAvailable, recent), std::vector<int>{})
        << (withSchool ? "with a school" : "with no data");
  }
}

TEST_F(CommandEnablingTest, EnabledItemsAndButtonsHaveAnActionAndTheBarFollowsTheMenu) {
  for (bool withSchool : {false, true}) {
    if (withSchool) {
      ASSERT_GT(fixtures::BuildSchool(fixtures::SmallSchool()), 0);
    }
    app::UpdateMainMenuState();
    for (const auto& [id, menu] : MenuCommands()) {
      if (id >= app::kFirstRecentFileCommand && id <= app::kLastRecentFileCommand) continue;
      if (!Grey(id)) {
        EXPECT_TRUE(app::CommandAvailable(id)) << id << " is enabled without an action";
      }
    }
    const platform::WindowHandle bar = app::AppState().toolBar;
    for (int id : platform::ToolButtonCommands(bar)) {
      if (id <= 0) continue;
      EXPECT_EQ(platform::ToolButtonEnabled(bar, id), !Grey(id)) << id;
      if (platform::ToolButtonEnabled(bar, id)) {
        EXPECT_TRUE(app::CommandAvailable(id)) << id;
      }
    }
  }
  // The file manager, opening, saving, the data windows and every page of
  // the conditions work.
  const platform::WindowHandle bar = app::AppState().toolBar;
  for (int id : {1005, 1012, 1013, 1014, 1015, 1016}) EXPECT_TRUE(platform::ToolButtonEnabled(bar, id)) << id;
  for (int id : {1101, 1102, 1103, 1104}) EXPECT_TRUE(platform::ToolButtonEnabled(bar, id)) << id;
  EXPECT_TRUE(platform::ToolButtonEnabled(bar, 1002));
  EXPECT_FALSE(Grey(1019));  // "Tipo de letra datos..." opens the font dialog
}

// Without units the placing commands are greyed, but for "Poner asignatura
// sin grupo..." and "Cuadrícula", which say themselves what is missing.
TEST_F(CommandEnablingTest, PlacingCommandsWithoutUnits) {
  ASSERT_GT(fixtures::BuildSchool(fixtures::SmallSchool()), 0);
  fixtures::SetUnits({});
  app::UpdateMainMenuState();
  for (int id : {1125, 1128, 1129, 1139, 1145, 1147}) EXPECT_TRUE(Grey(id)) << id;
  for (int id : {1146, 1054}) EXPECT_FALSE(Grey(id)) << id;
}

// A fresh install shows ten greyed entries "&0) " to "&9) "; an entry is
// enabled once it holds a path.
TEST_F(CommandEnablingTest, RecentFileEntriesWithoutAPathAreGreyed) {
  const std::vector<std::uint8_t> settings = SettingsBytes();
  for (int entry = 0; entry < files::kRecentFileCount; ++entry) {
    const auto prefix = files::RecentFilePrefix(entry);
    const auto at = settings.begin() + files::kRecentFilesOffset + files::kRecentFileEntrySize * entry;
    EXPECT_TRUE(std::equal(prefix.begin(), prefix.end(), at)) << entry;
    EXPECT_EQ(at[files::kRecentFilePathOffset], 0) << entry;
  }
  const platform::MenuHandle menu = platform::WindowMenu(main_);
  for (int entry = 0; entry < files::kRecentFileCount; ++entry) {
    const int id = app::kFirstRecentFileCommand + entry;
    EXPECT_TRUE(Grey(id)) << entry;
    EXPECT_EQ(platform::MenuItemText(menu, platform::MenuItemRef::Id(id)), "&" + std::to_string(entry) + ") ");
  }

  std::array<std::uint8_t, files::kRecentFileEntrySize> first{};
  const std::string entry = "&0) /tmp/colegio";
  std::copy(entry.begin(), entry.end(), first.begin());
  ASSERT_TRUE(files::WriteSettings(files::kRecentFilesOffset, first));
  files::RecentFileList(1);
  app::UpdateMainMenuState();
  EXPECT_FALSE(Grey(app::kFirstRecentFileCommand));
  EXPECT_TRUE(Grey(app::kFirstRecentFileCommand + 1));
}

TEST_F(CommandEnablingTest, TotalsPopupsEndInDots) {
  std::vector<std::string> popups;
  std::function<void(platform::MenuHandle)> walk = [&](platform::MenuHandle menu) {
    for (int i = 0; i < platform::MenuItemCount(menu); ++i) {
      if (const platform::MenuHandle sub = platform::SubMenu(menu, i); sub != platform::kNoMenu) {
        popups.push_back(platform::MenuItemText(menu, platform::MenuItemRef::Position(i)));
        walk(sub);
      }
    }
  };
  walk(platform::WindowMenu(main_));
  for (const char* text : {"Totales de...", "Totales de profesores por niveles de..."}) {
    EXPECT_NE(std::find(popups.begin(), popups.end(), text), popups.end()) << text;
  }
}

}  // namespace
