/*
 * Runs a modal dialog that moves a mark onto the blocks picked from a list. The caller's data is
 * placed in one static record before the dialog starts, because the dialog procedure receives only
 * messages; creation builds the rows from that record and acceptance reads the mark back from it.
 * Each row carries its block number as item data, which is what drawing and acceptance use to find
 * the block. Marks change only on acceptance, so cancelling leaves them as they were.
 */
#include "blocks/block_subselection_dialog.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "blocks/blocks.h"
#include "blocks/block_marks.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/dialog_list_scroll.h"
#include "ui/element_list.h"
#include "ui/list_drawing.h"
#include "ui/owner_draw.h"
#include "ui/record_choice_list.h"
#include "ui/record_grid.h"

namespace blocks {
namespace {

using platform::WindowHandle;

constexpr int kBlockChoiceList = ui::kRecordChoiceList;
constexpr int kBlockChoiceLayout = 158;  // the row height of the dialogs' lists

struct BlockChoice {
  std::vector<int> source;  // the listed blocks in list order
  int caretBlock = 0;
  int mark = 0;             // the mark the chosen blocks get
};
// One shared instance serves the dialog, so OpenSeleccionBloques must fill it before the run, and
// a second run started inside the first would overwrite it.
BlockChoice& Choice() {
  static BlockChoice choice;
  return choice;
}

WindowHandle ChoiceList(WindowHandle dialog) { return platform::DialogItem(dialog, ui::kRecordChoiceList); }
int BlockAtRow(WindowHandle dialog, int row) { return static_cast<int>(platform::ListItemData(ChoiceList(dialog), row)); }

std::intptr_t OnCreateBlockChoice(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  // The rows must exist before the list is started, since adding them yields the row on which the
  // caret is placed.
  const int caretRow = ui::AddRecordChoiceRows(dialog, kBlockChoiceLayout, Choice().source, Choice().caretBlock, model::BlockRecordAt);
  ui::StartRecordChoiceList(dialog, caretRow);
  return 1;
}

void OnBlockSelectionChange(WindowHandle dialog) {
  // A negative caret means that no row holds it, so the range step is skipped; the counts are
  // refreshed either way.
  if (platform::ListCaret(ChoiceList(dialog)) >= 0) ui::ShiftSelectRange(dialog, platform::ListCaret(ChoiceList(dialog)), kBlockChoiceList);
  ui::ShowRecordChoiceCounts(dialog);
}

// The mark leaves every block and goes to the chosen ones.
void AcceptBlockChoice(WindowHandle dialog) {
  const std::vector<int> rows = platform::ListSelectedItems(ChoiceList(dialog));
  // With nothing selected the dialog stays open, which is why an accepted result is at least 1.
  if (rows.empty()) return;
  // Clearing runs over all block numbers from 1, not just the listed ones, and must come before
  // the setting loop, which would otherwise lose its marks again.
  for (int block = 1; block <= model::BlockCount(); ++block) SetBlockMark(block, kBlockMarkClear, Choice().mark);
  for (int row : rows) SetBlockMark(BlockAtRow(dialog, row), kBlockMarkSet, Choice().mark);
  platform::EndDialog(dialog, static_cast<int>(rows.size()));
}

void DrawBlockChoiceRow(const platform::DrawItemInfo& item) {
  // An empty list can ask for a drawing with item -1, for which there is no block.
  if (item.item < 0) return;
  const int block = static_cast<int>(item.itemData);
  const std::uint8_t* record = model::BlockRecordAt(block);
  const int style = (item.state & platform::itemstate::kSelected) != 0 ? ui::kStyleHighlight : ui::kStyleWindow;
  // The callback paints one header cell of the given pitch and returns its right edge, so with x
  // 40 and pitch 24 it returns 64.
  ui::DrawRecordChoiceRow(item, block, record, style, [record, style](platform::Canvas& canvas, int x, const platform::Rect& row, int pitch) {
    const platform::Rect cell{x, row.top, x + pitch, row.bottom};
    ui::FillStyledCell(canvas, cell, style);
    ui::PaintRecordHeaderCell(canvas, cell, model::WordAt(record, 0), true);
    return cell.right;
  });
}

void OnCommandBlockChoice(WindowHandle dialog, const platform::Message& m) {
  switch (m.commandId) {
    case kBlockChoiceList:
      if (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListSetFocus) OnBlockSelectionChange(dialog);
      return;
    case 1: AcceptBlockChoice(dialog); return;
    case 2: platform::EndDialog(dialog, -1); return;
    case ui::kCmdTaller:
    case ui::kCmdLower: ui::HandleListLayoutCommandFor(dialog, m.commandId, kBlockChoiceLayout, true, 0, kBlockChoiceList, 0); return;
    default: return;
  }
}

std::intptr_t SeleccionBloquesDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateBlockChoice(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = ui::ListRowHeight(kBlockChoiceLayout);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawBlockChoiceRow(*m.drawItem);
      return 1;
    case platform::Msg::HScroll: ui::HandleDialogScroll(m.window, m.scrollCode, m.scrollPosition); return 1;
    case platform::Msg::Command: OnCommandBlockChoice(m.window, m); return 1;
    default: return 0;
  }
}

}  // namespace

int OpenSeleccionBloques(WindowHandle owner, int caretBlock, int mark, std::vector<int> listed) {
  BlockChoice& c = Choice();
  // Starts from a fresh record so that nothing of an earlier run remains.
  c = BlockChoice{};
  c.source = std::move(listed);
  c.caretBlock = caretBlock;
  c.mark = mark;
  const int count = services::RunDialogInModalLevel("SeleccionBloques", owner, SeleccionBloquesDlgProc);
  c.source.clear();
  // A dialog that could not be run is reported like a cancelled one.
  return count == platform::kDialogFailed ? -1 : count;
}

}  // namespace blocks
