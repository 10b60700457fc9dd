/*
 * Three modal dialogs that each return their answer as one integer: the number of elements chosen
 * for joining, a set of option bits, or two numbers packed together. Cancelling and failing to
 * open both come back as -1. The join dialog also leaves a value for each element in a static
 * array that outlives it, for the caller to read afterwards. Inside that dialog the list selection
 * leads, and the values are brought into line with it on each change, on painting and on
 * accepting.
 */
#include "units/dialogs/join_option_dialogs.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/hover_tip_texts.h"
#include "ui/notes_editor.h"
#include "ui/owner_draw.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kJoinList = 200;
constexpr int kJoinCaretRow = 201;
constexpr int kJoinDescription = 205;
constexpr int kJoinHeader = 101;
constexpr int kJoinValueEdit = 31;
constexpr int kJoinValueSpin = 32;
constexpr int kFirstJoinLayout = 177;
constexpr int kJoinHelp = 31167;
constexpr int kMinJoinValue = 1;
constexpr int kMaxJoinValue = 255;
constexpr int kJoinSearch = 999;
constexpr int kJoinSearchKey = services::KeyCommand(platform::key::kF2);
constexpr int kJoinNotesKey = services::KeyCommand(platform::key::kF12);
constexpr const char* kJoinGroupsCaption = "Elija los grupos a unir y cuáles se agrupan";
constexpr const char* kJoinGroupsHeader = "Grupos - se agruparán los del mismo valor";

constexpr int kOptionBox = 10;
constexpr int kLastOptionBox = 12;

constexpr int kFirstNumberEdit = 31;
constexpr int kSecondNumberEdit = 32;
constexpr int kFirstNumberSpin = 131;
constexpr int kSecondNumberSpin = 132;
constexpr int kMostSecondNumber = 100;

// Set by ChooseElementsToJoin before the dialog runs, because creation, measuring and drawing all
// derive the layout from it.
struct JoinDialog {
  int kind = model::kGroups;
};
JoinDialog& Join() {
  static JoinDialog state;
  return state;
}

int JoinLayout() { return kFirstJoinLayout + Join().kind; }
// Room at the right of each row for its value. Filling, measuring, drawing and the layout commands
// must all pass this same width, or the value would run into the columns.
int JoinExtraWidth() { return 4 * ui::ElementLists().charWidth; }
WindowHandle JoinList(WindowHandle dialog) { return platform::DialogItem(dialog, kJoinList); }
int JoinElementAtRow(int row) { return model::ElementAtOrderPosition(Join().kind, row); }
// The eligible elements carry 1 in the element marks, as the Shift ranges
// of the list read them.
bool Eligible(int element) { return (ui::ElementMark(element) & 1) != 0; }

// The result lies in 1 to 255, so it fits a byte and cannot be 0, which marks an element without a
// value. Unreadable text gives 1, a typed 0 gives 1 and 300 gives 255.
int JoinEditValue(WindowHandle dialog) {
  bool ok = false;
  const int value = platform::ItemInt(dialog, kJoinValueEdit, &ok);
  return std::clamp(ok ? value : kMinJoinValue, kMinJoinValue, kMaxJoinValue);
}

void SetUpNumberSpin(WindowHandle dialog, int edit, int spin, int digits, int low, int high, int start) {
  // Limits only the length of the text: three digits still admit 999, which is why JoinEditValue
  // clamps what it reads.
  platform::SetEditLimit(platform::DialogItem(dialog, edit), digits);
  const WindowHandle upDown = platform::DialogItem(dialog, spin);
  platform::SetUpDownBuddy(upDown, platform::DialogItem(dialog, edit));
  platform::SetUpDownRange(upDown, low, high);
  platform::SetUpDownPosition(upDown, start);
  platform::SetItemInt(dialog, edit, start);
}

std::intptr_t JoinOnCreate(WindowHandle dialog) {
  JoinDialog& j = Join();
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  const WindowHandle list = JoinList(dialog);
  ui::FillElementListWide(list, j.kind, JoinLayout(), JoinExtraWidth());
  // The marks array has a fixed size, so a longer list of elements is cut to it before the fill.
  const int count = std::min(model::ElementCountOfKind(j.kind), model::kElementMarkArraySize);
  std::fill_n(model::ElementMarkArray(), count, std::uint8_t{1});
  // Teacher 0 is no real teacher, so its row stays in the list but cannot be chosen.
  if (j.kind == model::kTeachers && count > 0) model::ElementMarkArray()[0] = 0;
  if (j.kind != model::kTeachers) {
    platform::SetWindowTitle(dialog, kJoinGroupsCaption);
    platform::SetItemText(dialog, kJoinHeader, kJoinGroupsHeader);
  }
  // The array is static and would otherwise still hold the values of the previous run.
  JoinValues().fill(0);
  platform::SetListCaret(list, 0);
  ui::ElementLists().shiftEligible = {0, platform::ListSelectedCount(list)};
  SetUpNumberSpin(dialog, kJoinValueEdit, kJoinValueSpin, 3, kMinJoinValue, kMaxJoinValue, kMinJoinValue);
  // Accepting stays disabled until OnJoinListChange finds at least two rows selected.
  platform::EnableItem(dialog, 1, false);
  services::ShellState().helpContextId = kJoinHelp;
  return 1;
}

// The values follow the selection: an unselected or ineligible row has
// none, a newly selected one takes the edit's value, so that rows chosen
// earlier keep theirs when the edit changes.
void SyncJoinValues(WindowHandle dialog) {
  const WindowHandle list = JoinList(dialog);
  for (int row = 0; row < platform::ListCount(list); ++row) {
    const int element = JoinElementAtRow(row);
    if (element < 0 || element >= kJoinValueSlots) continue;
    std::uint8_t& value = JoinValues()[static_cast<std::size_t>(element)];
    if (!platform::ListSelected(list, row) || !Eligible(element)) {
      value = 0;
    } else if (value == 0) {
      // Only a row without a value takes one. Choose one row with 1 in the edit, then another with
      // 2, and they keep 1 and 2. To give a chosen row a different value, deselect it and select
      // it again.
      value = static_cast<std::uint8_t>(JoinEditValue(dialog));
    }
  }
}

void OnJoinListChange(WindowHandle dialog) {
  const WindowHandle list = JoinList(dialog);
  const int caret = platform::ListCaret(list);
  if (caret >= 0) {
    platform::SetItemInt(dialog, kJoinCaretRow, caret + 1);
    platform::SetItemText(dialog, kJoinDescription, ui::ElementDescription(Join().kind, JoinElementAtRow(caret)));
    // An ineligible row is deselected straight away, before the range is extended and the selected
    // rows are counted.
    if (!Eligible(JoinElementAtRow(caret))) platform::SetListSelected(list, caret, false);
    ui::ShiftSelectEligibleRange(dialog, caret, kJoinList);
  }
  // Has to follow all the selection changes above, so that rows added by the Shift range get their
  // value too.
  SyncJoinValues(dialog);
  platform::EnableItem(dialog, 1, platform::ListSelectedCount(list) > 1);
  platform::RedrawList(list);
}

void DrawJoinRow(WindowHandle dialog, const platform::DrawItemInfo& item) {
  const int element = JoinElementAtRow(item.item);
  if (element < 0 || element >= kJoinValueSlots || item.canvas == nullptr) return;
  ui::DrawElementItem(item, Join().kind, ui::kColourBySelection, ui::kViewDialogs, ui::ListRowWord(JoinLayout()), JoinExtraWidth());
  // Keeps the painted value in step with the selection even if a row is painted before its change
  // notification has been handled.
  SyncJoinValues(dialog);
  const int value = JoinValues()[static_cast<std::size_t>(element)];
  if (value == 0) return;
  const int w = ui::ElementLists().charWidth;
  platform::Rect column = item.rect;
  // The value takes the last three and a half character widths, inside the four reserved by
  // JoinExtraWidth: with a width of 8, 28 pixels out of 32.
  column.left = column.right - 7 * w / 2;
  item.canvas->DrawText(column, std::to_string(value), platform::kTextCentre | platform::kTextSingleLine | platform::kTextVCentre);
}

void JoinOnCommand(WindowHandle dialog, const platform::Message& m) {
  switch (m.commandId) {
    case kJoinList:
      // Gaining the focus is handled like a selection change, except while a message box is up.
      if (m.notifyCode == platform::notify::kListSelChange ||
          (m.notifyCode == platform::notify::kListSetFocus && !services::ShellState().messageBoxUp)) {
        OnJoinListChange(dialog);
      }
      return;
    case kJoinValueEdit:
      if (m.notifyCode == platform::notify::kEditKillFocus) {
        bool ok = false;
        const int typed = platform::ItemInt(dialog, kJoinValueEdit, &ok);
        // The text is rewritten only when it is unreadable or out of range, so 300 turns into 255
        // and a valid number is left untouched.
        if (!ok || typed != JoinEditValue(dialog)) platform::SetItemInt(dialog, kJoinValueEdit, JoinEditValue(dialog));
      }
      return;
    case kJoinSearch:
    case kJoinSearchKey: ui::SelectListItemByKey(dialog, kJoinList, Join().kind, true); return;
    case kJoinNotesKey: ui::ToggleNotesEditor(); return;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return;
    case 1: {
      // A last pass before counting, so that the result agrees with the values the caller will
      // read from JoinValues().
      SyncJoinValues(dialog);
      const auto& values = JoinValues();
      platform::EndDialog(dialog, static_cast<int>(std::count_if(values.begin(), values.end(), [](std::uint8_t v) { return v != 0; })));
      return;
    }
    case 2: platform::EndDialog(dialog, -1); return;
    default: ui::HandleListLayoutCommandFor(dialog, m.commandId, JoinLayout(), true, Join().kind, kJoinList, JoinExtraWidth()); return;
  }
}

std::intptr_t JoinGroupsDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return JoinOnCreate(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) ui::MeasureListItem(*m.measureItem, JoinLayout(), JoinExtraWidth());
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawJoinRow(m.window, *m.drawItem);
      return 1;
    case platform::Msg::Command: JoinOnCommand(m.window, m); return 1;
    default: return 0;
  }
}

std::intptr_t ThreeOptionsDlgProc(const platform::Message& m) {
  const WindowHandle dialog = m.window;
  if (m.id == platform::Msg::Create) {
    services::CentreDialog(dialog);
    for (int id = kOptionBox; id <= kLastOptionBox; ++id) platform::CheckItem(dialog, id, platform::CheckState::Checked);
    return 1;
  }
  if (m.id != platform::Msg::Command) return 0;
  const auto on = [dialog](int id) { return platform::ItemCheck(dialog, id) == platform::CheckState::Checked; };
  switch (m.commandId) {
    case kOptionBox:
      // The second box depends on the first: unchecking the first clears and disables it, so its
      // bit is not returned without the first one's.
      if (!on(kOptionBox)) platform::CheckItem(dialog, kOptionBox + 1, platform::CheckState::Unchecked);
      platform::EnableItem(dialog, kOptionBox + 1, on(kOptionBox));
      return 1;
    case 1: {
      int bits = 0;
      // Boxes 10, 11 and 12 become bits 0, 1 and 2; the first and third alone give 5. With no box
      // checked the answer is 0, which differs from the -1 of a cancel.
      for (int id = kOptionBox; id <= kLastOptionBox; ++id) bits |= on(id) ? 1 << (id - kOptionBox) : 0;
      platform::EndDialog(dialog, bits);
      return 1;
    }
    case 2: platform::EndDialog(dialog, -1); return 1;
    default: return 0;
  }
}

unsigned TypedUnsigned(WindowHandle dialog, int id) {
  const std::string text = platform::ItemText(dialog, id);
  // Text that does not begin with a number gives 0.
  return static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 10));
}

std::intptr_t TwoNumbersDlgProc(const platform::Message& m) {
  const WindowHandle dialog = m.window;
  if (m.id == platform::Msg::Create) {
    services::CentreDialog(dialog);
    // At least 1, so that the range of the first number does not turn upside down when no unit is
    // listed.
    const int listed = std::max(model::UnitSelectionList().count, 1);
    SetUpNumberSpin(dialog, kFirstNumberEdit, kFirstNumberSpin, 4, 1, listed, model::DayCount());
    SetUpNumberSpin(dialog, kSecondNumberEdit, kSecondNumberSpin, 3, 1, kMostSecondNumber, 1);
    return 1;
  }
  if (m.id != platform::Msg::Command) return 0;
  if (m.commandId == 1) {
    // The first number goes in the low 16 bits and the second above it: 5 and 2 return 0x00020005.
    platform::EndDialog(dialog, static_cast<int>((TypedUnsigned(dialog, kFirstNumberEdit) & 0xFFFF) | (TypedUnsigned(dialog, kSecondNumberEdit) << 16)));
  } else if (m.commandId == 2) {
    platform::EndDialog(dialog, -1);
  }
  return 1;
}

// Turns a failed opening into the -1 that the dialogs use for cancelling, so callers have a single
// negative result to test.
int RunOrCancel(const char* name, WindowHandle owner, platform::DialogProcedure procedure) {
  const int result = services::RunDialogInModalLevel(name, owner, procedure);
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace

// Indexed by element number, not by list row; 0 means the element was not chosen. The contents
// last until the next join dialog is created, so callers must read them before then.
std::array<std::uint8_t, kJoinValueSlots>& JoinValues() {
  static std::array<std::uint8_t, kJoinValueSlots> values{};
  return values;
}

int ChooseElementsToJoin(platform::WindowHandle owner, int kind) {
  Join() = JoinDialog{kind};
  // The list context is shared by all the element lists, so the one in use is put back afterwards
  // for a list that may still be open behind this dialog.
  const ui::DialogListContext previous = ui::ElementLists().context;
  ui::ElementLists().context = {kFirstJoinLayout + kind, kJoinList, kind};
  const int result = RunOrCancel("ElijaGruposUnir", owner, JoinGroupsDlgProc);
  ui::ElementLists().context = previous;
  return result;
}

int AskThreeOptions(platform::WindowHandle owner) { return RunOrCancel("OpcionesDiferenciarGrupos", owner, ThreeOptionsDlgProc); }

int AskTwoNumbers(platform::WindowHandle owner) { return RunOrCancel("PideGruposLibres", owner, TwoNumbersDlgProc); }

}  // namespace units
