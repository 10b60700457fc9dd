// The help pages the build writes beside the program: a page for every topic
// the program can open, and F1, "General", "Glosario" and "Visitar la página
// de VAKO" opening them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/command_table.h"
#include "app/guide_text.h"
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

// The page's own text: what lies between its title and its links, without
// the menu path and the status line that a command's page opens with.
std::string OwnText(const std::string& page, int topic, platform::MenuHandle mainMenu) {
  const std::size_t begin = page.find("</h1>\n") + 6;
  const std::size_t end = page.rfind(std::string("<p><a href=\"") + services::kHelpStartPage + "\">");
  std::string own = page.substr(begin, end - begin);
  if (own.rfind("<p>Menú: ", 0) == 0) {
    own.erase(0, own.find("</p>\n") + 5);
    const std::string status = "<p>" + app::HtmlEscaped(app::CommandStatusText(mainMenu, topic)) + "</p>\n";
    if (own.rfind(status, 0) == 0) own.erase(0, status.size());
  }
  return own;
}

// The lines of text a reader sees, headings left out: each paragraph, item
// and line break starts a line, and a line holds at most 80 characters.
int LinesOfText(const std::string& html) {
  std::string text = std::regex_replace(html, std::regex("<h[1-6]>.*?</h[1-6]>"), "");
  text = std::regex_replace(text, std::regex("</p>|</li>|</dd>|<br>"), "\n");
  text = std::regex_replace(text, std::regex("<[^>]*>"), "");
  int lines = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    line = std::regex_replace(line, std::regex("^\\s+|\\s+$"), "");
    std::size_t characters = 0;
    for (char c : line) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    lines += static_cast<int>((characters + 79) / 80);
  }
  return lines;
}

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

// The help walk: every topic's page says, in two lines at least of its own,
// what its window or dialog shows and what its controls and keys do.
TEST_F(HelpPagesTest, EveryPageSaysWhatItsWindowShowsAndDoes) {
  std::set<int> topics;
  for (int topic : app::HelpTopicIds()) topics.insert(topic);
  for (const char* source : {"guia.md", "ventanas.md"}) {
    const std::string markdown = ReadText(fs::path(test_paths::SourceDir()) / "docs" / source);
    ASSERT_FALSE(markdown.empty()) << source;
    for (const auto& [topic, sections] : app::GuideSections(markdown)) topics.insert(topic);
  }
  for (int topic : topics) {
    const std::string page = ReadText(kBuiltHelp / app::HelpTopicPage(topic));
    if (page.find("</h1>") == std::string::npos) {
      ADD_FAILURE() << "page " << topic << " is missing";
      continue;
    }
    EXPECT_EQ(page.find("\xC3\x83"), std::string::npos) << "page " << topic << " shows UTF-8 read as Latin-1";
    EXPECT_GE(LinesOfText(OwnText(page, topic, platform::WindowMenu(main_))), 2) << "page " << topic;
  }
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
