// Every command a user finds enabled in the main menu and in the menus of
// every work window, chosen on the sample school as a user chooses it, leaves
// every shown window, the windows inside it included, showing what a fresh
// paint of it shows: a pane the command changed but did not ask to repaint
// keeps its old pixels on the screen, and shows here. Dialogs are answered
// with their default button, message boxes with their default answer and
// file choosers are cancelled; where a dialog's default does nothing to
// look at, the table's script works the dialog as a user would and looks at
// the screen while the dialog is still open. The walk prints how many
// commands and windows it covered, and which commands it left out and why.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/testing/any_dialog_script.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/screen_capture.h"
#include "platform/testing/test_windows.h"
#include "main_menu_commands.h"
#include "platform/window.h"
#include "screen_walks.h"
#include "services/shell_state.h"

namespace {

using platform::Rect;
using platform::WindowHandle;
using platform::driver::DialogDriver;
using platform::driver::ScreenCapture;

constexpr int kMainMenu = 0;  // the window of a command: the main window
constexpr int kFirstRecentFile = 2200;  // the main menu's first recent file

// A window, as the walk names it.
std::string Describe(WindowHandle window) {
  std::string text = platform::ClassNameOf(window);
  if (platform::ParentOf(window) != platform::kNoWindow) return text + " " + std::to_string(platform::WindowId(window));
  const std::string title = platform::WindowTitle(window);
  return title.empty() ? text : text + " \"" + title + "\"";
}

// The shown windows inside the window, at any depth.
void ShownParts(WindowHandle window, std::vector<WindowHandle>& parts) {
  for (const WindowHandle child : platform::ChildrenOf(window)) {
    if (!platform::WindowVisible(child)) continue;
    parts.push_back(child);
    ShownParts(child, parts);
  }
}

// The innermost shown windows inside the top-level window whose pixels on
// the screen differ from the fresh paint; the window itself when none does.
std::vector<WindowHandle> StaleParts(WindowHandle top, const ScreenCapture& shown, const ScreenCapture& fresh) {
  std::vector<WindowHandle> parts;
  ShownParts(top, parts);
  std::set<WindowHandle> stale;
  for (const WindowHandle part : parts) {
    const Rect area = apptest::AreaIn(top, part);
    if (platform::driver::DifferingPixels(platform::driver::Crop(shown, area), platform::driver::Crop(fresh, area)) > 0) {
      stale.insert(part);
    }
  }
  std::vector<WindowHandle> innermost;
  for (const WindowHandle part : stale) {
    bool inner = true;
    for (const WindowHandle child : platform::ChildrenOf(part)) inner = inner && stale.count(child) == 0;
    if (inner) innermost.push_back(part);
  }
  if (innermost.empty()) innermost.push_back(top);
  return innermost;
}

// The shown top-level windows that keep pixels a fresh paint replaces, as
// text; empty when none. A control whose value changes by itself is left
// out.
std::string StaleWindows(WindowHandle changing) {
  std::string found;
  for (const WindowHandle top : platform::driver::TopLevelWindows()) {
    if (!platform::WindowVisible(top)) continue;
    const bool inside = changing != platform::kNoWindow && apptest::PartOfWindow(top, changing);
    ScreenCapture shown = platform::driver::CaptureContents(top);
    ScreenCapture fresh = platform::driver::RenderedContents(top);
    if (inside) {
      shown = apptest::Without(std::move(shown), apptest::AreaIn(top, changing));
      fresh = apptest::Without(std::move(fresh), apptest::AreaIn(top, changing));
    }
    const int stale = platform::driver::DifferingPixels(shown, fresh);
    if (stale == 0) continue;
    found += " " + Describe(top) + " (" + std::to_string(stale) + " pixels in";
    for (const WindowHandle part : StaleParts(top, shown, fresh)) {
      found += " " + (part == top ? std::string("its own client area") : Describe(part));
    }
    found += ");";
  }
  return found;
}

// Long work (a generation run, a search) is stopped as the user stops it:
// Escape, and Yes to the question whether to stop, pressed again every few
// pumps of the window system until the command ends.
void StopLongWork() {
  constexpr int kPumpsBeforeEscape = 20;
  platform::driver::AtLongWorkPump(kPumpsBeforeEscape, [] {
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    platform::driver::QueueKey(services::ShellState().mainWindow, platform::key::kEscape);
    StopLongWork();
  });
}

// Where a command's dialog, answered with its default button, changes
// nothing to look at: a script that works it as a user would, and calls
// `look` where the screen is to be judged with the dialog open.
struct ScriptedDialog {
  int command;  // in the menus of a work window
  const char* dialog;
  void (*script)(DialogDriver& d, const std::function<void(const std::string&)>& look);
};

// "Preferencias por horas...": every interval on Monday marked "N" with
// "Aplicar", the screen judged, then "Salir" stores the grid.
void MarkEveryIntervalOnMonday(DialogDriver& d, const std::function<void(const std::string&)>& look) {
  constexpr int kIntervals = 200;
  constexpr int kMonday = 800;
  constexpr int kApply = 110;
  d.Click(kMonday);
  for (int row = 0; row < static_cast<int>(d.Rows(kIntervals).size()); ++row) d.ClickRow(kIntervals, row, true);
  d.Click(kApply);
  look("after \"Aplicar\" of PidePrefHoras");
  d.Click(2);
}

constexpr int kPreferenceHours = 1197;  // "Preferencias por horas..." of the data windows

const ScriptedDialog kScriptedDialogs[] = {
    {kPreferenceHours, "PidePrefHoras", MarkEveryIntervalOnMonday},
};

// Commands the walk does not choose, with why.
struct LeftOut {
  int window;  // kMainMenu, or the main menu's command of the work window
  int command;
  const char* why;
};

constexpr int kAnyWindow = -1;

// The generation runs draw their panel on the main window outside its
// paint, and leave it there for the user to read until the window paints
// again: a fresh paint clears it by design.
constexpr const char* kRunPanel = "a generation run, whose panel stays drawn on the main window until it paints again";

const LeftOut kLeftOut[] = {
    {kAnyWindow, apptest::kExitProgram, "\"Salir\" ends the program"},
    {kMainMenu, 2462, kRunPanel},  {kMainMenu, 1125, kRunPanel}, {kMainMenu, 1128, kRunPanel},
    {kMainMenu, 1129, kRunPanel},  {kMainMenu, 1131, kRunPanel}, {kMainMenu, 1133, kRunPanel},
    {kMainMenu, 1119, kRunPanel},  {kMainMenu, 1126, kRunPanel}, {kMainMenu, 1127, kRunPanel},
    {kMainMenu, 1146, kRunPanel},  {kMainMenu, 1139, kRunPanel}, {kMainMenu, 9288, kRunPanel},
    {kMainMenu, 1167, kRunPanel},  {kMainMenu, 1170, kRunPanel}, {kMainMenu, 1177, kRunPanel},
};

const char* WhyLeftOut(int window, int command) {
  for (const LeftOut& l : kLeftOut) {
    if ((l.window == window || l.window == kAnyWindow) && l.command == command) return l.why;
  }
  return nullptr;
}

class CommandRepaintWalkTest : public apptest::SampleSchoolWalk {
 protected:
  void SetUp() override {
    SampleSchoolWalk::SetUp();
    preferences_ = services::ShellState().preferences;
  }

  // The sample school as it was, when a command changed it, with the
  // window of the main menu's command open on it (none for kMainMenu); the
  // window a command leaves open stays for the next command of its menu.
  // False when that window did not open.
  bool Ready(int window) {
    CloseWindowsHoldingTheMenus();
    const WindowHandle work = services::ShellState().workWindow;
    if (model::Model().modifiedFlags != 0 || window == kMainMenu || work != openWindow_) {
      apptest::CloseWorkWindow();
      openWindow_ = platform::kNoWindow;
    }
    if (model::Model().modifiedFlags != 0) {
      EXPECT_TRUE(ReopenFromRecentFiles());
    }
    services::ShellState().preferences = preferences_;
    platform::driver::ClearDialogScripts();
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({});
    platform::driver::ClearShownChoosers();
    if (window == kMainMenu || openWindow_ != platform::kNoWindow) return true;
    // The dialog that comes before some windows (the group or teacher whose
    // tutorships show) is answered as in the main menu's walk.
    AnswerDialogsByDefault();
    openWindow_ = apptest::OpenWorkWindow(main_, window);
    platform::driver::ClearDialogScripts();
    return openWindow_ != platform::kNoWindow;
  }

  // Every dialog answered with its default button; one whose default leads
  // to the next (the pages of the initial conditions go round) is left with
  // Escape after a while.
  void AnswerDialogsByDefault() {
    constexpr int kMostDefaults = 20;
    dialogsAnswered_ = 0;
    platform::driver::OnAnyDialog([this](DialogDriver& d) {
      d.PressKey(++dialogsAnswered_ > kMostDefaults ? platform::key::kEscape : platform::key::kEnter);
    });
  }

  // A window a command left open that holds the main window disabled (the
  // single-element data window of the editor, the days-and-hours window of
  // a data window's field) is closed from its title bar, as the user closes
  // it: no menu of a disabled window can be opened.
  void CloseWindowsHoldingTheMenus() {
    constexpr int kMostWindows = 10;
    for (int closed = 0; closed < kMostWindows && !platform::WindowEnabled(main_); ++closed) {
      const WindowHandle holding = HoldingWindow();
      if (holding == platform::kNoWindow) break;
      platform::driver::ScriptMessageBoxAnswers({});
      platform::driver::CloseFromTitleBar(holding);
      platform::DispatchPending();
    }
  }

  // A shown and enabled top-level window other than the main window and the
  // work window; kNoWindow when none.
  WindowHandle HoldingWindow() const {
    for (const WindowHandle top : platform::driver::TopLevelWindows()) {
      const bool other = top != main_ && top != services::ShellState().workWindow;
      if (other && platform::WindowVisible(top) && platform::WindowEnabled(top)) return top;
    }
    return platform::kNoWindow;
  }

  // The sample school opened again as the user opens it: its file put back,
  // then its entry of the recent files chosen in the main menu, the changes
  // not saved.
  bool ReopenFromRecentFiles() {
    RestoreSampleSchoolFile();
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
    const bool chosen = platform::driver::ChooseMenuItem(main_, kFirstRecentFile);
    platform::DispatchPending();
    return chosen;
  }

  WindowHandle WindowOf(int window) const { return window == kMainMenu ? main_ : services::ShellState().workWindow; }

  // Chooses the command on the window opened afresh, with the dialogs
  // answered; records what the screen showed stale, and the main menu's
  // commands that opened a work window.
  void Choose(int window, int command) {
    const std::string where =
        (window == kMainMenu ? std::string("main menu") : "window " + std::to_string(window)) + ", command " +
        std::to_string(command);
    if (const char* why = WhyLeftOut(window, command)) {
      leftOut_[where] = why;
      return;
    }
    if (!Ready(window)) {
      leftOut_[where] = "its window did not open again";
      return;
    }
    const auto look = [&](const std::string& when) {
      const std::string stale = StaleWindows(ChangingControl(window == kMainMenu ? command : window));
      if (!stale.empty()) faults_.push_back(where + " " + when + ":" + stale);
    };
    for (const ScriptedDialog& s : kScriptedDialogs) {
      if (window == kMainMenu || s.command != command) continue;
      platform::driver::OnDialog(s.dialog, [&s, &look](DialogDriver& d) { s.script(d, look); });
    }
    AnswerDialogsByDefault();
    StopLongWork();
    const bool chosen = platform::driver::ChooseMenuItem(WindowOf(window), command);
    platform::DispatchPending();
    platform::driver::ForgetLongWorkPumpAction();
    if (!chosen) {
      leftOut_[where] = "greyed when its turn came";
      return;
    }
    look("after the command");
    ++commands_;
    if (window == kMainMenu && services::ShellState().workWindow != platform::kNoWindow) opened_.insert(command);
    platform::driver::ClearDialogScripts();
  }

  // The control of the open work window of the main menu's command whose
  // value changes by itself; kNoWindow when none.
  static WindowHandle ChangingControl(int window) {
    for (const apptest::WindowCommand& w : apptest::WorkWindows()) {
      if (w.command == window && w.changingControl != 0) return platform::ChildById(services::ShellState().workWindow, w.changingControl);
    }
    return platform::kNoWindow;
  }

  void WalkMenuOf(int window) {
    if (!Ready(window)) {
      leftOut_["window " + std::to_string(window)] = "it did not open";
      return;
    }
    // A command a menu shares with a menu walked before (the file items, the
    // data windows' items of every kind) runs the same action: it is chosen
    // once, in the first menu that offers it, to keep the walk short.
    for (const int command : platform::driver::EnabledMenuBarCommands(WindowOf(window))) {
      if (chosen_.insert(command).second) {
        Choose(window, command);
      } else {
        ++shared_;
      }
    }
    ++windows_;
  }

  void Report(double seconds) const {
    std::printf(
        "command repaint walk: %d commands chosen in the main menu and %d work windows in %.0f s; %d more offered by a "
        "menu walked earlier\n",
        commands_, windows_ - 1, seconds, shared_);
    for (const auto& [where, why] : leftOut_) std::printf("  not chosen: %s: %s\n", where.c_str(), why.c_str());
  }

  decltype(services::ShellState().preferences) preferences_{};
  WindowHandle openWindow_ = platform::kNoWindow;
  int commands_ = 0;
  int shared_ = 0;
  std::set<int> chosen_;
  int windows_ = 0;
  std::set<int> opened_;  // main menu commands that opened a work window
  std::map<std::string, std::string> leftOut_;
  std::vector<std::string> faults_;
  int dialogsAnswered_ = 0;  // by AnswerDialogsByDefault since it was set
};

TEST_F(CommandRepaintWalkTest, EveryEnabledCommandLeavesTheScreenAsAFreshPaintShowsIt) {
  const auto start = std::chrono::steady_clock::now();
  WalkMenuOf(kMainMenu);
  for (const int window : opened_) WalkMenuOf(window);
  Report(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  std::string all;
  for (const std::string& fault : faults_) all += fault + "\n";
  EXPECT_TRUE(faults_.empty()) << faults_.size() << " faults:\n" << all;
  EXPECT_GE(windows_, 20);
}

}  // namespace
