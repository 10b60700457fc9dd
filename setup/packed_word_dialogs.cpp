// The dialogs of the placing order (word 47), of the incompatible-period
// sets always respected (words 62 and 63) and of the move cycle (word 83).
#include <string>

#include "model/records/parameter_block.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/condition_lists.h"
#include "setup/conditions_frame.h"
#include "setup/dialog_basics.h"
#include "setup/parameter_access.h"
#include "setup/summary_buttons.h"
#include "ui/colour_schemes.h"

namespace setup {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// Unpacks parameter words into the controls of three modal dialogs when each is created and packs
// the controls again when it is accepted. The placing order and the move cycle write their word
// themselves and end with 1. The incompatible sets instead end with the new bits and leave the
// word as it was. Cancelling ends each of them with -1. The colours of the numeric edits and of
// the combo depend on their current value and on the conditions page, so a change invalidates the
// control to have its colours asked for again.
constexpr int kPlacingOrderWord = 47;
constexpr int kPlacingOrderCombo = 2047;
// With this item selected the combo keeps its default colours.
constexpr int kPlainPlacingOrderItem = 3;
constexpr PackedField kIntervalField = {135, 0, 127, 2};
// The top of 9999 fits in the 14 bits below kMoveStronglyBit, so a cycle can't spill into the
// flag.
constexpr PackedField kMoveCycleField = {135, 0, 9999, 0};
constexpr int kMoveStronglyCheck = 335;
constexpr int kMoveStronglyBit = 0x4000;
constexpr int kMoveCycleHelp = 32767;
// Boxes 100 to 103 stand for bits 0 to 3 of the word.
constexpr int kFirstGroupSetCheck = 100;
constexpr int kMoveBetweenCheck = 103;
constexpr int kStrGroups = 530;
constexpr int kStrTeachers = 532;
constexpr int kGroupSetsWord = 62;

// ---- OrdenPonerClases.

std::intptr_t PlacingOrderColour(WindowHandle dialog, const Message& m) {
  // Returns 1 once both colours are filled in, and 0 to leave the control as it is by default.
  platform::ControlColourInfo* info = m.controlColour;
  if (info == nullptr) return 0;
  if (info->controlId == kPlacingOrderCombo && info->kind != platform::ControlColourKind::Static) {
    if (platform::ComboCurrent(platform::DialogItem(dialog, kPlacingOrderCombo)) == kPlainPlacingOrderItem) return 0;
    // The canvas serves only to learn which text and background colours the scheme gives; nothing
    // is drawn on it.
    platform::Canvas canvas = platform::QueryCanvas();
    if (ui::SetKindColours(canvas, 4, CurrentConditionsPage() + 4) < 0) return 0;
    info->text = canvas.TextColour();
    info->background = canvas.BackColour();
    return 1;
  }
  return PackedFieldColour(dialog, m, kIntervalField, CurrentConditionsPage());
}

std::intptr_t PlacingOrderProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case Msg::Create: {
      services::CentreDialog(dialog);
      const WindowHandle combo = platform::DialogItem(dialog, kPlacingOrderCombo);
      for (std::string_view item : ChoiceList(kPlacingOrderList)) platform::ComboAddItem(combo, item);
      // The item is in the low four bits, which can hold up to 15; a stored 11 to 15 selects item
      // 10.
      platform::SetComboCurrent(combo, std::min(Word(kPlacingOrderWord) & 0xF, 10));
      // The interval is shown as it is and clamped only on "Aceptar".
      const PackedField shown = {kIntervalField.id, 0, 0x7FFF, kIntervalField.plain};
      InitPackedField(dialog, shown, 3, (Word(kPlacingOrderWord) >> 8) & 0x7F);
      // The up-down control has the edit's id plus 100, here 235. Its range is set after
      // InitPackedField, which was handed the wide range, so the arrows end up limited to 0 to
      // 127.
      platform::SetUpDownRange(platform::DialogItem(dialog, kIntervalField.id + 100), 0, 127);
      return 1;
    }
    case Msg::ControlColour: return PlacingOrderColour(dialog, m);
    case Msg::Command:
      if (m.commandId == kIntervalField.id) {
        if (m.notifyCode == platform::notify::kEditChange) platform::InvalidateWindow(m.control);
        return 1;
      }
      if (m.commandId == kPlacingOrderCombo) {
        platform::InvalidateWindow(m.control);
        return 1;
      }
      if (m.commandId == kAccept) {
        // A combo without a selection gives a negative index, which is stored as item 0.
        const int item = std::max(0, platform::ComboCurrent(platform::DialogItem(dialog, kPlacingOrderCombo)));
        // The whole word is rebuilt from the two controls: item 3 with interval 5 gives 3 | 0x500,
        // that is 0x503. An interval of at most 127 keeps bit 15 clear, so the signed word never
        // turns negative.
        model::SetParameterWord(2 * kPlacingOrderWord, item | (PackedFieldValue(dialog, kIntervalField) << 8));
        platform::EndDialog(dialog, 1);
      } else if (m.commandId == kCancel) {
        platform::EndDialog(dialog, -1);
      }
      return 1;
    default: return 0;
  }
}

// ---- HorasIncompGP.

int& IncompatibleSetsWord() {
  // One procedure serves both words, so the word being edited is kept here between messages.
  static int word = kGroupSetsWord;
  return word;
}

std::intptr_t IncompatibleSetsProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  const int word = IncompatibleSetsWord();
  // Carries the word's value only with the Create message, the one place that uses it.
  const int value = static_cast<int>(m.createParam);
  switch (m.id) {
    case Msg::Create:
      services::CentreDialog(dialog);
      platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) +
                                             services::LoadResString(word == kGroupSetsWord ? kStrGroups : kStrTeachers));
      for (int i = 0; i < 4; ++i) {
        platform::CheckItem(dialog, kFirstGroupSetCheck + i,
                            (value >> i) & 1 ? platform::CheckState::Checked : platform::CheckState::Unchecked);
      }
      // Box 103 is offered for the other word only, not for the groups' word 62.
      platform::ShowItem(dialog, kMoveBetweenCheck, word != kGroupSetsWord);
      return 1;
    case Msg::Command:
      if (m.commandId == kFirstGroupSetCheck || m.commandId == kMoveBetweenCheck) {
        // Box 103 can be ticked only together with box 100: unticking 100 clears it, and ticking
        // it alone is undone at once.
        if (platform::ItemCheck(dialog, kFirstGroupSetCheck) != platform::CheckState::Checked) {
          platform::CheckItem(dialog, kMoveBetweenCheck, platform::CheckState::Unchecked);
        }
      } else if (m.commandId == kAccept) {
        int bits = 0;
        for (int i = 0; i < 4; ++i) {
          // A hidden box counts as unticked, so the groups never return bit 3. Boxes 100 and 102
          // ticked give 1 | 4 = 5.
          if (platform::ItemShown(dialog, kFirstGroupSetCheck + i) &&
              platform::ItemCheck(dialog, kFirstGroupSetCheck + i) == platform::CheckState::Checked) {
            bits |= 1 << i;
          }
        }
        platform::EndDialog(dialog, bits);
      } else if (m.commandId == kCancel) {
        platform::EndDialog(dialog, -1);
      }
      return 1;
    default: return 0;
  }
}

// ---- CicloMoverDialogo.

std::intptr_t MoveCycleProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case Msg::Create:
      services::CentreDialog(dialog);
      services::ShellState().helpContextId = kMoveCycleHelp;
      // The mask takes the strong flag off the number before it is shown.
      InitPackedField(dialog, kMoveCycleField, 4, Word(kMoveCycleWord) & 0x3FFF);
      platform::CheckItem(dialog, kMoveStronglyCheck,
                          (Word(kMoveCycleWord) & kMoveStronglyBit) != 0 ? platform::CheckState::Checked
                                                                          : platform::CheckState::Unchecked);
      return 1;
    case Msg::ControlColour: return PackedFieldColour(dialog, m, kMoveCycleField, CurrentConditionsPage());
    case Msg::Command:
      // The edit's own notifications are dealt with first; what is left is the buttons.
      if (PackedFieldCommand(dialog, m, kMoveCycleField)) return 1;
      if (m.commandId == kAccept) {
        const int cycle = PackedFieldValue(dialog, kMoveCycleField);
        // A cycle of 0 drops the flag even if the box is ticked. Cycle 25 with the box ticked is
        // stored as 25 | 0x4000 = 16409.
        const bool strongly =
            cycle != 0 && platform::ItemCheck(dialog, kMoveStronglyCheck) == platform::CheckState::Checked;
        model::SetParameterWord(2 * kMoveCycleWord, cycle | (strongly ? kMoveStronglyBit : 0));
        platform::EndDialog(dialog, 1);
      } else if (m.commandId == kCancel) {
        platform::EndDialog(dialog, -1);
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

int RunPlacingOrderDialog(WindowHandle owner) {
  return services::RunDialogInModalLevel("OrdenPonerClases", owner, PlacingOrderProcedure);
}

int RunIncompatibleSetsDialog(WindowHandle owner, int word) {
  // Must be set before the dialog runs, because its Create message already reads it. The result is
  // the new bits, where 0 is a valid answer for no set, so a caller has to test for -1 to detect
  // cancelling.
  IncompatibleSetsWord() = word;
  return services::RunDialogInModalLevel("HorasIncompGP", owner, IncompatibleSetsProcedure, Word(word));
}

bool RunMoveCycleDialog(WindowHandle owner) {
  // The dialog replaces the shell's help context while it is created, so the caller's one is kept
  // here and put back whichever way the dialog ends.
  const int help = services::ShellState().helpContextId;
  const int result = services::RunDialogInModalLevel("CicloMoverDialogo", owner, MoveCycleProcedure);
  services::ShellState().helpContextId = help;
  services::ShellState().activeDialog = owner;
  return result == 1;
}

}  // namespace setup
