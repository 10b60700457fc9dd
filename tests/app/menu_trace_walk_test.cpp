// Every item a user finds enabled in the data windows and the units window,
// on a school without administration codes, does something the user can
// see: each is chosen through the menus on the window opened afresh over the
// same school, and must leave a trace (a dialog, a message, a file chooser,
// a popup or a page shown; a change of the data, the settings, the windows,
// their titles and texts, the menu or the image shown). An item enabled
// with nothing to act on should be greyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/data.h"
#include "files/timetable_model.h"
#include "files/timetable_writer.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/testing/browser_requests.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/test_windows.h"
#include "platform/testing/window_images.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "main_menu_commands.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

using platform::WindowHandle;

using apptest::kExitProgram;  // not walked
using apptest::kGroupsDataWindow;
using apptest::kUnitsWindow;
constexpr int kEveryDataWindow = 0;

// Items whose action, in the walked state (the window just opened on the
// school, its cursor on the first element or unit, nothing selected), rightly
// changes nothing: each with the window and the reason.
struct QuietItem {
  int window;  // the main menu's command that opens it, or kEveryDataWindow
  int id;
  const char* reason;
};
constexpr QuietItem kQuietItems[] = {
    {kEveryDataWindow, 1221, "\"Ninguna\": the direction of the kind is none already"},
    {kEveryDataWindow, 1195, "the cursor's element is the first of the elements that sort equal to it"},
    {kEveryDataWindow, 1196, "the cursor's element is the last of the elements that sort equal to it"},
    {kEveryDataWindow, 1236, "no other element has the cursor's value in the field under the field cursor"},
    {kEveryDataWindow, 1237, "no other element has the cursor's value in the field under the field cursor"},
    {kEveryDataWindow, 1841, "\"Repintar\" paints again what is shown"},
    {kEveryDataWindow, 1235, "\"Reordenar\": the window sorted its elements by their keys when it opened"},
    {kGroupsDataWindow, 1198, "the units give no group a tutor it does not have already"},
    {kUnitsWindow, 1454, "the cursor stands on the first item of its unit already"},
    {kUnitsWindow, 1289, "no listed unit holds groups of different levels to separate"},
    {kUnitsWindow, 1290, "no listed unit holds groups of different courses to separate"},
    {kUnitsWindow, 1903, "\"Repintar\" builds the list again as it stands"},
    {kUnitsWindow, 1908, "the invalid units are not shown already (\"Ver no válidas\": \"No\")"},
    {kUnitsWindow, 2780, "no unit has a fictitious meeting subject to clear, so its dialog is not offered"},
};

bool Quiet(int window, int id) {
  return std::any_of(std::begin(kQuietItems), std::end(kQuietItems), [window, id](const QuietItem& q) {
    return q.id == id && (q.window == window || (q.window == kEveryDataWindow && window != kUnitsWindow));
  });
}

// What the user can see of the program, taken before and after an item.
struct Trace {
  std::size_t boxes = 0;
  std::size_t dialogs = 0;
  std::size_t choosers = 0;
  std::size_t popups = 0;
  std::size_t pages = 0;
  std::vector<std::uint8_t> data;
  int modified = 0;
  std::vector<std::uint8_t> preferences;
  std::string windows;
  std::vector<std::pair<int, unsigned>> menu;
  std::size_t image = 0;

  bool operator==(const Trace&) const = default;
};

void DescribeWindows(WindowHandle window, std::string& out) {
  if (!platform::WindowExists(window)) return;
  out += platform::ClassNameOf(window) + (platform::WindowVisible(window) ? "+" : "-") + platform::WindowTitle(window);
  if (platform::ClassNameOf(window) == "msctls_statusbar32") {
    for (int part = 0; part < platform::StatusPartCount(window); ++part) out += "|" + platform::StatusText(window, part);
  }
  out += "\n";
  for (WindowHandle child : platform::ChildrenOf(window)) DescribeWindows(child, out);
}

void CollectMenuStates(platform::MenuHandle menu, std::vector<std::pair<int, unsigned>>& out) {
  for (int i = 0; i < platform::MenuItemCount(menu); ++i) {
    if (const platform::MenuHandle popup = platform::SubMenu(menu, i); popup != platform::kNoMenu) {
      CollectMenuStates(popup, out);
    } else if (const int id = platform::MenuItemIdAt(menu, i); id > 0) {
      out.emplace_back(id, platform::MenuItemState(menu, platform::MenuItemRef::Position(i)));
    }
  }
}

class MenuTraceWalkTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    StartedShellTest::SetUp();
    preferences_ = services::ShellState().preferences;
  }

  static WindowHandle Work() { return services::ShellState().workWindow; }

  // The school as it was before the last item, with the window of the main
  // menu's command open on it and every record of what was shown cleared.
  void OpenFresh(int command) {
    if (Work() != platform::kNoWindow) platform::DestroyAppWindow(Work());
    platform::DispatchPending();
    services::ShellState().preferences = preferences_;
    ASSERT_GT(fixtures::BuildSchool(fixtures::SmallSchool()), 0);
    model::Model().modifiedFlags = 0;
    platform::PostMsg(main_, platform::CommandMessage(command));
    platform::DispatchPending();
    ASSERT_NE(Work(), platform::kNoWindow) << command;
    platform::MoveWindowTo(Work(), {0, 0, 1000, 700});
    platform::DispatchPending();
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearDialogScripts();
    platform::driver::ClearShownChoosers();
    platform::driver::ClearShownPopupMenus();
    platform::driver::ClearBrowserRequests();
  }

  Trace Take() {
    platform::DispatchPending();
    Trace t;
    t.boxes = platform::driver::ShownMessageBoxes().size();
    t.dialogs = platform::driver::UnscriptedDialogs().size();
    t.choosers = platform::driver::ShownChoosers().size();
    t.popups = platform::driver::ShownPopupMenus().size();
    t.pages = platform::driver::BrowserRequests().size();
    files::TimetableImage image;
    if (files::CaptureTimetableImage(image)) t.data = files::SerializeTimetableImage(image);
    t.modified = model::Model().modifiedFlags;
    t.preferences.assign(services::ShellState().preferences.begin(), services::ShellState().preferences.end());
    for (const WindowHandle window : platform::driver::TopLevelWindows()) DescribeWindows(window, t.windows);
    if (Work() != platform::kNoWindow) {
      CollectMenuStates(platform::WindowMenu(Work()), t.menu);
      t.image = platform::driver::WindowImageDigest(Work());
    }
    return t;
  }

  // The enabled items of the window of the command that, chosen one by one
  // on the window opened afresh, leave no trace.
  std::vector<int> ItemsWithoutTrace(int command) {
    OpenFresh(command);
    const std::vector<int> offered = platform::driver::EnabledMenuBarCommands(Work());
    EXPECT_GT(offered.size(), 20u) << command;
    std::vector<int> silent;
    for (const int id : offered) {
      if (id == kExitProgram || Quiet(command, id)) continue;
      OpenFresh(command);
      const Trace before = Take();
      if (!platform::driver::ChooseMenuItem(Work(), id)) continue;  // a step at its limit in the fresh window
      if (Take() == before) silent.push_back(id);
    }
    return silent;
  }

  decltype(services::ShellState().preferences) preferences_{};
};

TEST_F(MenuTraceWalkTest, EveryEnabledItemOfTheDataAndUnitsWindowsLeavesATrace) {
  for (const int command : {data::kFirstDataCommand, data::kFirstDataCommand + 1, data::kFirstDataCommand + 2,
                            data::kFirstDataCommand + 3, kUnitsWindow}) {
    EXPECT_EQ(ItemsWithoutTrace(command), std::vector<int>{}) << "the window of command " << command;
  }
}

}  // namespace
