/*
 * Lists the modified blocks that have units and, beneath the block at the cursor, the units
 * generated from it. The opening function builds the block offsets and the unit index, collects
 * the blocks into a static view and runs the dialog; creation fills the first pane, and each
 * change of cursor there refills the second. Both panes share the cell list code and differ in the
 * callbacks that supply their records and leading cells. The result tells whether the user
 * accepted.
 */
#include "units/dialogs/modified_blocks_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "units/dialogs/record_leading_cells.h"
#include "units/dialogs/unit_cell_list.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kModifiedBlocksList = 200;
constexpr int kBlockUnitsList = 201;
constexpr int kBlocksScrollBar = 224;
constexpr int kBlocksDescription = 123;
constexpr int kUnitsScrollBar = 324;
constexpr int kUnitsDescription = 223;
constexpr int kPaneMarginChars = 4;
constexpr const char* kLeaveLabel = "Salir";

struct ModifiedBlocksView {
  std::vector<int> blocks;
  std::vector<int> units;  // of the block shown
  // Block whose units are listed, or 0 for none; it spares a refill when the cursor stays on the
  // same block.
  int blockShown = 0;
  UnitCellList blocksPane;
  UnitCellList unitsPane;
};
ModifiedBlocksView& BlocksView() {
  static ModifiedBlocksView view;
  return view;
}

WindowHandle ModifiedBlocksPane(WindowHandle dialog, int id) { return platform::DialogItem(dialog, id); }

// Gives 0 for row -1, no selection, and for rows past the end; the numbers listed start at 1.
int RowNumber(const std::vector<int>& numbers, int row) {
  return row >= 0 && row < static_cast<int>(numbers.size()) ? numbers[static_cast<std::size_t>(row)] : 0;
}

// The units pane's first item: the placement and the relation to the unit
// selected in the pane.
std::vector<DetailCell> UnitLeadingCells(int unit, int) {
  // The selected unit is read while each row is drawn, so every row depends on the selection and a
  // change of it has to redraw the whole pane.
  return {PlacementRelationCell(unit, RowNumber(BlocksView().units, platform::ListCurrent(CellListWindow(BlocksView().unitsPane))))};
}

std::vector<DetailCell> BlockLeadingCells(int block, int) { return {BlockHeaderCell(block)}; }

void ShowUnitsOfCursorBlock(WindowHandle dialog) {
  ModifiedBlocksView& v = BlocksView();
  const int block = RowNumber(v.blocks, platform::ListCurrent(ModifiedBlocksPane(dialog, kModifiedBlocksList)));
  if (block == v.blockShown) return;
  v.blockShown = block;
  v.units.clear();
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    // The test for 0 keeps the list empty when no block is selected, whatever units report 0 as
    // their generating block.
    if (block != 0 && model::GeneratingBlockOf(unit) == block) v.units.push_back(unit);
  }
  const WindowHandle list = ModifiedBlocksPane(dialog, kBlockUnitsList);
  platform::ListReset(list);
  for (int unit : v.units) platform::ListAddItem(list, std::to_string(unit), unit);
  // Set up again for every block, because the widest row depends on the units now listed.
  SetUpUnitCellList(v.unitsPane, dialog, kBlockUnitsList, kPaneMarginChars, WidestRecordRow(v.units, false));
  if (!v.units.empty()) platform::SetListCurrent(list, 0);
}

// Starts from an empty pane, which drops earlier callbacks; callers therefore assign theirs
// afterwards and only then set the pane up.
void PreparePane(UnitCellList& pane, int scrollBar, int description) {
  pane = UnitCellList{};
  pane.scrollBarId = scrollBar;
  pane.descriptionId = description;
}

std::intptr_t OnCreateModifiedBlocks(WindowHandle dialog) {
  ModifiedBlocksView& v = BlocksView();
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  PreparePane(v.blocksPane, kBlocksScrollBar, kBlocksDescription);
  v.blocksPane.leadingCells = BlockLeadingCells;
  // Block numbers do not index the units, so this pane fetches its records from the blocks; the
  // matching true below measures block records for the width.
  v.blocksPane.record = [](int block) -> const std::uint8_t* { return model::BlockRecordAt(block); };
  PreparePane(v.unitsPane, kUnitsScrollBar, kUnitsDescription);
  v.unitsPane.leadingCells = UnitLeadingCells;
  const WindowHandle blocks = ModifiedBlocksPane(dialog, kModifiedBlocksList);
  for (int block : v.blocks) platform::ListAddItem(blocks, std::to_string(block), block);
  SetUpUnitCellList(v.blocksPane, dialog, kModifiedBlocksList, kPaneMarginChars, WidestRecordRow(v.blocks, true));
  // Gives the units pane a valid setup of width 0 even when there are no blocks; otherwise the
  // call below replaces it with the real width.
  SetUpUnitCellList(v.unitsPane, dialog, kBlockUnitsList, kPaneMarginChars, 0);
  if (!v.blocks.empty()) {
    platform::SetListCurrent(blocks, 0);
    ShowUnitsOfCursorBlock(dialog);
  }
  // With a work window open there is nothing to accept: button 1 is hidden and button 2 becomes
  // the way out, ending with 0.
  if (services::ShellState().workWindow != platform::kNoWindow) {
    platform::ShowItem(dialog, 1, false);
    platform::SetItemText(dialog, 2, kLeaveLabel);
  }
  return 1;
}

void OnModifiedBlocksCommand(WindowHandle dialog, const platform::Message& m) {
  switch (m.commandId) {
    case kModifiedBlocksList:
    case kBlockUnitsList:
      if (m.notifyCode != platform::notify::kListSelChange) return;
      if (m.commandId == kModifiedBlocksList) ShowUnitsOfCursorBlock(dialog);
      // The whole pane is redrawn, not just the two rows whose selection changed, since the
      // relation cells of the other units follow the selected one.
      platform::InvalidateWindow(ModifiedBlocksPane(dialog, m.commandId));
      return;
    case 1: platform::EndDialog(dialog, 1); return;
    case 2: platform::EndDialog(dialog, 0); return;
    default: return;
  }
}

std::intptr_t BloqueModconUnidadesDlgProc(const platform::Message& m) {
  ModifiedBlocksView& v = BlocksView();
  switch (m.id) {
    case platform::Msg::Create: return OnCreateModifiedBlocks(m.window);
    case platform::Msg::MeasureItem:
      // A quarter more than the cell height: 16 becomes 20.
      if (m.measureItem != nullptr) m.measureItem->height = CellListRowHeight() * 5 / 4;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem == nullptr) return 1;
      if (m.drawItem->controlId == kModifiedBlocksList) {
        DrawUnitDetailRow(v.blocksPane, *m.drawItem, RowNumber(v.blocks, m.drawItem->item));
      } else {
        DrawUnitDetailRow(v.unitsPane, *m.drawItem, RowNumber(v.units, m.drawItem->item));
      }
      return 1;
    case platform::Msg::HScroll:
      // Any bar other than that of the units scrolls the blocks pane.
      ScrollUnitCellList(platform::WindowId(m.control) == kUnitsScrollBar ? v.unitsPane : v.blocksPane, m.scrollCode, m.scrollPosition);
      return 1;
    case platform::Msg::Command: OnModifiedBlocksCommand(m.window, m); return 1;
    default: return 0;
  }
}

}  // namespace

int OpenBloqueModconUnidades(WindowHandle owner) {
  // If either structure can't be built the dialog is not shown and the result is 1, the same as
  // accepting it.
  if (model::BuildBlockOffsets() == nullptr || model::RebuildUnitIndex() == nullptr) return 1;
  ModifiedBlocksView& v = BlocksView();
  // The reset comes before the blocks are collected, and the collecting before the dialog runs,
  // because creation reads the list. It also returns the block shown to 0, so the first block
  // always fills the units pane.
  v = ModifiedBlocksView{};
  v.blocks = model::ModifiedBlocksWithUnits();
  const int result = services::RunDialogInModalLevel("BloqueModconUnidades", owner, BloqueModconUnidadesDlgProc);
  v.blocks.clear();
  v.units.clear();
  // Any result other than 1, including a dialog that failed to open, counts as not accepted.
  return result == 1 ? 1 : 0;
}

}  // namespace units
