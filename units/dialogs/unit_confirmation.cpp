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

namespace units {
namespace {

constexpr int kConfirmationText = 101;
constexpr int kConfirmedUnitNumber = 120;
constexpr int kUnitsListKind = 6;

// The unit in the grid and its number beside it.
void ShowConfirmedUnit(platform::WindowHandle dialog, int unit) {
  services::CentreDialog(dialog);
  model::Model().currentListKind = kUnitsListKind;
  ui::ScrollDialogList(dialog);
  ui::RecordGrid().recordShown = unit;
  platform::SetItemText(dialog, kConfirmedUnitNumber, std::to_string(unit));
}

// The grid's painting, scrolling and clicks.
bool HandleGrid(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr && m.drawItem->controlId == ui::kRecordGridControl) {
        const int unit = ui::RecordGrid().recordShown;
        ui::PaintDialogGrid(m.window, *m.drawItem, unit >= 1 && unit <= model::UnitCount() ? model::UnitEntryListAt(unit) : nullptr);
      }
      return true;
    case platform::Msg::VScroll:
    case platform::Msg::HScroll: ui::ScrollDialogGrid(m.window, m.scrollCode, m.scrollPosition); return true;
    case platform::Msg::Command:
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
      const int text = static_cast<int>(m.createParam >> 16);
      if (text > 0) platform::SetItemText(m.window, kConfirmationText, services::LoadResString(text));
      ShowConfirmedUnit(m.window, static_cast<int>(m.createParam & 0xFFFF));
      return 1;
    }
    case platform::Msg::Command:
      if (m.commandId == kAnswerContinue || m.commandId == kAnswerCancel) platform::EndDialog(m.window, m.commandId);
      return 1;
    default: return 0;
  }
}

}  // namespace

int AskConfirmUnit(int unit, int textId) {
  const std::intptr_t param = (static_cast<std::intptr_t>(textId) << 16) | (unit & 0xFFFF);
  const int result = services::RunDialogInModalLevel("PideConfUnidad", services::ShellState().mainWindow, PideConfUnidadDlgProc, param);
  return result == kAnswerContinue ? kAnswerContinue : kAnswerCancel;
}

}  // namespace units
