/*
 * Shows one unit or block in the record grid and returns the user's answer, through two dialog
 * procedures that share the grid handling. The Ask functions pack two values into the creation
 * parameter, and the Create message unpacks them and stores the list kind and number in shared
 * state. ShownRecord finds the record from that state at each painting. Both procedures offer a
 * message to HandleGrid first and deal with their own buttons only if it declines.
 */
#include "units/dialogs/unit_confirmation.h"

#include <cstdint>
#include <string>

#include "model/model.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/record_grid.h"
#include "units/selection/related_records_saving.h"

namespace units {
namespace {

constexpr int kConfirmationText = 101;
constexpr int kConfirmedUnitNumber = 120;
// Same number as kConfirmationText, but it belongs to the other dialogs, so the two don't clash.
constexpr int kAddAllButton = 101;
constexpr int kUnitsListKind = 6;
constexpr int kBlocksListKind = 4;

// The block or unit in the grid and its number beside it.
void ShowConfirmedRecord(platform::WindowHandle dialog, int listKind, int number) {
  services::CentreDialog(dialog);
  // ShownRecord depends on this kind and on recordShown, so both have to be set before the grid is
  // painted.
  model::Model().currentListKind = listKind;
  ui::ScrollDialogList(dialog);
  ui::RecordGrid().recordShown = number;
  platform::SetItemText(dialog, kConfirmedUnitNumber, std::to_string(number));
}

// Any list kind other than blocks is treated as units. A number out of range gives null in place
// of a record.
const std::uint8_t* ShownRecord() {
  const int number = ui::RecordGrid().recordShown;
  if (model::Model().currentListKind == kBlocksListKind) return model::IsValidBlock(number) ? model::BlockRecordAt(number) : nullptr;
  return number >= 1 && number <= model::UnitCount() ? model::UnitEntryListAt(number) : nullptr;
}

// The grid's painting, scrolling and clicks.
bool HandleGrid(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr && m.drawItem->controlId == ui::kRecordGridControl) ui::PaintDialogGrid(m.window, *m.drawItem, ShownRecord());
      return true;
    case platform::Msg::VScroll:
    case platform::Msg::HScroll: ui::ScrollDialogGrid(m.window, m.scrollCode, m.scrollPosition); return true;
    case platform::Msg::Command:
      // Commands from other controls are declined, so that the calling procedure still sees its
      // buttons.
      if (m.commandId != ui::kRecordGridControl) return false;
      ui::DialogGridClick(m.window);
      return true;
    default: return false;
  }
}

std::intptr_t PideConfUnidadDlgProc(const platform::Message& m) {
  if (HandleGrid(m)) return 1;
  switch (m.id) {
    case platform::Msg::Create: {
      // The text id sits above the low 16 bits, the unit within them: 37027852 gives text 565 and
      // unit 12. With text 0 the dialog keeps the wording it has.
      const int text = static_cast<int>(m.createParam >> 16);
      if (text > 0) platform::SetItemText(m.window, kConfirmationText, services::LoadResString(text));
      ShowConfirmedRecord(m.window, kUnitsListKind, static_cast<int>(m.createParam & 0xFFFF));
      return 1;
    }
    case platform::Msg::Command:
      if (m.commandId == kAnswerContinue || m.commandId == kAnswerCancel) platform::EndDialog(m.window, m.commandId);
      return 1;
    default: return 0;
  }
}

// GrabaBloques and GrabaUnidades: "Aceptar" 0, "Aceptar todas" 1,
// "Cancelar" -1; the list kind rides above the number.
std::intptr_t RelatedRecordDlgProc(const platform::Message& m) {
  if (HandleGrid(m)) return 1;
  switch (m.id) {
    case platform::Msg::Create:
      ShowConfirmedRecord(m.window, static_cast<int>(m.createParam >> 16), static_cast<int>(m.createParam & 0xFFFF));
      return 1;
    case platform::Msg::Command:
      if (m.commandId == 1) platform::EndDialog(m.window, 0);
      if (m.commandId == kAddAllButton) platform::EndDialog(m.window, 1);
      if (m.commandId == 2) platform::EndDialog(m.window, -1);
      return 1;
    default: return 0;
  }
}

}  // namespace

int AskAddRelatedRecord(platform::WindowHandle owner, int listKind, int number) {
  // The mask keeps the number out of the kind's bits; a negative number would otherwise set them
  // all.
  const std::intptr_t param = (static_cast<std::intptr_t>(listKind) << 16) | (number & 0xFFFF);
  const char* name = listKind == kBlocksListKind ? "GrabaBloques" : "GrabaUnidades";
  const int result = services::RunDialogInModalLevel(name, owner, RelatedRecordDlgProc, param);
  // A dialog that could not be opened counts as cancelled.
  return result == platform::kDialogFailed ? -1 : result;
}

int AskConfirmUnit(int unit, int textId) {
  const std::intptr_t param = (static_cast<std::intptr_t>(textId) << 16) | (unit & 0xFFFF);
  const int result = services::RunDialogInModalLevel("PideConfUnidad", services::ShellState().mainWindow, PideConfUnidadDlgProc, param);
  // Everything but an explicit continue, a failed dialog included, comes back as cancel.
  return result == kAnswerContinue ? kAnswerContinue : kAnswerCancel;
}

}  // namespace units
