// Every dialog whose list or pane a scroll bar of its own scrolls, and every
// work window whose pane its own bar scrolls, opened on the sample school as
// a user opens them: after one step of the bar, the screen shows the list's
// rows as a fresh paint of it shows them (not only the bar's thumb moved, nor
// only some rows repainted), and they changed. The walk says how many it
// stepped and which it could not reach, with why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "platform/control_styles.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/resources.h"
#include "platform/testing/input.h"
#include "platform/testing/screen_capture.h"
#include "platform/window.h"
#include "screen_walks.h"

namespace {

using platform::WindowHandle;
using platform::driver::ScreenCapture;

bool IsClass(WindowHandle control, const char* name) {
  std::string cls = platform::ClassNameOf(control);
  std::transform(cls.begin(), cls.end(), cls.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return cls == name;
}

bool IsControl(WindowHandle window) {
  for (const char* name : {"BUTTON", "COMBOBOX", "EDIT", "LISTBOX", "SCROLLBAR", "STATIC"}) {
    if (IsClass(window, name)) return true;
  }
  return false;
}

// What a scroll bar can scroll: the shown list boxes and owner-drawn panes.
std::vector<WindowHandle> Panes(WindowHandle dialog) {
  std::vector<WindowHandle> panes;
  for (const WindowHandle control : platform::ChildrenOf(dialog)) {
    if (!platform::WindowVisible(control)) continue;
    const bool ownerDrawn =
        IsClass(control, "STATIC") && (platform::WindowStyle(control) & platform::kStaticTypeMask) == platform::kStaticOwnerDraw;
    if (IsClass(control, "LISTBOX") || ownerDrawn) panes.push_back(control);
  }
  return panes;
}

// Whether the capture shows anything: some pixel line is not one colour.
bool ShowsSomething(const ScreenCapture& capture) {
  for (int y = 0; y < capture.height; ++y) {
    for (int x = 1; x < capture.width; ++x) {
      if (capture.At({x, y}) != capture.At({0, y})) return true;
    }
  }
  return false;
}

// What panes show after a step of a bar, against what they showed before.
struct StepSeen {
  bool changed = false;  // some pane, painted afresh, shows other pixels than before
  std::string stale;     // the panes whose screen pixels differ from a fresh paint
};

StepSeen SeeStep(const std::vector<WindowHandle>& panes, const std::vector<ScreenCapture>& before) {
  StepSeen seen;
  for (std::size_t i = 0; i < panes.size(); ++i) {
    const ScreenCapture shown = platform::driver::CaptureContents(panes[i]);
    const ScreenCapture fresh = platform::driver::RenderedContents(panes[i]);
    seen.changed = seen.changed || !platform::driver::SameCapture(before[i], fresh);
    const int stale = platform::driver::DifferingPixels(shown, fresh);
    if (stale > 0) {
      seen.stale += " " + platform::ClassNameOf(panes[i]) + " " + std::to_string(platform::WindowId(panes[i])) + " (" +
                    std::to_string(stale) + " pixels)";
    }
  }
  return seen;
}

// "" when the step shows on the screen; else the fault.
std::string StepFault(const StepSeen& seen, int from, int to) {
  const std::string moved = "the bar moved from " + std::to_string(from) + " to " + std::to_string(to);
  if (!seen.stale.empty()) return moved + " but the screen keeps pixels a fresh paint replaces in" + seen.stale;
  if (!seen.changed) return moved + " but no list shows the step, even painted afresh";
  return "";
}

// The dialogs of the program with a scroll bar beside a list box or an
// owner-drawn pane.
std::set<std::string> DialogsWithScrolledPanes() {
  std::set<std::string> names;
  for (const auto& [key, dialog] : platform::ResourceTemplates().dialogs) {
    bool bar = false;
    bool pane = false;
    for (const platform::ControlTemplate& c : dialog.controls) {
      bar = bar || c.kind == platform::ControlKind::ScrollBar;
      pane = pane || c.kind == platform::ControlKind::ListBox ||
             (c.kind == platform::ControlKind::Static && (c.style & platform::kStaticTypeMask) == platform::kStaticOwnerDraw);
    }
    if (bar && pane) names.insert(dialog.name);
  }
  return names;
}

// The work windows with a pane their own bar scrolls, by the main menu's
// command that opens them: the data windows of the four kinds, the blocks,
// the class-teachers, the subject-teachers and the units.
constexpr int kScrolledWindows[] = {1101, 1102, 1103, 1104, 1106, 1107, 1108, 1109};

// The window, or the first window of the program's own inside it, whose own
// vertical bar can move down a step; kNoWindow when none can.
WindowHandle ScrollablePane(WindowHandle window) {
  const platform::ScrollBarState bar = platform::ScrollBarOf(window, platform::ScrollBarKind::Vertical);
  if (!IsControl(window) && (platform::WindowStyle(window) & platform::kStyleVScroll) != 0 &&
      bar.position < bar.maximum - std::max(bar.page, 1) + 1) {
    return window;
  }
  for (const WindowHandle child : platform::ChildrenOf(window)) {
    if (!platform::WindowVisible(child)) continue;
    const WindowHandle pane = ScrollablePane(child);
    if (pane != platform::kNoWindow) return pane;
  }
  return platform::kNoWindow;
}

using ScrolledListsWalkTest = apptest::SampleSchoolWalk;

TEST_F(ScrolledListsWalkTest, OneStepOnTheBarChangesTheRowsOfItsListOnTheScreen) {
  std::vector<std::string> faults;
  std::vector<std::string> unreached;
  std::set<std::string> stepped;
  std::set<std::string> walked;
  for (const apptest::WalkedDialog& entry : apptest::WalkedDialogs()) {
    if (entry.bar == 0) continue;
    walked.insert(entry.name);
    const std::string where = std::string(entry.name) + " (command " + std::to_string(entry.command) + ", bar " +
                              std::to_string(entry.bar) + ")";
    std::string fault;
    std::string cannot;
    const std::string why = apptest::RunOnDialog(main_, entry, [&](platform::driver::DialogDriver& d) {
      const WindowHandle bar = platform::DialogItem(d.Handle(), entry.bar);
      const std::vector<WindowHandle> panes = Panes(d.Handle());
      std::vector<ScreenCapture> before;
      bool rows = false;
      for (const WindowHandle pane : panes) {
        before.push_back(platform::driver::CaptureContents(pane));
        rows = rows || ShowsSomething(before.back());
      }
      const int from = platform::ScrollControlPosition(bar);
      platform::driver::HoldScrollArrow(bar, false, 1);
      const int to = platform::ScrollControlPosition(bar);
      if (to == from) {
        cannot = "its bar does not move: nothing to scroll on the sample school";
      } else if (!rows) {
        cannot = "its lists are empty on the sample school";
      } else {
        fault = StepFault(SeeStep(panes, before), from, to);
        if (fault.empty()) stepped.insert(entry.name);
      }
      d.PressKey(platform::key::kEscape);
    });
    if (!why.empty()) unreached.push_back(where + ": " + why);
    if (!cannot.empty()) unreached.push_back(where + ": " + cannot);
    if (!fault.empty()) faults.push_back(where + ": " + fault);
  }
  int windows = 0;
  for (const int command : kScrolledWindows) {
    const std::string where = "window of command " + std::to_string(command);
    const WindowHandle window = apptest::OpenWorkWindow(main_, command);
    if (window == platform::kNoWindow) {
      unreached.push_back(where + ": it did not open");
      continue;
    }
    // Smaller than the walk's other windows, so that the sample school's
    // lists take more rows than fit.
    platform::MoveWindowTo(window, {0, 0, 640, 400});
    platform::DispatchPending();
    const WindowHandle pane = ScrollablePane(window);
    if (pane == platform::kNoWindow) {
      unreached.push_back(where + ": no bar of it can move: nothing to scroll on the sample school");
      continue;
    }
    const std::vector<ScreenCapture> before{platform::driver::CaptureContents(pane)};
    const int from = platform::ScrollBarOf(pane, platform::ScrollBarKind::Vertical).position;
    platform::Message step;
    step.id = platform::Msg::VScroll;
    step.scrollCode = platform::ScrollCode::LineDown;
    step.window = pane;
    platform::SendMsg(pane, step);
    const int to = platform::ScrollBarOf(pane, platform::ScrollBarKind::Vertical).position;
    const std::string fault =
        to == from ? "a step down on its bar at " + std::to_string(from) + " leaves the bar where it was"
                   : StepFault(SeeStep({pane}, before), from, to);
    if (fault.empty()) {
      ++windows;
    } else {
      faults.push_back(where + ": " + fault);
    }
  }
  std::string report = "stepped " + std::to_string(stepped.size()) + " dialogs and " + std::to_string(windows) +
                       " windows\n";
  for (const std::string& name : DialogsWithScrolledPanes()) {
    if (!walked.count(name)) unreached.push_back(name + ": not in the walk's table");
  }
  for (const std::string& line : unreached) report += "  not reached: " + line + "\n";
  std::printf("%s", report.c_str());
  EXPECT_GE(stepped.size() + static_cast<std::size_t>(windows), 5u);
  std::string all;
  for (const std::string& fault : faults) all += fault + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

}  // namespace
