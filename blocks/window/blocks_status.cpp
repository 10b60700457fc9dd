// What the blocks window says besides its lists: the status line following
// the menus (or the title and the current file), the blinking prompt of a
// pending two-block operation, and the timer of the header fields' help tips
// (block_fields.cpp shows them).
#include <array>
#include <string>

#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "platform/os.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "services/work_status_help.h"
#include "ui/file_caption.h"
#include "ui/hover_mode.h"
#include "ui/hover_tips.h"

namespace blocks {
namespace {

constexpr int kStrBlank = 1480;
constexpr int kStrPendingBase = 4750;  // + the pending operation
constexpr int kStrMoveDestination = 4764;
constexpr std::uint32_t kHoverDelayMs = 700;
constexpr std::uint32_t kHoverLifeMs = 30000;
constexpr std::size_t kMovedCodeCharacters = 5;
constexpr int kLastCell = 0xFFFF;

// Popups whose first item helps them with its own string, and those helped
// by the blank string.
constexpr int kOwnHelpFirsts[] = {2574, 2610};
constexpr int kBlankHelpFirsts[] = {3524, 3526, 3527, 3530, 3533, 3537, 3538, 3542, 3544, 3546, 3550, 3554, 3562};

std::string PromptText(const BlocksWindowState& w) {
  if (w.pairOperation == kPairMove) {
    std::array<char, 16> code{};
    model::FormatCodeLevel(w.moveKind, w.moveElement, code.data());
    std::string shown(code.data());
    if (shown.size() > kMovedCodeCharacters) shown.resize(kMovedCodeCharacters);
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    return services::LoadResString(kStrMoveDestination) + platform::Utf8From1252(shown);
  }
  return services::LoadResString(kStrPendingBase + w.pairOperation) + std::to_string(w.pairBlock);
}

// The field the mouse rests on shows its help after a while; a help shown
// too long goes.
void TickHeaderFieldHover(BlocksWindowState& w) {
  // A tip goes after half a minute shown, whichever way it came: a tip of a
  // right click comes long after the pointer last rested on a field.
  if (ui::IsHoverInfoVisible()) {
    if (ui::HoverTipAge() > kHoverLifeMs) {
      ui::HideHoverTip();
      w.hoverCell = 0;
    }
    return;
  }
  const std::uint32_t rested = platform::TickCount() - w.hoverTicks;
  if (w.hoverCell >= 1 && w.hoverCell <= kLastCell && rested > kHoverDelayMs) ShowBlockFieldHelp(w, w.hoverPoint, 2);
}

}  // namespace

void ShowBlocksMenuHelp(int id) {
  BlocksWindowState& w = BlocksWindow();
  if (id == w.statusTextId) return;
  std::string text = services::LoadResString(id == kTitleText ? kStrBlocks : id);
  if (text.empty()) return;
  w.statusTextId = id;
  if (id == kTitleText) {
    text += model::DescribeBlockSelection(model::ActiveSelectionState().data());
    if (w.window != platform::kNoWindow) platform::SetWindowTitle(w.window, text);
    text = ui::CurrentFileStatusText();
  }
  services::SetStatusBarText(w.statusBar, text);
}

void OnMenuSelectBlocks(const platform::Message& m) {
  BlocksWindow().hoverCell = 0;
  int id = services::MenuSelectHelpId(m, {kOwnHelpFirsts, kBlankHelpFirsts, kStrBlank});
  if (id == services::kMenuHelpClosed) id = kTitleText;
  if (id > 0) ShowBlocksMenuHelp(id);
}

void BlinkPendingPrompt() {
  BlocksWindowState& w = BlocksWindow();
  if (w.window == platform::kNoWindow) return;
  const platform::Rect field = w.fields[kPromptField];
  const platform::Rect line{field.left, field.top, platform::ClientRect(w.window).right, field.bottom};
  if (w.pairBlock == 0) {
    if (w.blinkTimerOn) {
      platform::StopTimer(w.window, kPromptTimerId);
      w.blinkTimerOn = false;
      w.promptText.clear();
      platform::InvalidateArea(w.window, line, false);
    }
    return;
  }
  if (!w.blinkTimerOn) {
    w.blinkTimerOn = platform::StartTimer(w.window, kPromptTimerId, kPromptTimerMs);
    w.blinkPhase = false;
  } else {
    w.blinkPhase = !w.blinkPhase;
  }
  w.promptText = PromptText(w);
  platform::InvalidateArea(w.window, line, false);
}

void HoverTickBlocks() {
  if (!ui::Hover().active) return;
  TickHeaderFieldHover(BlocksWindow());
  // The second list's header shares the blocks window's timer.
  if (SecondBlocksWindow().hoverCell != 0) TickHeaderFieldHover(SecondBlocksWindow());
}

}  // namespace blocks
