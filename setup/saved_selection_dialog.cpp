// ElijaSelPonGuaAGAP: one of the sixteen saved placing selections, shown
// over the elements of the four kinds, made the current selection again.
#include <algorithm>
#include <string>

#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/placing_summary.h"
#include "setup/selection_to_place.h"
#include "ui/element_list.h"
#include "ui/hover_tip_texts.h"
#include "ui/owner_draw.h"

namespace setup {
namespace {

using platform::WindowHandle;

constexpr int kSelections = 802;
constexpr int kFirstElementList = 102;  // 102, 202, 302, 402
constexpr int kFirstCount = 103;        // 103, 203, 303, 403
constexpr int kSavedDescription = 502;
constexpr int kFirstLayout = 159;
constexpr int kStrTotal = 4603;  // "TS:"
constexpr int kHistoryDepth = 16;
constexpr int kHighlighted = 1;
constexpr int kNormal = 0;

int ListOfKind(int kind) { return kFirstElementList + 100 * kind; }
int KindOfList(int id) { return (id - kFirstElementList) / 100; }
bool IsElementList(int id) { return id >= kFirstElementList && id <= ListOfKind(model::kTeachers) && (id - kFirstElementList) % 100 == 0; }
int SavedRowCount(int kind) { return model::ElementCountOfKind(kind) + (kind == model::kGroups ? 1 : 0); }
int SavedElementAtRow(int kind, int row) {
  return row < model::ElementCountOfKind(kind) ? model::ElementAtOrderPosition(kind, row) : row;
}
int Chosen(WindowHandle dialog) { return std::max(platform::ListCurrent(platform::DialogItem(dialog, kSelections)), 0); }

void ShowSavedCounts(WindowHandle dialog) {
  const int k = Chosen(dialog);
  for (int kind = model::kSubjects; kind <= model::kTeachers; ++kind) {
    int members = 0;
    for (int i = 0; i < SavedRowCount(kind); ++i) members += model::InSavedPlacingSelection(k, i, kind) ? 1 : 0;
    platform::SetItemText(dialog, kFirstCount + 100 * kind, services::LoadResString(kStrTotal) + std::to_string(members));
    platform::RedrawList(platform::DialogItem(dialog, ListOfKind(kind)));
  }
}

std::intptr_t OnCreateSaved(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  for (int kind = model::kSubjects; kind <= model::kTeachers; ++kind) {
    const WindowHandle list = platform::DialogItem(dialog, ListOfKind(kind));
    ui::FillElementList(list, kind, kFirstLayout + kind);
    if (kind == model::kGroups) platform::ListAddItem(list, "S");
  }
  const WindowHandle selections = platform::DialogItem(dialog, kSelections);
  for (int k = 1; k <= kHistoryDepth; ++k) platform::ListAddItem(selections, services::LoadResString(kStrSelection) + " " + std::to_string(k));
  platform::SetListCurrent(selections, 0);
  ShowSavedCounts(dialog);
  return 0;
}

void ShowElement(WindowHandle dialog, int id) {
  const int kind = KindOfList(id);
  const int row = platform::ListCaret(platform::DialogItem(dialog, id));
  if (row < 0) return;
  const int element = SavedElementAtRow(kind, row);
  platform::SetItemText(dialog, kSavedDescription, element >= model::ElementCountOfKind(kind) ? services::LoadResString(kStrNoGroup)
                                                                                           : ui::ElementDescription(kind, element));
}

int Accept(WindowHandle dialog) {
  const int k = Chosen(dialog);
  for (int kind = model::kSubjects; kind <= model::kTeachers; ++kind) {
    for (int i = 0; i < SavedRowCount(kind); ++i) model::SetElementInPlacingSelection(kind, i, model::InSavedPlacingSelection(k, i, kind));
  }
  model::UpdatePlacingSelectionFlag();
  return k;
}

void DrawSavedRow(const platform::DrawItemInfo& item) {
  const int kind = KindOfList(item.controlId);
  if (item.item < 0 || item.canvas == nullptr) return;
  const int element = SavedElementAtRow(kind, item.item);
  const int state = model::InSavedPlacingSelection(Chosen(platform::ParentOf(item.control)), element, kind) ? kHighlighted : kNormal;
  if (element >= model::ElementCountOfKind(kind)) {
    ui::DrawTextListItem(item, ui::kRowOnePiece | ui::kRowNoElement, state, ui::kViewDialogs);
    return;
  }
  ui::DrawElementItem(item, static_cast<unsigned>(kind), state, ui::kViewDialogs, ui::ListRowWord(kFirstLayout + kind), 0);
}

std::intptr_t SavedProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateSaved(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr && IsElementList(m.measureItem->controlId)) {
        ui::MeasureListItem(*m.measureItem, kFirstLayout + KindOfList(m.measureItem->controlId), 0);
      }
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr && IsElementList(m.drawItem->controlId)) DrawSavedRow(*m.drawItem);
      return 1;
    case platform::Msg::Command:
      if (m.commandId == kSelections && m.notifyCode == platform::notify::kListSelChange) ShowSavedCounts(m.window);
      if (IsElementList(m.commandId) && m.notifyCode == platform::notify::kListSelChange) ShowElement(m.window, m.commandId);
      if (m.commandId == 1) platform::EndDialog(m.window, Accept(m.window));
      if (m.commandId == 2) platform::EndDialog(m.window, -1);
      return 1;
    default: return 0;
  }
}

}  // namespace

int RunSavedSelectionDialog(WindowHandle owner) {
  const int result = services::RunDialogInModalLevel("ElijaSelPonGuaAGAP", owner, SavedProcedure);
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace setup
