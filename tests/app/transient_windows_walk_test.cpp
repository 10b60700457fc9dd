// Every popup and tip window that a work window shows beside what the user
// points at, on the sample school, shown as the user shows it: it shows its
// lines whole where it has room for them, it stays while the pointer rests,
// it hides on the next key, on a click elsewhere and on a menu command, and
// what showed it shows it again, for another element, at once. The walk
// prints how many it judged and which it could not reach, and why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/message.h"
#include "platform/testing/clock.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/testing/painted_texts.h"
#include "platform/window.h"
#include "screen_walks.h"
#include "transient_cases.h"
#include "services/shell_state.h"
#include "ui/hover_mode.h"

namespace {

namespace key = platform::key;
using platform::WindowHandle;

constexpr int kHelpCommand = 1161;  // "Ayuda", in every work window's menu bar
constexpr int kGeneralHelpCommand = 1162;  // "Ayuda > General" of the main window
constexpr int kNarrowestTipChars = 30;
constexpr int kNoLimit = 1 << 20;  // pixels
constexpr int kHoverTickMs = 200;
constexpr std::uint32_t kPause = 60000;  // milliseconds

WindowHandle Work() { return services::ShellState().workWindow; }

struct Findings {
  int judged = 0;
  std::vector<std::string> faults;
  std::vector<std::string> unreached;
};

// Whether the tip shows its text with no line broken that a tip of the
// narrowest width limit (30 average characters) has room for: a text of
// only such lines takes no more height than laid out with no limit at all.
// True when some line is longer, or when the popup does not paint the text
// as one piece.
bool ShortLinesWhole(const apptest::TransientCase& c) {
  const std::string text = c.shown();
  platform::Canvas measure = platform::QueryCanvas();
  measure.SelectFont(platform::StockFontOf(platform::StockFont::Variable));  // the tips' font
  const int room = kNarrowestTipChars * services::ShellState().fonts.boldCharWidth;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (measure.TextExtent(text.substr(start, end - start)).width > room) return true;
    start = end + 1;
  }
  platform::Rect unbroken{0, 0, kNoLimit, 0};
  measure.DrawText(unbroken, text, platform::kTextWordBreak | platform::kTextNoPrefix | platform::kTextCalcRect);
  for (const platform::driver::PaintedText& t : platform::driver::RenderedTexts(c.popup())) {
    if (t.text == text) return t.box.Height() <= unbroken.Height();
  }
  return true;
}

// The pointer rests a second where it is while the work window's hover
// timer runs.
void RestASecond() {
  for (int waited = 0; waited < 1000; waited += kHoverTickMs) {
    platform::driver::AdvanceFixedClock(kHoverTickMs);
    platform::Message tick;
    tick.id = platform::Msg::Timer;
    tick.timerId = ui::kHoverTimerId;
    platform::SendMsg(Work(), tick);
  }
}

void Judge(const apptest::TransientCase& c, platform::WindowHandle main, Findings& found) {
  platform::driver::AdvanceFixedClock(kPause);  // the user comes to it after a while
  const std::string why = apptest::ShowTransient(main, c);
  if (!why.empty()) {
    found.unreached.push_back(std::string(c.name) + ": " + why);
    return;
  }
  const std::string first = c.shown();
  ++found.judged;
  const auto fault = [&](const std::string& what) { found.faults.push_back(std::string(c.name) + ": " + what); };
  if (!ShortLinesWhole(c)) fault("breaks a line it has room for (" + first + ")");
  RestASecond();
  if (c.shown() != first) fault("goes by itself while the pointer rests a second");
  apptest::TypeKey(key::kDown);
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
  const bool chosen = c.ownMenuBar ? platform::driver::ChooseMenuItem(Work(), kHelpCommand)
                                   : platform::driver::ChooseMenuItem(main, kGeneralHelpCommand);
  if (!chosen) fault("\"Ayuda\" is not in the menu bar");
  if (!c.shown().empty()) fault("stays after a menu command (Ayuda)");
}

class TransientWindowsWalk : public apptest::SampleSchoolWalk {
 protected:
  void TearDown() override {
    apptest::PutBackAfterTransients();
    apptest::SampleSchoolWalk::TearDown();
  }
};

TEST_F(TransientWindowsWalk, EachHidesOnTheNextKeyClickOrCommandAndShowsAgainAtOnce) {
  platform::driver::SetFixedClock({}, 1000);
  Findings found;
  for (const apptest::TransientCase& c : apptest::TransientCases()) {
    Judge(c, main_, found);
    apptest::HideTransients();
    platform::driver::ClearDialogScripts();
  }
  std::printf("[transient windows walk] judged %d of %zu popups and tips; %zu faults\n", found.judged,
              apptest::TransientCases().size(), found.faults.size());
  for (const std::string& fault : found.faults) std::printf("  FAULT %s\n", fault.c_str());
  for (const std::string& why : found.unreached) std::printf("  not reached: %s\n", why.c_str());
  for (const apptest::UnreachableTransient& t : apptest::UnreachableTransients()) {
    std::printf("  not reached (no case can show it): %s: %s\n", t.name, t.why);
  }
  EXPECT_TRUE(found.unreached.empty()) << "every popup and tip of the table shows as the user shows it";
  EXPECT_TRUE(found.faults.empty());
}

}  // namespace
