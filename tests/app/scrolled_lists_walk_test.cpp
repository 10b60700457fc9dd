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
#include <map>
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

// A pane of the program's own and the bar of its own that can move a step.
struct ScrollablePane {
  WindowHandle pane = platform::kNoWindow;
  platform::ScrollBarKind kind = platform::ScrollBarKind::Vertical;
};

// The window, or the first window of the program's own inside it, whose own
// bar of the kind can move a step; no pane when none can.
ScrollablePane FindScrollablePane(WindowHandle window, platform::ScrollBarKind kind) {
  const std::uint32_t style =
      kind == platform::ScrollBarKind::Vertical ? platform::kStyleVScroll : platform::kStyleHScroll;
  const platform::ScrollBarState bar = platform::ScrollBarOf(window, kind);
  if (!IsControl(window) && (platform::WindowStyle(window) & style) != 0 &&
      bar.position < bar.maximum - std::max(bar.page, 1) + 1) {
    return {window, kind};
  }
  for (const WindowHandle child : platform::ChildrenOf(window)) {
    if (!platform::WindowVisible(child)) continue;
    const ScrollablePane found = FindScrollablePane(child, kind);
    if (found.pane != platform::kNoWindow) return found;
  }
  return {};
}

// What the walk found over the schools it ran on: a bar stepped on one school
// is not tried again on the next; a bar not reached is reached by a later
// school or listed with the last school's reason.
struct Tally {
  std::set<std::string> stepped;                  // dialogs' templates
  std::set<std::string> steppedBars;              // the table's entries
  std::set<int> windows;                          // the main menu's commands
  std::map<std::string, std::string> unreached;  // where -> why
  std::vector<std::string> faults;
};

std::string WhereOf(const apptest::WalkedDialog& entry) {
  return std::string(entry.name) + " (command " + std::to_string(entry.command) + ", bar " + std::to_string(entry.bar) +
         ")";
}

void StepDialogBars(WindowHandle main, const std::string& school, Tally& tally) {
  for (const apptest::WalkedDialog& entry : apptest::WalkedDialogs()) {
    const std::string where = WhereOf(entry);
    if (entry.bar == 0 || tally.steppedBars.count(where)) continue;
    std::string fault;
    std::string cannot;
    const std::string why = apptest::RunOnDialog(main, entry, [&](platform::driver::DialogDriver& d) {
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
        cannot = "its bar does not move: nothing to scroll on " + school;
      } else if (!rows) {
        cannot = "its lists are empty on " + school;
      } else {
        fault = StepFault(SeeStep(panes, before), from, to);
      }
      d.PressKey(platform::key::kEscape);
    });
    if (!why.empty()) cannot = why + " (on " + school + ")";
    if (!fault.empty()) tally.faults.push_back(where + " on " + school + ": " + fault);
    if (!cannot.empty()) {
      tally.unreached[where] = cannot;
      continue;
    }
    tally.unreached.erase(where);
    tally.steppedBars.insert(where);
    if (fault.empty()) tally.stepped.insert(entry.name);
  }
}

void StepWindowBars(WindowHandle main, const std::string& school, Tally& tally) {
  for (const int command : kScrolledWindows) {
    const std::string where = "window of command " + std::to_string(command);
    if (tally.windows.count(command)) continue;
    const WindowHandle window = apptest::OpenWorkWindow(main, command);
    if (window == platform::kNoWindow) {
      tally.unreached[where] = "it did not open on " + school;
      continue;
    }
    // Smaller than the walk's other windows, so that the lists take more
    // rows than fit.
    platform::MoveWindowTo(window, {0, 0, 640, 400});
    platform::DispatchPending();
    ScrollablePane found = FindScrollablePane(window, platform::ScrollBarKind::Vertical);
    if (found.pane == platform::kNoWindow) found = FindScrollablePane(window, platform::ScrollBarKind::Horizontal);
    const WindowHandle pane = found.pane;
    if (pane == platform::kNoWindow) {
      tally.unreached[where] = "no bar of it can move: nothing to scroll on " + school;
      continue;
    }
    const std::vector<ScreenCapture> before{platform::driver::CaptureContents(pane)};
    const int from = platform::ScrollBarOf(pane, found.kind).position;
    platform::Message step;
    step.id = found.kind == platform::ScrollBarKind::Vertical ? platform::Msg::VScroll : platform::Msg::HScroll;
    step.scrollCode = platform::ScrollCode::LineDown;
    step.window = pane;
    platform::SendMsg(pane, step);
    const int to = platform::ScrollBarOf(pane, found.kind).position;
    const std::string fault =
        to == from ? "a step on its bar at " + std::to_string(from) + " leaves the bar where it was"
                   : StepFault(SeeStep({pane}, before), from, to);
    tally.unreached.erase(where);
    tally.windows.insert(command);
    if (!fault.empty()) tally.faults.push_back(where + " on " + school + ": " + fault);
  }
}

// What opens each dialog with a scrolled list that the walk's table leaves
// out, and why no school the walks open gets there.
const std::map<std::string, std::string>& NotOpenedOnTheWalksSchools() {
  static const std::map<std::string, std::string> reasons = {
      {"PideConfUnidad", "only the generation runs (\"Poner horas...\" unit by unit, \"Poner/Cambiar\" with "
                         "impossible units) ask it, and the walks run none"},
      {"GrabaBloques", "\"Grabar bloques selección...\" asks it only for a block incompatible with a saved one, and no "
                       "block of the sample or the secondary school has incompatible blocks"},
  };
  return reasons;
}

// Why a dialog with a scrolled list is not in the walk's table: another
// layout of a dialog the walk opens (the same dialog in other sizes, which
// the program chooses by its size settings), a template only the window
// kit's tests open, or what opens it and why the walks' schools do not get
// there. Empty when nothing says why.
std::string WhyNotInTable(const std::string& name, const std::set<std::string>& walked) {
  const auto& reasons = NotOpenedOnTheWalksSchools();
  if (const auto found = reasons.find(name); found != reasons.end()) return found->second;
  const std::string stem = name.substr(0, name.find_last_not_of("0123456789") + 1);
  for (const std::string& other : {stem, stem + "0"}) {
    if (other != name && walked.count(other)) return "another layout of " + other + ", which the walk opens";
  }
  if (name.rfind("Prueba", 0) == 0) return "a template only the window kit's tests open";
  return "";
}

using ScrolledListsWalkTest = apptest::SampleSchoolWalk;

TEST_F(ScrolledListsWalkTest, OneStepOnTheBarChangesTheRowsOfItsListOnTheScreen) {
  Tally tally;
  StepDialogBars(main_, "the sample school", tally);
  StepWindowBars(main_, "the sample school", tally);
  // A secondary school, many times larger, whose units take many groups:
  // lists the sample school fills with fewer rows than fit overflow here.
  ASSERT_TRUE(OpenSecondarySchool());
  StepDialogBars(main_, "the secondary school", tally);
  StepWindowBars(main_, "the secondary school", tally);
  std::string report = "stepped " + std::to_string(tally.stepped.size()) + " dialogs (" +
                       std::to_string(tally.steppedBars.size()) + " bars) and " + std::to_string(tally.windows.size()) +
                       " windows\n";
  report += "  stepped:";
  for (const std::string& name : tally.stepped) report += " " + name;
  for (const int command : tally.windows) report += " window " + std::to_string(command);
  report += "\n";
  std::set<std::string> walked;
  for (const apptest::WalkedDialog& entry : apptest::WalkedDialogs()) walked.insert(entry.name);
  std::string unexplained;
  for (const std::string& name : DialogsWithScrolledPanes()) {
    if (walked.count(name)) continue;
    tally.unreached[name] = WhyNotInTable(name, walked);
    if (tally.unreached[name].empty()) unexplained += " " + name;
  }
  for (const auto& [where, why] : tally.unreached) report += "  not reached: " + where + ": " + why + "\n";
  std::printf("%s", report.c_str());
  EXPECT_GE(tally.stepped.size() + tally.windows.size(), 5u);
  EXPECT_EQ(unexplained, "") << "dialogs with a scrolled list neither in the walk's table nor in the reasons why not";
  std::string all;
  for (const std::string& fault : tally.faults) all += fault + "\n";
  EXPECT_TRUE(tally.faults.empty()) << tally.faults.size() << " faults:\n" << all;
}

}  // namespace
