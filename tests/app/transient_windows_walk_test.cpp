// Every popup and tip window that a work window shows beside what the user
// points at, on the sample school, shown as the user shows it: it hides on
// the next key, on a click elsewhere and on a menu command, and what showed
// it shows it again, for another element, at once. The walk prints how many
// it judged and which it could not reach, and why.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "app/message_loop.h"
#include "platform/message.h"
#include "platform/testing/any_dialog_script.h"
#include "platform/testing/clock.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "screen_walks.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/hover_tips.h"
#include "ui/preferences_popup.h"
#include "views/editor_state.h"
#include "views/editor_tips.h"

namespace {

namespace key = platform::key;
namespace mod = platform::mod;
using platform::WindowHandle;

constexpr int kUnitsWindow = 1109;
constexpr int kBlocksWindow = 1106;
constexpr int kClassTeachersWindow = 1107;
constexpr int kMarksWindow = 1118;
constexpr int kEditorWindow = 1143;
constexpr int kHelpCommand = 1161;       // "Ayuda", in every work window's menu bar
constexpr int kEditorTipsCommand = 2604;  // "Tooltips cuadros"
constexpr int kEditorSearchKey = key::kF6;  // with Shift: the next element with unmet preferences
constexpr int kJumpedBox = 32;           // two of the editor's indicator boxes
constexpr int kChainsBox = 39;
constexpr std::uint32_t kRestMs = 800;

WindowHandle Work() { return services::ShellState().workWindow; }

// A key where the keyboard is, as the user types it: through the program's
// own message loop, which applies the keys of the window's menus.
void Type(int virtualKey, unsigned modifiers = 0) {
  platform::driver::QueueKey(platform::kNoWindow, virtualKey, modifiers);
  platform::QuitMainLoop(0);
  app::RunMessageLoop();
  platform::DispatchPending();
}

// What a transient window shows now; empty when it is hidden.
std::string PopupShown() {
  const ui::PreferencesPopupState& p = ui::PreferencesPopup();
  if (!platform::WindowVisible(p.window)) return "";
  return "kind " + std::to_string(p.displayKind) + " item " + std::to_string(p.shownItem);
}

void RestOnBox(int box) {
  const platform::Rect r = views::Editor().boxes[static_cast<std::size_t>(box)];
  platform::driver::MoveMouse(Work(), {r.left + 2, r.top + 2});
  for (std::uint32_t waited = 0; waited < kRestMs; waited += 200) {
    platform::driver::AdvanceFixedClock(200);
    platform::Message tick;
    tick.id = platform::Msg::Timer;
    tick.timerId = views::kHoverTimer;
    platform::SendMsg(Work(), tick);
  }
}

struct TransientCase {
  const char* name;
  int window;  // the main menu's command that opens the work window
  // Shows the transient as the user does, for what the cursor or the
  // pointer is on; step 1 after the cursor moved on with Down.
  void (*show)(int step);
  std::string (*shown)();  // what it shows; "" while hidden
  void (*prepare)() = nullptr;
};

const TransientCase kCases[] = {
    {"preferences popup, units window (Ctrl+P)", kUnitsWindow, [](int) { Type(key::kA + 'P' - 'A', mod::kControl); },
     PopupShown},
    {"preferences popup, blocks window (Ctrl+P)", kBlocksWindow, [](int) { Type(key::kA + 'P' - 'A', mod::kControl); },
     PopupShown},
    {"preferences popup, class-teacher window (Ctrl+F)", kClassTeachersWindow,
     [](int) { Type(key::kA + 'F' - 'A', mod::kControl); }, PopupShown},
    {"preferences popup, marks window (Ctrl+P on a listed teacher)", kMarksWindow,
     [](int) { Type(key::kA + 'P' - 'A', mod::kControl); }, PopupShown,
     [] {
       Type(key::kTab);
       Type(key::kDown);
     }},
    {"preferences popup, editor's search of unmet preferences (Shift+F6)", kEditorWindow,
     [](int) { Type(kEditorSearchKey, mod::kShift); }, PopupShown,
     [] { platform::driver::OnAnyDialog(apptest::AcceptWithEveryRow); }},
    {"hover tip, editor's indicator boxes (Tooltips cuadros)", kEditorWindow,
     [](int step) { RestOnBox(step == 1 ? kChainsBox : kJumpedBox); }, ui::HoverTipShown,
     [] {
       services::pref::SetByte(views::kPrefTooltips, 0);
       platform::driver::ChooseMenuItem(Work(), kEditorTipsCommand);
     }},
};

struct Findings {
  int judged = 0;
  std::vector<std::string> faults;
  std::vector<std::string> unreached;
};

void Judge(const TransientCase& c, platform::WindowHandle main, Findings& found) {
  if (apptest::OpenWorkWindow(main, c.window) == platform::kNoWindow) {
    found.unreached.push_back(std::string(c.name) + ": its window did not open");
    return;
  }
  platform::ActivateWindow(Work());  // as the window system leaves a window the user opened
  platform::driver::ClearShownMessageBoxes();
  if (c.prepare) c.prepare();
  c.show(0);
  const std::string first = c.shown();
  if (first.empty()) {
    found.unreached.push_back(std::string(c.name) + ": not shown; the program showed instead:" + apptest::ShownInstead());
    return;
  }
  ++found.judged;
  const auto fault = [&](const std::string& what) { found.faults.push_back(std::string(c.name) + ": " + what); };
  Type(key::kDown);
  if (!c.shown().empty()) fault("stays after a key (Down)");
  c.show(1);
  const std::string again = c.shown();
  if (again.empty()) fault("not shown again for the next element");
  if (again == first) fault("shown again for the same element (" + first + ")");
  const platform::Rect client = platform::ClientRect(Work());
  platform::driver::Click(Work(), {2, client.bottom - 2});
  if (!c.shown().empty()) fault("stays after a click elsewhere");
  c.show(0);
  if (c.shown().empty()) fault("not shown again after the click");
  if (!platform::driver::ChooseMenuItem(Work(), kHelpCommand)) fault("\"Ayuda\" is not in the menu bar");
  if (!c.shown().empty()) fault("stays after a menu command (Ayuda)");
}

class TransientWindowsWalk : public apptest::SampleSchoolWalk {
 protected:
  void TearDown() override {
    ui::HideTipWindow();
    ui::HideHoverTip();
    views::EditorHover() = views::EditorHoverState{};  // "Tooltips cuadros" switched on by the walk
    platform::driver::ClearDialogScripts();
    platform::driver::ReleaseFixedClock();
    apptest::SampleSchoolWalk::TearDown();
  }
};

TEST_F(TransientWindowsWalk, EachHidesOnTheNextKeyClickOrCommandAndShowsAgainAtOnce) {
  platform::driver::SetFixedClock({}, 1000);
  Findings found;
  for (const TransientCase& c : kCases) {
    Judge(c, main_, found);
    ui::HideTipWindow();
    ui::HideHoverTip();
    platform::driver::ClearDialogScripts();
  }
  std::printf("[transient windows walk] judged %d of %zu popups and tips; %zu faults\n", found.judged,
              std::size(kCases), found.faults.size());
  for (const std::string& fault : found.faults) std::printf("  FAULT %s\n", fault.c_str());
  for (const std::string& why : found.unreached) std::printf("  not reached: %s\n", why.c_str());
  EXPECT_GT(found.judged, 0);
  EXPECT_TRUE(found.faults.empty());
}

}  // namespace
