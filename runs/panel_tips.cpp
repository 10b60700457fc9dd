/*
 * Finds the help string for the panel cell under the mouse and shows it as a tip, at once for a
 * right click or after the pointer has rested. The string id depends on the run mode and phase, so
 * one cell can give different help at different times. A mouse move records a pending item in the
 * static tip state; the tick later calls ShowPanelItemHelp with the stored point to open it. That
 * state also keeps how the tip was asked for, which decides what may close it.
 */
#include "runs/panel_tips.h"

#include <cstdint>
#include <string>

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "runs/panel_input.h"
#include "runs/run_controls.h"
#include "runs/run_frame.h"
#include "runs/run_shorthands.h"
#include "platform/os.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/hover_tips.h"

namespace runs {
namespace {

constexpr int kTipChars = 50;
// Items above this one have a second string that the tip shows after theirs.
constexpr int kLastSingleTip = 8979;

int GapRemoverHelp(PanelCell cell) {
  const generator::RunState& run = generator::Run();
  const int c = cell.column;
  if (Is(cell, 0, 1)) return 8904;
  if (Is(cell, 2, 1)) return run.saveMode < 4 ? 8905 : 0;
  // Ids run with the column: row 2, column 3 gives 8915 + 3 = 8918, so the strings must stay in
  // column order.
  if (cell.row == 2 && c <= 4) return 8915 + c;
  if (cell.row == 3 && c <= 2) return 8920 + c;
  if (Is(cell, 0, 4)) return 8909;
  if (Is(cell, 1, 4)) return 8907;
  if (Is(cell, 2, 4)) return 8910;
  if (Is(cell, 3, 4)) return 8908;
  if (Is(cell, 1, 5)) {
    const bool moving = Controls().moveTimetableSwitch && (model::Condition(model::kWordMoveTimetableCycle) & kCycleMask) == 0;
    return moving ? 8912 : 0;
  }
  if (Is(cell, 3, 5)) return 8913;
  if (Is(cell, 4, 5)) return 8914;
  return 0;
}

int PlaceChangeHelp(PanelCell cell) {
  const int c = cell.column;
  if (Is(cell, 0, 1)) return NoCells() ? 8923 : 0;
  if (Is(cell, 2, 1)) return 8924;
  if (Is(cell, 3, 1)) return 8925;
  if (cell.row == 2 && c <= 4) return NoCells() ? 8926 + c : 0;
  if (Is(cell, 0, 3)) return 8931;
  if (Is(cell, 1, 3)) return NoCells() ? 8932 : 0;
  if (Is(cell, 2, 3)) return NoCells() ? 8933 : 0;
  if (cell.row == 4 && c <= 3) return 8934 + c;
  if (Is(cell, 4, 4)) return 8982;
  if (Is(cell, 0, 5)) return 8939;
  if (Is(cell, 1, 5)) return 8980;
  if (Is(cell, 2, 5)) return 8940;
  if (Is(cell, 3, 5)) return NoCells() ? 8941 : 0;
  if (Is(cell, 4, 5)) return 8938;
  return 0;
}

int RefillOrReductionHelp(PanelCell cell) {
  const bool refill = generator::Run().phases[kRefillSwitch] != 0;
  const int c = cell.column;
  if (Is(cell, 0, 1)) return refill ? 8914 : 0;
  if (Is(cell, 2, 1)) return 8905;
  if (cell.row == 2 && c <= 4) return 8926 + c;
  if (Is(cell, 0, 3)) return 8942;
  if (Is(cell, 1, 3)) return 8943;
  if (Is(cell, 2, 3)) return refill ? 8944 : 0;
  if (Is(cell, 3, 4)) return 8941;
  return 0;
}

// The item whose tip is pending or shown, when it was set and where the
// pointer was; the way the shown tip was asked for (0 none).
struct TipState {
  int item = 0;
  bool shown = false;
  // Holds two times in turn: the last move while the tip is pending, then the moment it was shown.
  // The delay and the lifetime both count from it.
  std::uint32_t since = 0;
  platform::Point point;
  int shownBy = 0;
};

TipState& Tip() {
  static TipState tip;
  return tip;
}

constexpr int kRunTipsPreference = 87;     // bit 1: tips of the runs
constexpr std::uint8_t kRunTipsBit = 0x02;
constexpr int kCursorPreference = 93;      // "Cambiar cursor"
constexpr std::uint32_t kHoverDelay = 700;
constexpr std::uint32_t kHoverLife = 30000;
constexpr int kShownByClick = 1;
// Must stay above kShownByClick: ShowPanelItemHelp compares with > so that only hover tips go when
// the pointer changes item.
constexpr int kShownByHover = 12;

bool RunTipsOn() { return services::pref::AnyBit(kRunTipsPreference, kRunTipsBit); }
bool TipVisible() { return !ui::HoverTipShown().empty(); }

// Leaves item and shown as they are, so a hover tip that has outlived its time does not come back
// until the mouse moves again.
void HideTip() {
  ui::HideHoverTip();
  Tip().shownBy = 0;
}

std::string TipText(int id) {
  std::string text = services::LoadResString(id);
  // 8980 is joined with 8981 and 8982 with 8983, while 8979 and below stand alone.
  if (id > kLastSingleTip) text += services::LoadResString(id + 1);
  return text;
}

}  // namespace

int PanelItemHelpId(PanelCell cell) {
  const generator::RunState& run = generator::Run();
  if (cell.row < 1 || cell.row > 5 || cell.column < 0) return 0;
  // Cells that mean the same in several modes are settled before the tables of the single phases.
  if (Is(cell, 1, 1)) return 8900;
  if (Is(cell, 2, 1) && run.runMode == kRunFormatTests) return 8901;
  const bool changesGaps = run.runMode >= kRunPlaceChange && run.runMode <= kRunReducePreferences;
  if (changesGaps && Is(cell, 3, 3)) return 8902;
  if (changesGaps && Is(cell, 4, 3)) return 8903;
  if (GapRemoverPanel()) {
    const bool inColumns = cell.column <= 3 || (cell.column == 4 && (cell.row == 2 || cell.row == 5));
    return inColumns ? GapRemoverHelp(cell) : 0;
  }
  if (run.phases[kPlaceChangeSwitch] != 0) return PlaceChangeHelp(cell);
  if (run.phases[kRefillSwitch] != 0 || run.phases[kReductionSwitch] != 0) return RefillOrReductionHelp(cell);
  return 0;
}

bool ShowPanelItemHelp(TipAsk ask, platform::Point client) {
  TipState& tip = Tip();
  const int item = client.x < 0 || client.y < 0 ? 0 : PanelItemHelpId(PanelCellAt(client));
  // Comes before the preference test below, so the hand cursor works even with the run tips off.
  if (ask == TipAsk::MouseMove && services::pref::Byte(kCursorPreference) != 0) {
    platform::SetCursorShape(item != 0 ? platform::CursorShape::Hand : platform::CursorShape::Arrow);
  }
  if (ask != TipAsk::RightClick && !RunTipsOn()) return false;
  // A hover tip goes once the pointer is over another item; a clicked one stays, and the next test
  // then keeps a new tip from replacing it.
  if (TipVisible() && tip.shownBy > kShownByClick && item != tip.item) HideTip();
  if (TipVisible()) return false;
  if (item == 0) {
    tip.item = 0;
    return false;
  }
  // Every move restarts the wait, so the tip comes once the mouse rests.
  if (ask != TipAsk::HoverTimer) tip = TipState{item, false, platform::TickCount(), client, 0};
  if (ask == TipAsk::MouseMove) return false;
  tip.shown = true;
  tip.since = platform::TickCount();
  tip.shownBy = ask == TipAsk::RightClick ? kShownByClick : kShownByHover;
  ui::ShowTextTip(services::ShellState().mainWindow, client, kTipChars, TipText(item));
  // A right click's tip lives while the button is held: gone with its
  // release by now, it still answered the click.
  return ask == TipAsk::RightClick || TipVisible();
}

void TickPanelItemHelp() {
  TipState& tip = Tip();
  // With the tips off, a right click's tip is still followed, so that shownBy returns to 0 once it
  // has gone.
  if (tip.shownBy == 0 && !RunTipsOn()) return;
  if (TipVisible()) {
    if (tip.shownBy == kShownByHover && platform::TickCount() - tip.since > kHoverLife) HideTip();
    return;
  }
  tip.shownBy = 0;
  // Unsigned subtraction survives the counter's wrap: since at 0xFFFFFF00 and now at 0x200 give
  // 768, past the delay of 700.
  if (tip.item != 0 && !tip.shown && platform::TickCount() - tip.since > kHoverDelay) {
    ShowPanelItemHelp(TipAsk::HoverTimer, tip.point);
  }
}

void HideClickedPanelItemHelp() {
  if (Tip().shownBy == kShownByClick) HideTip();
}

}  // namespace runs
