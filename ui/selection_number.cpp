// PideNumeroSelec: the held selection (bit 0 of the mark byte) and the four
// saved selections of a kind (bits 1-4), each listed with its count and,
// but the first, its name; the button pressed gives the number.
#include <algorithm>
#include <string>

#include "model/model.h"
#include "model/records/element_texts.h"
#include "model/records/name_list.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/element_selection.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr int kStrKindPlural = 529;
constexpr int kStrStoreHeading = 3238;    // "Guardar selección"
constexpr int kStrRecoverHeading = 3239;  // "Recuperar selección"
constexpr int kStrCaptionAddition = 4289; // " a la que asignar la selección efectuada"
constexpr int kSelections = 5;
constexpr int kFirstList = 100;
constexpr int kFirstCount = 300;
constexpr int kFirstButton = 200;
constexpr int kNewButton = 205;
constexpr int kHeading = 400;
constexpr int kFirstName = 400;   // + selection 1..4
constexpr int kDescription = 500;
constexpr int kHelpButton = 1161;
constexpr int kHelpContext = 31124;
constexpr int kNameLimit = 32;
constexpr int kFirstNameSlot = 80;  // of the kind's labels: selections 1-4
constexpr int kLayoutBase = 124;    // + kind: the list layout of these lists

struct Asking {
  int mode = 0;
  int kind = 0;
};
Asking& A() {
  static Asking asking;
  return asking;
}

int NameIndex(int kind, int selection) { return kind * model::kLabelsPerKind + kFirstNameSlot + selection - 1; }

std::string NameOf(int kind, int selection) {
  char text[kNameLimit + 1] = {};
  const int length = model::CopyCountedString(model::LabelAt(kind, kFirstNameSlot + selection - 1), text, kNameLimit);
  std::string name(text, static_cast<std::size_t>(std::clamp(length, 0, kNameLimit)));
  return platform::Utf8From1252(name);
}

bool ButtonEnabled(int selection, int count) {
  if ((A().mode & kSelectionStoring) != 0 && selection == 0) return false;
  if ((A().mode & kSelectionRecovering) != 0 && count == 0) return false;
  return (A().mode & (kSelectionDisableFirst << selection)) == 0;
}

void OnCreate(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().helpContextId = kHelpContext;
  std::string caption = platform::DialogCaption(dialog) + services::LoadResString(kStrKindPlural + A().kind);
  if ((A().mode & kSelectionCaptionAddition) != 0) caption += services::LoadResString(kStrCaptionAddition);
  platform::SetDialogCaption(dialog, caption);
  platform::SetItemText(dialog, kHeading, services::LoadResString((A().mode & kSelectionRecovering) != 0 ? kStrRecoverHeading : kStrStoreHeading));
  for (int k = 0; k < kSelections; ++k) {
    const int count = FillSelectionMarkList(platform::DialogItem(dialog, kFirstList + k), A().kind, k);
    platform::SetItemText(dialog, kFirstCount + k, "S:" + std::to_string(count));
    platform::EnableItem(dialog, kFirstButton + k, ButtonEnabled(k, count));
    if (k == 0) continue;
    platform::SetEditLimit(platform::DialogItem(dialog, kFirstName + k), kNameLimit);
    platform::SetItemText(dialog, kFirstName + k, NameOf(A().kind, k));
  }
  platform::ShowItem(dialog, kNewButton, (A().mode & kSelectionOfferNew) != 0);
  platform::GiveFocus(platform::DialogItem(dialog, kFirstList));
}

// The names go back to their slots in order, up to the first refused.
void StoreNames(WindowHandle dialog) {
  for (int k = 1; k < kSelections; ++k) {
    const std::string name = platform::Cp1252FromUtf8(platform::ItemText(dialog, kFirstName + k)).substr(0, kNameLimit);
    if (model::SetLabel(NameIndex(A().kind, k), name, nullptr) == 0) return;
  }
}

void ShowChosenElement(WindowHandle dialog, int listId) {
  const WindowHandle list = platform::DialogItem(dialog, listId);
  const int row = platform::ListCurrent(list);
  if (row < 0) return;
  char text[200] = {};
  model::DescribeElement(static_cast<int>(platform::ListItemData(list, row)), A().kind, text);
  platform::SetItemText(dialog, kDescription, platform::Utf8From1252(text));
}

std::intptr_t SelectionNumberProcedure(const platform::Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create: OnCreate(dialog); return 1;
    case platform::Msg::Command: {
      const int id = m.commandId;
      if (id >= kFirstList && id < kFirstList + kSelections) {
        if (m.notifyCode == platform::notify::kListSelChange) ShowChosenElement(dialog, id);
        return 1;
      }
      if (id == kHelpButton) {
        services::ShowContextHelp(dialog);
        return 1;
      }
      if (id == 2 || (id >= kFirstButton && id <= kNewButton)) {
        StoreNames(dialog);
        platform::EndDialog(dialog, id == 2 ? -1 : id - kFirstButton);
      }
      return 1;
    }
    default: return 0;
  }
}

}  // namespace

int FillSelectionMarkList(WindowHandle list, int kind, int bit) {
  platform::ListReset(list);
  const bool names = ListShowsNames(kind + kLayoutBase);
  int count = 0;
  for (int position = 0; position < model::ElementCountOfKind(kind); ++position) {
    const int element = model::ElementAtOrderPosition(kind, position);
    if (model::TestElementMarkBit(bit, element, kind) == 0) continue;
    std::string text = ElementRowTexts(kind, element, names).first;
    text.erase(text.find_last_not_of(' ') + 1);
    platform::ListAddItem(list, platform::Utf8From1252(text) + " " + std::to_string(position + 1), element);
    ++count;
  }
  return count;
}

int AskSelectionNumber(WindowHandle owner, int mode, int kind) {
  A() = {mode, kind};
  const int result = services::RunDialogInModalLevel("PideNumeroSelec", owner, SelectionNumberProcedure);
  return result >= 0 && result <= kSelections ? result : -1;
}

}  // namespace ui
