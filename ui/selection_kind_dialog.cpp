/*
 * Runs a modal dialog that returns how a new criterion joins a selection and records its negation
 * in the selection state. AskSelectionKind parks the state pointer and title in KindDialog for the
 * dialog procedure, which works on the caller's bytes directly. Only the negation mask is written
 * here; the criterion itself is left to the caller.
 */
#include "ui/selection_kind_dialog.h"

#include <string>

#include "model/model.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr int kStartButton = 100;
constexpr int kAndButton = 101;
constexpr int kOrButton = 102;
constexpr int kNegateBox = 103;
constexpr int kStrSelectionKindTitle = 613;
constexpr int kSelectionKindHelpContext = 31029;

struct SelectionKindDialog {
  std::uint8_t* state = nullptr;
  int titleId = 0;
};

SelectionKindDialog& KindDialog() {
  static SelectionKindDialog dialog;
  return dialog;
}

std::intptr_t OnCreateSelectionKind(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().helpContextId = kSelectionKindHelpContext;
  const SelectionKindDialog& k = KindDialog();
  platform::SetWindowTitle(dialog, services::LoadResString(kStrSelectionKindTitle) + services::LoadResString(k.titleId));
  // The call also clears stale negation bits in the state, which EndSelectionKind relies on. With
  // no criterion to join, or no free slot, only a fresh start is offered.
  const bool joinable = CountUsedSlotsForKindDialog(k.state) != 0;
  platform::EnableItem(dialog, kAndButton, joinable);
  platform::EnableItem(dialog, kOrButton, joinable);
  return 1;
}

void SetNegationBits(std::uint32_t mask) {
  services::WriteU32(KindDialog().state + model::kNegationMaskOffset, mask);
}

void EndSelectionKind(WindowHandle dialog, int kind) {
  std::uint8_t* state = KindDialog().state;
  const bool negated = services::IsItemChecked(dialog, kNegateBox);
  if (kind == kSelectionKindNew) {
    SetNegationBits(negated ? 1u : 0u);
  } else if (negated) {
    // The new criterion takes the slot after the used ones: with 2 in use, bit 2 is set and the
    // mask gains 4. Without negation nothing is written, since that bit was cleared when the
    // dialog opened.
    SetNegationBits(model::NegationMask(state) | (1u << model::CountCriteria(state)));
  }
  platform::EndDialog(dialog, kind);
}

std::intptr_t PideTipoSelDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateSelectionKind(m.window);
    case platform::Msg::Command:
      switch (m.commandId) {
        case kStartButton: EndSelectionKind(m.window, kSelectionKindNew); break;
        case kAndButton: EndSelectionKind(m.window, kSelectionKindAnd); break;
        case kOrButton: EndSelectionKind(m.window, kSelectionKindOr); break;
        case 2: platform::EndDialog(m.window, -1); break;
        case services::kHelpCommand: services::ShowContextHelp(m.window); break;
        default: break;
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

int CountUsedSlotsForKindDialog(std::uint8_t* state) {
  const int used = model::CountCriteria(state);
  std::uint32_t mask = model::NegationMask(state);
  // With 2 slots used, a mask of 10110 in binary becomes 00010: bits 0 and 1 are kept, those of
  // the empty slots go.
  for (int slot = used; slot < model::kCriterionSlots; ++slot) mask &= ~(1u << slot);
  services::WriteU32(state + model::kNegationMaskOffset, mask);
  return used == model::kCriterionSlots ? 0 : used;
}

int AskSelectionKind(WindowHandle owner, int titleId, std::uint8_t* state) {
  KindDialog() = {state, titleId};
  const int result = services::RunDialogInModalLevel("PideTipoSel", owner, PideTipoSelDlgProc);
  // Drops the pointer to the caller's state once the dialog has closed.
  KindDialog() = {};
  return result == platform::kDialogFailed ? -1 : result;
}

int AskBlockSelectionKind(WindowHandle owner, int titleId) {
  return AskSelectionKind(owner, titleId, model::ActiveSelectionState().data());
}

}  // namespace ui
