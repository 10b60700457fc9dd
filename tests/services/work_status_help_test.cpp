// The status line of a work window follows the highlighted menu entry.
#include <gtest/gtest.h>

#include "services/notifications.h"
#include "services/shell_state.h"
#include "services/work_status_help.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/resources.h"
#include "platform/window.h"

namespace {

// Gives each test a window with a status bar and a menu bar nested two popups deep. The menu is
// not attached to the window; the tests send the select messages themselves through Highlight.
class WorkStatusHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::LoadResources(), "");
    platform::WindowClass cls;
    cls.name = "PruebaEstadoTrabajo";
    cls.procedure = platform::DefaultProcedure;
    if (!platform::WindowClassRegistered(cls.name)) platform::RegisterWindowClass(cls);
    platform::WindowSpec spec;
    spec.className = cls.name;
    spec.style = platform::kStyleOverlappedWindow;
    spec.rect = {0, 0, 400, 300};
    window_ = platform::CreateAppWindow(spec);
    // ShowMenuHelpInStatus gets only the message, so it finds the bar to write on in the shell
    // state.
    services::ShellState().workStatusBar = platform::CreateStatusBar(window_, 1);
    // The help remembers the entry shown last. Without this reset, the first Highlight of a test
    // could be taken for a repeat and write nothing.
    services::ResetWorkStatusHelp();
    // A bar with one popup whose first entry sits in a second popup.
    inner_ = platform::CreatePopupMenu();
    platform::AppendMenuItem(inner_, {"Siguiente", 930});
    outer_ = platform::CreatePopupMenu();
    platform::AppendMenuItem(outer_, {"Elementos", 0, 0, inner_});
    bar_ = platform::CreateMenuBar();
    platform::AppendMenuItem(bar_, {"Ver", 0, 0, outer_});
  }
  // The notifications and the status bar handle are shared by the whole program, so they are put
  // back for the tests that follow. The menu bar needs its own call because the window does not
  // own it.
  void TearDown() override {
    services::Notifications() = services::ServiceNotifications{};
    services::ShellState().workStatusBar = platform::kNoWindow;
    platform::DestroyMenu(bar_);
    platform::DestroyAppWindow(window_);
  }
  // As in the platform's select message, menuItem is a command id for a plain entry and a position
  // in the menu for a popup: Highlight(0, kPopup) means "Ver". Returns what the bar then shows,
  // whether or not it was written now.
  std::string Highlight(int item, unsigned flags) {
    platform::Message m;
    m.id = platform::Msg::MenuSelect;
    m.menu = bar_;
    m.menuItem = item;
    m.menuFlags = flags;
    services::ShowMenuHelpInStatus(m);
    return platform::StatusText(services::ShellState().workStatusBar, 0);
  }
  platform::WindowHandle window_ = platform::kNoWindow;
  platform::MenuHandle bar_ = platform::kNoMenu, outer_ = platform::kNoMenu, inner_ = platform::kNoMenu;
};

TEST_F(WorkStatusHelpTest, EntriesPopupsAndTheSystemMenu) {
  EXPECT_EQ(Highlight(930, 0), "Selecciona el siguiente elemento al actual");
  // The same entry again does not write the text again.
  platform::SetStatusText(services::ShellState().workStatusBar, 0, "otro");
  EXPECT_EQ(Highlight(930, 0), "otro");
  // A popup two levels above command 930 shows the help of 928.
  EXPECT_EQ(Highlight(0, platform::menuflag::kPopup), "Subgrupos: ");
  // The same popup as just before, yet the text has to change: with window kind 40 it becomes a
  // single blank, so a repeated popup is not skipped as a repeated command is.
  services::Notifications().currentWindowKind = [] { return 40; };
  EXPECT_EQ(Highlight(0, platform::menuflag::kPopup), " ");
  services::Notifications().fileStatusText = [] { return std::string("Archivo: /tmp/x"); };
  // The system menu has no help line of its own here; the text comes from the fileStatusText
  // notification.
  EXPECT_EQ(Highlight(0, platform::menuflag::kSystemMenu), "Archivo: /tmp/x");
}

}  // namespace
