// The staggering page of the initial conditions: the maxima of the eight
// staggering columns per period, edited as signed numbers and stepped with
// each row's small scroll bar or the wheel, and the options of each column.
#include "setup/staggering_page.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/number_dialogs.h"
#include "services/shell_state.h"
#include "setup/conditions_frame.h"
#include "setup/dialog_basics.h"
#include "setup/parameter_access.h"
#include "setup/period_grid.h"
#include "setup/period_tools.h"
#include "setup/summary_buttons.h"
#include "ui/colour_schemes.h"

namespace setup {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr int kStaggeringHelpContext = 1016;
constexpr int kFirstMaximum = 2048;
constexpr int kColumnStride = 16;
constexpr int kFirstRowBar = 2304;
constexpr int kFirstSplitsCheck = 3856;
constexpr int kFirstBandsCheck = 3872;
constexpr int kClearColumnsButton = 141;
// The first four ids are the period's own columns, shared with the other grid pages; the other
// eight are the maxima, 2048 + 16 * j, ending at 2160 for j = 7.
constexpr std::array<int, 12> kStaggeringColumnIds = {256, 512, 768, 1024, 2048, 2064, 2080, 2096, 2112, 2128, 2144, 2160};
constexpr PeriodGridLayout kStaggeringLayout{kStaggeringColumnIds};

constexpr int kMaximumChars = 3;
constexpr int kLowest = -1;
constexpr int kHighest = 99;
// One byte per column holds three settings: the mode in the low three bits and the two check boxes
// in the top two. Writers must change their own bits and keep the rest.
constexpr int kSplitsBit = 0x40;
constexpr int kBandsBit = 0x80;
constexpr int kModeMask = 7;
constexpr int kViewType = 7;

constexpr int kStrFirstMode = 6633;
constexpr int kStrRespectCaption = 6638;
constexpr int kMaximumHelp = 2112;
constexpr int kRespectHelp = 2113;
constexpr int kSplitsHelp = 2130;
constexpr int kBandsHelp = 2131;

// Returns a reference into the conditions block, so assigning to it edits the conditions at once.
// The byte is read as signed because -1 is an allowed maximum; unsigned it would show as 255.
std::int8_t& Maximum(int p, int j) {
  return reinterpret_cast<std::int8_t&>(Block()[model::kPeriodSettingsOffset + model::kPeriodSettingsRow * p + j]);
}

// Ids run along the rows within a column: column 2, row 3 is 2048 + 32 + 3 = 2083, which
// MaximumOfId splits back into 2 and 3.
int MaximumId(int j, int row) { return kFirstMaximum + kColumnStride * j + row; }
// Column and row of a maximum's id; false for another control.
bool MaximumOfId(int id, int& j, int& row) {
  // On failure j and row keep their values. OnFocus relies on this, having already put the row of
  // another grid column there.
  if (id < kFirstMaximum || id >= kFirstMaximum + kColumnStride * kStaggeringColumns) return false;
  j = (id - kFirstMaximum) / kColumnStride;
  row = (id - kFirstMaximum) % kColumnStride;
  return true;
}

// The first period does not accept -1, the others do. So 120 becomes 99 in each period, while -1
// becomes 0 in period 0 and stays -1 in period 1.
int ClampMaximum(int p, int value) { return std::clamp(value, p == 0 ? 0 : kLowest, kHighest); }

void FillStaggeringRow(WindowHandle dialog, int row) {
  FillPeriodColumns(dialog, row);
  const int p = GridPeriodOfRow(row);
  for (int j = 0; j < kStaggeringColumns; ++j) {
    // Rows past the last period are blanked, so that no value from an earlier scroll position
    // stays visible there.
    if (p < Periods()) {
      platform::SetItemInt(dialog, MaximumId(j, row), Maximum(p, j));
    } else {
      platform::SetItemText(dialog, MaximumId(j, row), "");
    }
  }
}

void UpdateStaggeringGridState(WindowHandle dialog) {
  UpdatePeriodGridState(dialog, kStaggeringLayout);
  // The small scroll bars start disabled; OnFocus enables the one beside the focused maximum and
  // CommitMaximum disables it again.
  for (int row = 0; row < kGridRows; ++row) platform::EnableItem(dialog, kFirstRowBar + row, false);
}

void CommitMaximum(WindowHandle dialog, int id) {
  int j = 0;
  int row = 0;
  if (!MaximumOfId(id, j, row)) return;
  const int p = GridPeriodOfRow(row);
  // Done before the test for an empty row, so the bar is switched off even when there is no period
  // to store into.
  platform::EnableItem(dialog, kFirstRowBar + row, false);
  if (p >= Periods()) return;
  Maximum(p, j) = static_cast<std::int8_t>(ClampMaximum(p, platform::ItemInt(dialog, id)));
  // The field is rewritten from the stored value, so a typed 120 shows as the 99 that was kept.
  platform::SetItemInt(dialog, id, Maximum(p, j));
}

// Needed by commands that act while an edit may still have the focus: its text would otherwise not
// have reached the conditions when the page closes, prints or scrolls.
void CommitFocusedMaximum(WindowHandle dialog) {
  const WindowHandle control = FocusedControl(dialog);
  if (control != platform::kNoWindow) CommitMaximum(dialog, platform::WindowId(control));
}

// Steps the focused maximum of the row (any row for -1) by delta; only the
// text changes until the edit loses the focus.
void StepFocusedMaximum(WindowHandle dialog, int onlyRow, int delta) {
  int j = 0;
  int row = 0;
  const WindowHandle control = FocusedControl(dialog);
  // Does nothing unless a maximum has the focus and, for a scroll bar, lies in that bar's row.
  if (!MaximumOfId(platform::WindowId(control), j, row) || (onlyRow >= 0 && row != onlyRow)) return;
  const int p = GridPeriodOfRow(row);
  // Starts from the text, not from the stored value, so steps add up before anything is committed.
  // At 99 a step up stays at 99.
  platform::SetItemInt(dialog, MaximumId(j, row), ClampMaximum(p, platform::ItemInt(dialog, MaximumId(j, row)) + delta));
  platform::InvalidateWindow(control);
}

// Pairs a help text with the column number counted from 1: control 2083 is in column 2 and gives
// "3". Other controls get an empty result.
GridHelp StaggeringHelp(WindowHandle, int id) {
  int j = 0;
  int row = 0;
  const auto digit = [](int column) { return std::to_string(column + 1); };
  if (MaximumOfId(id, j, row)) return {kMaximumHelp, digit(j)};
  if (id >= kFirstRespectButton && id < kFirstRespectButton + kStaggeringColumns) return {kRespectHelp, digit(id - kFirstRespectButton)};
  if (id >= kFirstSplitsCheck && id < kFirstSplitsCheck + kStaggeringColumns) return {kSplitsHelp, digit(id - kFirstSplitsCheck)};
  if (id >= kFirstBandsCheck && id < kFirstBandsCheck + kStaggeringColumns) return {kBandsHelp, digit(id - kFirstBandsCheck)};
  return {};
}

// ---- Messages.

void OnFocus(WindowHandle dialog, const Message& m) {
  const int id = m.commandId;
  int j = 0;
  // This row is for the period's own columns; MaximumOfId replaces it when the control is a
  // maximum.
  int row = GridRowOfId(kStaggeringLayout, id);
  if (MaximumOfId(id, j, row)) {
    // Records the period being edited in the shared grid state before the help line is updated.
    PeriodGrid().currentPeriod = GridPeriodOfRow(row);
    platform::SelectAllEditText(m.control);
    platform::EnableItem(dialog, kFirstRowBar + row, true);
  } else if (row >= 0 && id >= kStaggeringColumnIds[1]) {
    // The period's own fields belong to the hours page.
    platform::FocusItem(dialog, MaximumId(0, row));
    services::ShowNoticeById(kStrGoToHoursPage);
    return;
  }
  UpdateGridHelpLine(dialog, StaggeringHelp);
}

std::intptr_t OnColour(WindowHandle dialog, const Message& m) {
  platform::ControlColourInfo* info = m.controlColour;
  if (info == nullptr) return 0;
  // Colour requests from buttons also serve to refresh the help line; the buttons themselves keep
  // their normal colours.
  if (info->kind == platform::ControlColourKind::Button) UpdateGridHelpLine(dialog, StaggeringHelp);
  int j = 0;
  int row = 0;
  if (info->kind != platform::ControlColourKind::Edit || !MaximumOfId(info->controlId, j, row)) return 0;
  // Compares the text on screen, not the stored maximum, so the colour already changes while the
  // user types. Rows without a period and plain maxima keep the normal colours.
  if (GridPeriodOfRow(row) >= Periods() || platform::ItemText(dialog, info->controlId) == std::to_string(kPlainMaximum)) {
    return 0;
  }
  // The colour pair is selected on a separate canvas only to read it back; the control receives
  // the two colours through info.
  platform::Canvas canvas = platform::QueryCanvas();
  if (ui::SetKindColours(canvas, kChangedValuesPair, kViewType) < 0) return 0;
  info->text = canvas.TextColour();
  info->background = canvas.BackColour();
  return 1;
}

std::string ModeText(int column) {
  const int mode = StaggeringColumnByte(column) & kModeMask;
  // Three bits can hold values up to 7; one at or above kStaggeringModes gives an empty caption
  // instead of loading a string that is not a mode's.
  return mode < kStaggeringModes ? services::LoadResString(kStrFirstMode + mode) : std::string();
}

std::intptr_t OnStaggeringDrawItem(const Message& m) {
  if (m.drawItem == nullptr || m.drawItem->canvas == nullptr) return 0;
  const int column = m.drawItem->controlId - kFirstRespectButton;
  if (column < 0 || column >= kStaggeringColumns) return 0;
  m.drawItem->canvas->SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
  m.drawItem->canvas->SetBackColour(platform::SystemColour(platform::SysColour::Window));
  DrawTextCellButton(*m.drawItem, ModeText(column));
  return 1;
}

// Enter acts on the control that has the focus: it presses accept or cancel there, and elsewhere
// moves on like Tab. Leaving a maximum that way commits it through the lost-focus notification.
void OnEnterStaggering(WindowHandle dialog) {
  const WindowHandle control = FocusedControl(dialog);
  const int id = platform::WindowId(control);
  if (id == kAcceptButton) {
    platform::EndDialog(dialog, kPageAccepted);
  } else if (id == kCancelButton) {
    EndConditionsPage(dialog, kPageCancelled);
  } else if (control != platform::kNoWindow) {
    platform::GiveFocus(platform::NextTabItem(dialog, control));
  }
}

bool OnOptionButton(WindowHandle dialog, int id) {
  if (id >= kFirstRespectButton && id < kFirstRespectButton + kStaggeringColumns) {
    const int column = id - kFirstRespectButton;
    const int mode = RunStaggeringRespectDialog(dialog, column);
    // A negative result means cancelled and leaves the byte alone. Otherwise only the low three
    // bits change: 0x45 with mode 2 becomes 0x42, so the check box bit survives.
    if (mode >= 0) StaggeringColumnByte(column) = static_cast<std::uint8_t>((StaggeringColumnByte(column) & ~kModeMask) | mode);
    platform::InvalidateWindow(platform::DialogItem(dialog, id));
    return true;
  }
  // Both rows of check boxes share this code, each with its own first id and bit. Id 3874 is 3872
  // + 2, so it sets or clears 0x80 in column 2.
  for (auto [first, bit] : {std::pair{kFirstSplitsCheck, kSplitsBit}, std::pair{kFirstBandsCheck, kBandsBit}}) {
    if (id < first || id >= first + kStaggeringColumns) continue;
    std::uint8_t& byte = StaggeringColumnByte(id - first);
    const bool checked = platform::ItemCheck(dialog, id) == platform::CheckState::Checked;
    byte = static_cast<std::uint8_t>(checked ? byte | bit : byte & ~bit);
    return true;
  }
  return false;
}

std::intptr_t OnStaggeringCommand(WindowHandle dialog, const Message& m) {
  const int id = m.commandId;
  if (m.commandSource == platform::CommandSource::Control) {
    switch (m.notifyCode) {
      case platform::notify::kEditSetFocus:
      case platform::notify::kButtonSetFocus: OnFocus(dialog, m); return 1;
      case platform::notify::kEditKillFocus:
        // A message box takes the focus from the edit as well; the text is not committed then, so
        // the user finds it unchanged on returning.
        if (!services::MessageBoxUp()) CommitMaximum(dialog, id);
        return 1;
      // Repainting makes the edit ask for its colours again, and OnColour then judges the new
      // text.
      case platform::notify::kEditChange: platform::InvalidateWindow(m.control); return 1;
      // Clicks leave the switch and are handled below like commands; other notifications end here.
      case platform::notify::kClicked: break;
      default: return 1;
    }
  }
  // Has to come before the frame command, which may leave this page while the edit still has the
  // focus.
  if (id >= kFirstPageButton && id < kFirstPageButton + kPageCount) CommitFocusedMaximum(dialog);
  if (RunConditionsFrameCommand(dialog, id)) return 1;
  if (OnOptionButton(dialog, id)) return 1;
  switch (id) {
    case 1: OnEnterStaggering(dialog); break;
    case 2:
    case kCancelButton: EndConditionsPage(dialog, kPageCancelled); break;
    case kAcceptButton:
      CommitFocusedMaximum(dialog);
      platform::EndDialog(dialog, kPageAccepted);
      break;
    case kPrintButton:
      CommitFocusedMaximum(dialog);
      PrintStaggeringConditions(dialog);
      break;
    case kClearColumnsButton:
      // Stores the pending text first, so that the clearing works on the values shown. The grid is
      // refilled only when the dialog reports 1.
      CommitFocusedMaximum(dialog);
      if (RunStaggeringColumnsClearDialog(dialog) == 1) FillStaggeringGrid(dialog);
      break;
    default: return 0;
  }
  return 1;
}

std::intptr_t OnStaggeringScroll(WindowHandle dialog, const Message& m) {
  // A scroll message without a control, or from a control that is no row bar, gives a number
  // outside the rows and goes on to the grid scrolling.
  const int barRow = m.control == platform::kNoWindow ? -1 : platform::WindowId(m.control) - kFirstRowBar;
  if (m.id == Msg::VScroll && barRow >= 0 && barRow < kGridRows) {
    const bool up = m.scrollCode == platform::ScrollCode::LineUp || m.scrollCode == platform::ScrollCode::PageUp;
    const bool down = m.scrollCode == platform::ScrollCode::LineDown || m.scrollCode == platform::ScrollCode::PageDown;
    // Up raises the maximum by 1 and down lowers it by 1, a page counting the same as a line.
    if (up || down) StepFocusedMaximum(dialog, barRow, up ? 1 : -1);
    return 1;
  }
  // The wheel steps the focused maximum when the periods fit in the rows and there is nothing to
  // scroll, or when Ctrl is held; otherwise it scrolls the grid.
  if (m.id == Msg::MouseWheel && (Periods() <= kGridRows || (m.modifiers & platform::mod::kControl) != 0)) {
    if (m.wheelDelta != 0) StepFocusedMaximum(dialog, -1, m.wheelDelta > 0 ? 1 : -1);
    return 1;
  }
  // Must precede the scrolling: afterwards the same row stands for another period, and the typed
  // text would be stored there.
  CommitFocusedMaximum(dialog);
  if (ScrollPeriodGrid(dialog, m)) FillStaggeringGrid(dialog);
  return 1;
}

std::intptr_t OnCreateStaggering(WindowHandle dialog) {
  InitConditionsPageFrame(dialog, kStaggeringHelpContext);
  // Starts the page from a fresh scroll position and current period, before the fill that depends
  // on them.
  PeriodGrid() = PeriodGridState{};
  for (int row = 0; row < kGridRows; ++row) {
    for (int j = 0; j < kStaggeringColumns; ++j) {
      const WindowHandle edit = platform::DialogItem(dialog, MaximumId(j, row));
      // Room for a sign and for a number above the range, clamped when the
      // edit is left.
      platform::SetEditLimit(edit, kMaximumChars);
      services::AcceptSignedDigitsOnly(edit);
    }
  }
  FillStaggeringGrid(dialog);
  platform::FocusItem(dialog, MaximumId(0, 0));
  return 0;
}

// ---- ElijaRespEscal.

constexpr int kModeList = 200;
constexpr int kRespectHelpContext = 31074;

// The dialog procedure receives nothing but the message, so the column reaches it through this
// variable, which RunStaggeringRespectDialog sets before opening.
int& RespectColumn() {
  static int column = 0;
  return column;
}

std::intptr_t RespectProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  const WindowHandle list = platform::DialogItem(dialog, kModeList);
  switch (m.id) {
    case Msg::Create:
      platform::SetDialogCaption(dialog, services::LoadResString(kStrRespectCaption) + std::to_string(RespectColumn() + 1));
      for (int i = 0; i < kStaggeringModes; ++i) platform::ListAddItem(list, services::LoadResString(kStrFirstMode + i));
      // The modes are listed in numeric order, so a list row is the mode itself: the stored mode
      // preselects its row, and the row chosen is returned as the new mode.
      platform::SetListCurrent(list, StaggeringColumnByte(RespectColumn()) & kModeMask);
      services::ShellState().helpContextId = kRespectHelpContext;
      return 1;
    case Msg::Command:
      if (m.commandId == 1 || (m.commandId == kModeList && m.notifyCode == platform::notify::kListDoubleClick)) {
        platform::EndDialog(dialog, platform::ListCurrent(list));
      } else if (m.commandId == 2) {
        platform::EndDialog(dialog, -1);
      } else if (m.commandId == kHelpButton) {
        services::ShowContextHelp(dialog);
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

void FillStaggeringGrid(WindowHandle dialog) {
  // Enabling comes first and also switches the row bars off, so a refill leaves them disabled
  // until a maximum gets the focus again.
  UpdateStaggeringGridState(dialog);
  for (int row = 0; row < kGridRows; ++row) FillStaggeringRow(dialog, row);
  for (int j = 0; j < kStaggeringColumns; ++j) {
    platform::CheckItem(dialog, kFirstSplitsCheck + j, (StaggeringColumnByte(j) & kSplitsBit) != 0 ? platform::CheckState::Checked : platform::CheckState::Unchecked);
    platform::CheckItem(dialog, kFirstBandsCheck + j, (StaggeringColumnByte(j) & kBandsBit) != 0 ? platform::CheckState::Checked : platform::CheckState::Unchecked);
    platform::InvalidateWindow(platform::DialogItem(dialog, kFirstRespectButton + j));
  }
}

int RunStaggeringRespectDialog(WindowHandle owner, int column) {
  RespectColumn() = column;
  // The dialog puts its own help context in the shared state; the page's is restored afterwards,
  // on cancelling too, so that help on the page still opens its own topic.
  const int context = services::ShellState().helpContextId;
  const int result = services::RunDialogInModalLevel("ElijaRespEscal", owner, RespectProcedure);
  services::ShellState().helpContextId = context;
  return result;
}

std::intptr_t StaggeringPageProcedure(const Message& m) {
  switch (m.id) {
    case Msg::Create: return OnCreateStaggering(m.window);
    case Msg::Command: return OnStaggeringCommand(m.window, m);
    case Msg::ControlColour: return OnColour(m.window, m);
    case Msg::DrawItem: return OnStaggeringDrawItem(m);
    case Msg::VScroll:
    case Msg::MouseWheel: return OnStaggeringScroll(m.window, m);
    default: return 0;
  }
}

}  // namespace setup
