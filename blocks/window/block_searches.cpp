// The commands that move the blocks list's cursor to a searched cell: an
// element or a mark ("Buscar..."), the next entry that wants a room ("Buscar
// sin aula" forwards and backwards), a block by its number or row ("Ir
// a..."), the element that leaves a block too few cells ("Ir a bloque
// imposible"), and the start and end of the cursor's block.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "blocks/block_list.h"
#include "blocks/window/block_edit_commands.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "services/message_boxes.h"
#include "services/number_dialogs.h"
#include "services/program_preferences.h"
#include "ui/element_chooser.h"
#include "ui/list_number_dialog.h"
#include "ui/type_ahead.h"

namespace blocks {
namespace {

constexpr int kStrNotFound = 181;        // "No se ha encontrado el dato"
constexpr int kStrNotListed = 308;       // "No está seleccionado el número:"
constexpr int kStrNoSuchBlock = 306;     // "No corresponde a un bloque el número:"
constexpr int kCmdSearchBackwards = 1377;
constexpr int kFirstMarkItem = 4;
constexpr int kMarkItems = 4;
constexpr int kFirstMarkBit = 12;
constexpr std::size_t kCellMaskBytes = 256;

bool RoomsHidden() { return CurrentRowOptions().hideRooms; }

int AbsoluteCursorColumn() { return BlocksWindow().view.firstColumn + BlocksWindow().view.cursorColumn; }

int BlockOfRow(const model::SelectionList& list, int row) {
  return row >= 0 && row < list.count ? list.items[static_cast<std::size_t>(row)] : 0;
}

// The columns of a row of the list whose cells pass the test, the end cell
// apart.
template <typename Test>
std::vector<int> MatchingColumns(const model::SelectionList& list, int row, Test test) {
  std::vector<int> columns;
  const std::vector<BlockField> cells = BlockRowFields(BlockOfRow(list, row), CurrentRowOptions());
  for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
    if (test(cells[static_cast<std::size_t>(column)])) columns.push_back(column);
  }
  return columns;
}

// The cursor onto a found cell (absolute row and column), scrolling the
// least that shows it.
void PlaceCursorOnCell(int row, int column) {
  ui::ListViewState& v = BlocksWindow().view;
  const int first = column > v.visibleColumns - 1 ? column - (v.visibleColumns - 1) : 0;
  if (first != v.firstColumn) v.firstColumn = std::clamp(first, 0, std::max(v.horizontalExtent, first));
  ui::PlaceListCursorOnRow(v, std::clamp(row, 0, std::max(BlockSelectionList().count - 1, 0)), BlockSelectionList().count);
  SetBlocksScrollBars();
  MoveBlockCursorToCell(column - v.firstColumn, v.cursorRow);
  RepaintBlocksPane();
}

bool ShowFound(const ui::ListCellPosition& found, const std::function<void(int, int)>& place = PlaceCursorOnCell) {
  if (found.row < 0) {
    services::ShowNoticeById(kStrNotFound);
    return false;
  }
  place(found.row, found.column);
  return true;
}

// The blocks window's list searched from its cursor.
SearchedBlockList BlocksWindowSearch() {
  return {BlocksWindow().window, BlockSelectionList(), ui::AbsoluteCursorRow(BlocksWindow().view), AbsoluteCursorColumn(),
          PlaceCursorOnCell};
}

// An entry wants a room when it has none, has a teacher, its subject is not
// complementary and one of its groups is real.
bool WantsRoom(const BlockField& cell) {
  if (cell.kind != kFieldRoom || cell.value != 0 || cell.word == nullptr) return false;
  const std::uint8_t* entry = cell.word;
  return model::EntryTeacher(entry) != 0 && model::SubjectFlag04(model::EntrySubject(entry)) == 0 &&
         model::HasRealGroup(entry) != 0;
}

// The first element cell of an impossible block after whose cells the
// block no longer has a free cell on enough days; -1 when the block is not
// impossible.
int ImpossibleElementColumn(int row) {
  const int block = BlockOfRow(BlockSelectionList(), row);
  if (model::IsImpossibleBlock(block) == 0) return -1;
  const int days = model::CheckBlockFormat(block);
  std::vector<std::uint8_t> mask(std::max<std::size_t>(kCellMaskBytes, static_cast<std::size_t>(model::CellsPerWeek())), 0);
  const std::vector<BlockField> cells = BlockRowFields(block, CurrentRowOptions());
  for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
    const BlockField& f = cells[static_cast<std::size_t>(column)];
    const bool element = f.kind == kFieldSubject || f.kind == kFieldGroup ||
                         ((f.kind == kFieldTeacher || f.kind == kFieldRoom) && f.value != 0);
    if (!element) continue;
    model::AddElementToCellMask(mask.data(), f.value, f.kind);
    if (model::HasFreeCells(0, days, mask.data()) == 0) return column;
  }
  return -1;
}

// Every block listed, without a record in the history.
void ListEveryBlock() {
  model::Model().modifiedFlags |= kSelectionModified;
  ResetBlockListCursor();
  RefreshBlockList();
}

// A row number (or, with the option, a block number) to its list row; with
// the select-all option every block is listed first when it is not.
int RowOfBlockNumber(int number, int options) {
  const bool selectAll = (options & ui::kGoToSelectAll) != 0;
  if ((options & ui::kGoToByNumber) != 0) {
    int row = FindBlockInSelection(number);
    if (row < 0 && selectAll) {
      ListEveryBlock();
      row = FindBlockInSelection(number);
    }
    return row;
  }
  if (number > BlockSelectionList().count && selectAll) ListEveryBlock();
  return number <= BlockSelectionList().count ? number - 1 : -1;
}

bool FindEntryWithoutRoom(const SearchedBlockList& searched) {
  return ShowFound(ui::SearchListRows(searched.row, searched.column, ui::ElementSearch().backwards, searched.list.count,
                                      [&](int r) { return MatchingColumns(searched.list, r, WantsRoom); }),
                   searched.place);
}

}  // namespace

void SearchBlockElement(const SearchedBlockList& searched) {
  if (ui::ChooseSearchItem(searched.owner, 0) < 0) return;
  const ui::SearchChoice choice = ui::ElementSearch();
  const int row = searched.row;
  const model::SelectionList& list = searched.list;
  if (choice.item == model::kRooms && RoomsHidden()) {
    services::ShowNoticeById(kStrShowRooms);
    return;
  }
  if (choice.item >= kFirstMarkItem && choice.item < kFirstMarkItem + kMarkItems) {
    const int bit = 1 << (kFirstMarkBit + choice.item - kFirstMarkItem);
    ShowFound(ui::SearchListRows(row, 0, choice.backwards, list.count, [&](int r) {
      const int header = model::WordAt(model::BlockRecordAt(BlockOfRow(list, r)), 0);
      return r != row && (header & bit) != 0 ? std::vector<int>{0} : std::vector<int>{};
    }), searched.place);
    return;
  }
  if (choice.item > model::kTeachers || choice.element < 0) return;
  ShowFound(ui::SearchListRows(row, searched.column, choice.backwards, list.count, [&](int r) {
    return MatchingColumns(list, r, [&](const BlockField& f) { return f.kind == choice.item && f.value == choice.element; });
  }), searched.place);
}

void SearchEntryWithoutRoom(const SearchedBlockList& searched, bool backwards) {
  ui::ElementSearch().backwards = backwards;
  if (RoomsHidden()) {
    services::ShowNoticeById(kStrShowRooms);
    return;
  }
  FindEntryWithoutRoom(searched);
}

// "Buscar...": in the side list while it has the keyboard, else in the blocks.
void SearchBlockElementCommand(int) {
  if (!HasBlockCursor()) return;
  if (SideListHasFocus() && SideListKind() >= 0) {
    SearchSideList();
  } else {
    SearchBlockElement(BlocksWindowSearch());
  }
}

void SearchEntryWithoutRoomCommand(int id) {
  if (HasBlockCursor()) SearchEntryWithoutRoom(BlocksWindowSearch(), id == kCmdSearchBackwards);
}

bool SearchNextEntryWithoutRoom() {
  ui::ElementSearch().backwards = false;
  return FindEntryWithoutRoom(BlocksWindowSearch());
}

void GoToImpossibleBlockCommand(int) {
  if (!HasBlockCursor()) return;
  if (RoomsHidden()) {
    services::ShowNoticeById(kStrShowRooms);
    return;
  }
  ShowFound(ui::SearchListRows(ui::AbsoluteCursorRow(BlocksWindow().view), AbsoluteCursorColumn(), false,
                               BlockSelectionList().count, [](int r) {
                                 const int column = ImpossibleElementColumn(r);
                                 return column >= 0 ? std::vector<int>{column} : std::vector<int>{};
                               }));
}

void GoToBlockNumberCommand(int) {
  if (!HasBlockCursor()) return;
  services::NumberDialogBounds() = {0, model::BlockCount()};
  const int number = ui::AskBlockOrUnitNumber(BlocksWindow().window);
  if (number < 0) return;
  if (number < 1 || number > model::BlockCount()) {
    services::ShowErrorByIdWithText(kStrNoSuchBlock, std::to_string(number), ' ');
    return;
  }
  if (!PlaceCursorOnBlock(number)) services::ShowErrorByIdWithText(kStrNotListed, std::to_string(number), ' ');
}

bool PlaceCursorOnBlock(int block) {
  const int row = RowOfBlockNumber(block, services::pref::Byte(ui::kGoToOptionsPreference));
  if (row < 0) return false;
  ui::PlaceListCursorOnRow(BlocksWindow().view, row, BlockSelectionList().count);
  SetBlocksScrollBars();
  UpdateBlockCursorStatus();
  RepaintBlocksPane();
  return true;
}

void GoToBlockStartCommand(int) {
  if (!HasBlockCursor()) return;
  ui::ListViewState& v = BlocksWindow().view;
  if (v.firstColumn != 0) {
    v.cursorColumn = 0;
    ScrollBlocksToColumn(0);
  } else {
    MoveBlockCursorToCell(0, v.cursorRow);
  }
}

void GoToBlockEndCommand(int) {
  if (!HasBlockCursor()) return;
  const int last = CountBlockRowColumns(CursorBlock(), CurrentRowOptions());
  if (last >= 0) PlaceCursorOnCell(ui::AbsoluteCursorRow(BlocksWindow().view), last);
}

}  // namespace blocks
