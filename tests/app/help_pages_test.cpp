// The help pages the build writes beside the program: a page for every topic
// the program can open, and F1, "General", "Glosario" and "Visitar la página
// de VAKO" opening them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/command_table.h"
#include "app/help_pages.h"
#include "built_help.h"
#include "app/status_help.h"
#include "services/help.h"
#include "services/shell_state.h"
#include "platform/menu.h"
#include "platform/testing/browser_requests.h"
#include "platform/testing/message_boxes.h"
#include "shell_fixture.h"

namespace {

namespace fs = std::filesystem;
using apptest::kBuiltHelp;
using apptest::ReadText;



class HelpPagesTest : public apptest::StartedShellTest {};

// Every topic a highlighted menu item, a command's dialog or a shell dialog
// can ask for has its page among those the build installed.
TEST_F(HelpPagesTest, EveryTopicHasAPage) {
  ASSERT_TRUE(fs::exists(kBuiltHelp / services::kHelpStartPage));
  ASSERT_TRUE(fs::exists(kBuiltHelp / services::kHelpIndexPage));
  std::function<void(platform::MenuHandle)> walk = [&](platform::MenuHandle menu) {
    for (int i = 0; i < platform::MenuItemCount(menu); ++i) {
      if (const platform::MenuHandle sub = platform::SubMenu(menu, i); sub != platform::kNoMenu) {
        walk(sub);
      } else if (const int id = platform::MenuItemIdAt(menu, i); id > 0) {
        services::ShellState().helpContextId = 0;
        app::ShowMainMenuHelp(id);
        const int topic = services::ShellState().helpContextId;
        if (topic != 0) {
          EXPECT_TRUE(fs::exists(kBuiltHelp / app::HelpTopicPage(topic))) << id << " -> " << topic;
        }
      }
    }
  };
  walk(platform::WindowMenu(main_));
  for (int topic : app::HelpTopicIds()) EXPECT_TRUE(fs::exists(kBuiltHelp / app::HelpTopicPage(topic))) << topic;
  for (int topic : {3, 5, 3313, 31007, 1019, 1169, 1189, 1060}) {
    EXPECT_TRUE(fs::exists(kBuiltHelp / app::HelpTopicPage(topic))) << topic;
  }

  const std::string page = ReadText(kBuiltHelp / app::HelpTopicPage(1189));
  EXPECT_NE(page.find("Totales de elementos por filas y columnas"), std::string::npos);  // its status line
  EXPECT_NE(page.find("Totales de..."), std::string::npos);                              // its menu path
  EXPECT_NE(ReadText(kBuiltHelp / services::kHelpStartPage).find("<a href=\"1004.html\">Grabar como...</a>"),
            std::string::npos);
  EXPECT_NE(ReadText(kBuiltHelp / services::kHelpIndexPage).find("<dt>Desdoble</dt>"), std::string::npos);
}

TEST_F(HelpPagesTest, HelpCommandsOpenTheirPages) {
  services::ShellState().helpFilePath = (kBuiltHelp / services::kHelpStartPage).string();
  platform::driver::ClearBrowserRequests();
  app::ShowMainMenuHelp(1004);
  app::DispatchCommand(1161);  // F1
  app::DispatchCommand(1162);  // "General"
  app::DispatchCommand(1163);  // "Glosario"
  app::DispatchCommand(1280);  // "Visitar la página de VAKO": the pages shipped beside the program
  const std::vector<std::string> expected = {(kBuiltHelp / "1004.html").string(),
                                             (kBuiltHelp / services::kHelpStartPage).string(),
                                             (kBuiltHelp / services::kHelpIndexPage).string(),
                                             (kBuiltHelp / services::kHelpStartPage).string()};
  EXPECT_EQ(platform::driver::BrowserRequests(), expected);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
}

// With no browser to start, a page that exists is named, not called missing.
TEST_F(HelpPagesTest, WithoutABrowserTheHelpSaysSoAndNamesThePage) {
  services::ShellState().helpFilePath = (kBuiltHelp / services::kHelpStartPage).string();
  platform::driver::ClearShownMessageBoxes();
  platform::driver::RefuseBrowserRequests(true);
  app::DispatchCommand(1162);  // "General"
  platform::driver::RefuseBrowserRequests(false);
  std::vector<std::string> boxes;
  for (const auto& box : platform::driver::ShownMessageBoxes()) boxes.push_back(box.text);
  EXPECT_EQ(boxes, std::vector<std::string>{"No se pudo abrir un navegador para mostrar la ayuda. La página es:\n" +
                                            (kBuiltHelp / services::kHelpStartPage).string()});
}

}  // namespace
