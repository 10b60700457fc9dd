/*
 * Runs the options dialog for printed block and unit lists and hands the chosen options to the
 * printing code. The check boxes mirror single bits of one preference byte, which the dialog reads
 * on opening and writes back on acceptance. The request passes through the static Asked(), filled
 * just before the dialog runs, since the dialog procedure receives nothing but messages. The
 * dialog's result carries the number of conditions, with 0 kept for a cancel.
 */
#include "print/block_print_options.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "print/print.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"

namespace print {
namespace {

using platform::WindowHandle;

// The six boxes in the order of the option bits.
constexpr std::array<int, 6> kOptionBoxes = {100, 101, 103, 107, 115, 131};
// These three boxes also stand in kOptionBoxes, where their position sets their bit: 107 is bit 3,
// 115 is bit 4 and 131 is bit 5.
constexpr int kNoNumberBox = 107;
constexpr int kNoCellBox = 115;
constexpr int kPageBox = 131;
constexpr int kConditionsLabel = 200;
constexpr int kConditionsEdit = 201;
constexpr int kConditionsUpDown = 202;
constexpr int kHelpTopic = 31094;
constexpr int kLastElementCriterion = 3;
constexpr std::uint8_t kRoomsHiddenBit = 0x01;
constexpr int kStrBlockUnitPrintOf = 804;          // "Impresión de "
constexpr int kStrBlocks = 536;
constexpr int kStrUnits = 537;
constexpr int kStrNoBlockNumber = 17682;  // "No imprimir número de bloque"
constexpr int kStrNoCommonDays = 17683;   // "No imprimir días comunes"

struct PrintOptionsDialog {
  int listKind = kPrintUnitsList;
  bool allowConditions = false;
  int criteria = 0;  // in use in the active selection
};

PrintOptionsDialog& Asked() {
  static PrintOptionsDialog asked;
  return asked;
}

// Returns a reference into the preferences, so an assignment through it changes the stored option
// at once.
std::uint8_t& OptionByte() { return services::ShellState().preferences[services::pref::kDataListingOptions]; }

int ClampedConditions(WindowHandle dialog) {
  // The inner max keeps the upper bound from falling below 1, as std::clamp needs ordered bounds.
  // With 3 criteria, an entry of 5 becomes 3 and 0 becomes 1; with no criteria the result is 1.
  return std::clamp(static_cast<int>(platform::ItemInt(dialog, kConditionsEdit)), 1, std::max(Asked().criteria, 1));
}

void OpenPrintOptions(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const PrintOptionsDialog& a = Asked();
  const bool blocks = a.listKind == kPrintBlocksList;
  platform::SetDialogCaption(dialog, services::LoadResString(kStrBlockUnitPrintOf) + services::LoadResString(blocks ? kStrBlocks : kStrUnits));
  if (blocks) {
    platform::SetItemText(dialog, kNoNumberBox, services::LoadResString(kStrNoBlockNumber));
    platform::SetItemText(dialog, kNoCellBox, services::LoadResString(kStrNoCommonDays));
  }
  // The number can be edited only when the caller allows it and there is a criterion to count.
  // AcceptPrintOptions later reads this decision back from the enabled state of the edit field.
  const bool counted = a.allowConditions && a.criteria >= 1;
  if (counted) {
    const WindowHandle spin = platform::DialogItem(dialog, kConditionsUpDown);
    platform::SetUpDownBuddy(spin, platform::DialogItem(dialog, kConditionsEdit));
    platform::SetUpDownRange(spin, 1, a.criteria);
    platform::SetEditLimit(platform::DialogItem(dialog, kConditionsEdit), 1);
    platform::SetItemInt(dialog, kConditionsEdit, a.criteria);
  }
  for (int id : {kConditionsLabel, kConditionsEdit, kConditionsUpDown}) platform::EnableItem(dialog, id, counted);
  if (!a.allowConditions) platform::EnableItem(dialog, kPageBox, false);
  std::uint8_t& options = OptionByte();
  const std::uint8_t* state = model::ActiveSelectionState().data();
  // An option that cannot apply is cleared in the preference byte itself while the dialog opens,
  // so cancelling does not bring it back.
  if (model::CriterionCode(state, 0) > kLastElementCriterion) {
    options &= static_cast<std::uint8_t>(~kListOnlyRelated);
    platform::EnableItem(dialog, kOptionBoxes[0], false);
  }
  if (services::pref::AnyBit(services::pref::kUnitsHideRooms, kRoomsHiddenBit)) {
    options &= static_cast<std::uint8_t>(~kListRoomForSeveral);
    platform::EnableItem(dialog, kOptionBoxes[1], false);
  }
  // This comes after the clearing above, so that a disabled box also shows as unchecked.
  for (std::size_t b = 0; b < kOptionBoxes.size(); ++b) services::SetItemChecked(dialog, kOptionBoxes[b], (options >> b) & 1);
}

void AcceptPrintOptions(WindowHandle dialog) {
  // The top two bits have no box and are carried over. With 0xC5 stored and only the boxes for
  // bits 0 and 3 checked, the new byte is 0xC0 + 0x01 + 0x08 = 0xC9.
  std::uint8_t options = OptionByte() & 0xC0;
  for (std::size_t b = 0; b < kOptionBoxes.size(); ++b) {
    if (services::IsItemChecked(dialog, kOptionBoxes[b])) options |= static_cast<std::uint8_t>(1 << b);
  }
  OptionByte() = options;
  // Without an editable number the result is still 1, because 0 would read as a cancel.
  platform::EndDialog(dialog, platform::ItemEnabled(dialog, kConditionsEdit) ? ClampedConditions(dialog) : 1);
}

std::intptr_t PideImpBloUniDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: OpenPrintOptions(m.window); return 1;
    case platform::Msg::Command:
      if (m.commandId == kConditionsEdit && m.notifyCode == platform::notify::kEditKillFocus) {
        // Leaving the field writes the clamped number back, so the user sees the value that
        // acceptance will use.
        platform::SetItemInt(m.window, kConditionsEdit, ClampedConditions(m.window));
      } else if (m.commandId == 1) {
        AcceptPrintOptions(m.window);
      } else if (m.commandId == 2) {
        platform::EndDialog(m.window, 0);
      } else if (m.commandId == services::kHelpCommand) {
        services::OpenHelpTopic(kHelpTopic);
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

std::uint8_t BlockUnitPrintOptions() { return OptionByte(); }

BlockUnitListOptions BlockUnitListOptionsFor(bool roomsHidden, bool relationsHidden) {
  BlockUnitListOptions options;
  options.bits = OptionByte();
  options.roomsHidden = roomsHidden;
  options.relationsHidden = relationsHidden;
  const std::uint8_t* state = model::ActiveSelectionState().data();
  const int code = model::CriterionCode(state, 0);
  // The related element is set only for a first criterion with a code up to 3; otherwise both
  // fields keep their defaults. The value's low 16 bits are the element, so 0x20005 gives element
  // 5.
  if (model::HasCriteria(state) && code <= kLastElementCriterion) {
    options.relatedKind = code;
    options.relatedElement = static_cast<int>(model::CriterionValue(state, 0) & 0xFFFF);
  }
  return options;
}

int AskBlockUnitPrintOptions(int listKind, bool allowConditions) {
  // Must precede the dialog, whose Create message already reads these values.
  Asked() = {listKind, allowConditions, model::CountCriteria(model::ActiveSelectionState().data())};
  const services::ShellStateData& shell = services::ShellState();
  const WindowHandle owner = shell.workWindow != platform::kNoWindow ? shell.workWindow : shell.mainWindow;
  const int result = services::RunDialogInModalLevel("PideImpBloUni", owner, PideImpBloUniDlgProc);
  // A dialog that could not be shown and a negative result both count as cancelled.
  return result == platform::kDialogFailed ? 0 : std::max(result, 0);
}

}  // namespace print
