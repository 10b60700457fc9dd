// Commands about the element under the cursor (or chosen in the side list):
// its data window, the blocks that name it added to the criteria, its
// preferences and timetable, and its own add or edit dialog.
#include <algorithm>

#include "blocks/window/block_edit_commands.h"
#include "blocks/window/blocks_window.h"
#include "editors/editors.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/hover_mode.h"
#include "ui/preferences_popup.h"
#include "ui/selection_kind_dialog.h"

namespace blocks {
namespace {

constexpr int kCmdFirstDataWindow = 1101;  // + kind: the data window of the kind
constexpr int kCmdAddElement = 2575;
constexpr int kStrCursorNotElement = 4996;  // "El elemento del cursor debe ser asignatura, grupo, aula o profesor"
constexpr int kStrBlocksName = 584;         // "bloques"
constexpr int kCodeBlockAndIncompatibles = 48;
constexpr int kAddModelledOn = 0;
constexpr int kEditElement = 1;

bool OnElementCell(const BlockField& cell) { return cell.kind >= kFieldSubject && cell.kind <= kFieldTeacher; }

}  // namespace

void GoToDataWindowCommand(int) {
  if (!HasBlockCursor()) return;
  const BlockField cell = CursorCell();
  if (!OnElementCell(cell)) return;
  platform::SendMsg(services::ShellState().mainWindow, platform::CommandMessage(kCmdFirstDataWindow + cell.kind));
}

void CursorElementCriterionCommand(int) {
  if (!HasBlockCursor()) return;
  const BlockField cell = CursorCell();
  const int block = CursorBlock();
  model::StoreCursorInHistory(block);
  const int mode = ui::AskBlockSelectionKind(BlocksWindow().window, kStrBlocksName);
  if (mode < 0) return;
  if (OnElementCell(cell)) {
    AddBlockCriterion(mode, cell.kind, cell.value);
  } else {
    AddBlockCriterion(mode, kCodeBlockAndIncompatibles, block);
  }
}

void ShowCursorPreferencesCommand(int) {
  if (HasBlockCursor()) ShowPreferencesOfCell(CursorCell(), CursorBlock());
}

void ShowPreferencesOfCell(const BlockField& cell, int block) {
  if (ui::IsHoverInfoVisible()) return;
  if (OnElementCell(cell)) {
    ui::SelectCurrentElement(cell.kind, cell.value, 0);
  } else {
    ui::SelectCurrentElement(ui::kPopupBlock, 0, block);
  }
}

// "Añadir elemento..." and "Editar elemento...": of the side list's kind
// when it has the focus, else of the cursor cell's.
void ElementDialogCommand(int id) {
  const BlocksWindowState& w = BlocksWindow();
  int kind = -1;
  int element = 0;
  if (SideListHasFocus() && SideListKind() >= 0) {
    kind = SideListKind();
    element = model::ElementAtOrderPosition(kind, std::max(platform::ListCurrent(w.sideList), 0));
  } else if (HasBlockCursor() && OnElementCell(CursorCell())) {
    kind = CursorCell().kind;
    element = CursorCell().value;
  }
  if (kind < 0) {
    services::ShowErrorById(kStrCursorNotElement);
    return;
  }
  editors::OpenElementDialog(w.window, kind, element, id == kCmdAddElement ? kAddModelledOn : kEditElement);
  if (SideListKind() >= 0) ShowSideElementList(SideListKind());
  RefreshBlockList();
}

}  // namespace blocks
