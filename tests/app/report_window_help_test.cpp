// "Ayuda" and F1 in the report windows open the help page of the window the
// user is in, whatever the main window's last command was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cross_totals_commands.h"
#include "editor_fixture.h"
#include "platform/testing/browser_requests.h"
#include "reports/reports.h"
#include "services/help.h"
#include "tests/fixtures/test_paths.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

// Checks that help in a report window opens the page of that window. A small placed week is set
// up, a report is opened through the main menu, and help is asked for twice, by the menu item and
// by F1. No page is shown: the requests to the browser are recorded and compared with the file in
// the help folder that is named after the topic number.
constexpr int kHelpCommand = 1161;

class ReportWindowHelpTest : public StartedShellTest {
 protected:
  void SetUp() override {
    StartedShellTest::SetUp();
    w_ = NewWeek();
    fixtures::SetUnits({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
                        UnitSpec(At(0, 2), {EntryWords{0, w_.len, w_.ana, {w_.groupB}}})});
    services::ShellState().helpFilePath = (fs::path(test_paths::HelpFolder()) / services::kHelpStartPage).string();
    platform::driver::ClearBrowserRequests();
  }
  void TearDown() override {
    if (Work() != platform::kNoWindow) platform::DestroyAppWindow(Work());
    platform::driver::ClearDialogScripts();
    platform::driver::ClearBrowserRequests();
    StartedShellTest::TearDown();
  }
  void Open(int command) {
    // The menu is updated after the units are in place, so that the command can be chosen. The
    // units dialog is answered in advance because it would come up while the report opens, and the
    // script is cleared so that it cannot answer a dialog of a later case.
    app::UpdateMainMenuState();
    platform::driver::OnDialog("TomarDatosBloUni", [](platform::driver::DialogDriver& d) { d.Click(kUnitsButton); });
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, command));
    platform::DispatchPending();
    platform::driver::ClearDialogScripts();
    ASSERT_NE(Work(), platform::kNoWindow);
  }
  static platform::WindowHandle Work() { return services::ShellState().workWindow; }
  static std::string Page(int topic) { return (fs::path(test_paths::HelpFolder()) / (std::to_string(topic) + ".html")).string(); }

  Week w_{};
};

TEST_F(ReportWindowHelpTest, HelpOpensTheTopicOfTheWindow) {
  struct Case {
    const char* window;
    int open;
    int topic;
  };
  // The first three windows have their opening command as the topic. The two kinds of totals are
  // opened by the command of one combination, while their topic is named by another command
  // constant.
  const Case cases[] = {
      {"gap totals", reports::kGapTotalsCommand, reports::kGapTotalsCommand},
      {"group possibilities", reports::kGroupPossibilitiesCommand, reports::kGroupPossibilitiesCommand},
      {"preference totals", reports::kPreferenceTotalsCommand, reports::kPreferenceTotalsCommand},
      {"totals by pairs", kSubjectsByGroups, reports::kCrossTotalsCommand},
      {"totals by levels", kTeachersByLevelsOfGroups, reports::kLevelTotalsCommand},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    Open(c.open);
    platform::driver::ClearBrowserRequests();
    ASSERT_TRUE(platform::driver::ChooseMenuItem(Work(), kHelpCommand));
    platform::DispatchPending();
    PressWorkWindowKey(platform::key::kF1);
    // Two equal requests are expected, one from the menu item and one from F1.
    EXPECT_EQ(platform::driver::BrowserRequests(), std::vector<std::string>(2, Page(c.topic)));
    EXPECT_TRUE(fs::exists(Page(c.topic)));
    platform::DestroyAppWindow(Work());
    platform::DispatchPending();
  }
}

}  // namespace
}  // namespace apptest
