#pragma once
// The blocks window's own routines, shared by its files: the frame
// (blocks_window.cpp), its opening and closing (blocks_opening.cpp), the
// layout and header fields (blocks_layout.cpp), the status line, prompt and
// tips (blocks_status.cpp), the tool bar (blocks_tool_bar.cpp), the commands
// (blocks_commands.cpp), the list pane (blocks_pane.cpp) with its row
// painter (block_row_painter.cpp) and highlights (cell_highlight.cpp), and
// the side list (side_list.cpp).
#include <cstdint>
#include <functional>
#include <string>

#include "blocks/window/block_row_fields.h"
#include "model/model.h"
#include "blocks/window/blocks_window_state.h"
#include "platform/canvas.h"
#include "platform/message.h"
#include "platform/types.h"
#include "ui/list_view.h"

namespace blocks {

// ---- The frame.
std::intptr_t ProgHorBloWndProc(const platform::Message& message);

// ---- Opening, closing and the list.
void CloseBlocksFrame(platform::WindowHandle window);
void OnDestroyBlocksFrame(platform::WindowHandle window);
// Closes the window and opens it again (a file was read, an undo restored
// the data).
void ReopenBlocksWindow();
// Rebuilds the list under the active state and keeps the cursor on the
// current block; repaints. 0 after it had to close the window.
int RefreshBlockList();
// New blocks first .. first + count - 1 shown right after block `after`
// (in reverse order behind it) until the next rebuild sorts them; the
// cursor goes to the last of them. With `after` 0 (a list without cursor)
// they are appended and the cursor goes to the first row.
void InsertBlocksIntoList(int first, int after, int count);
// Adds a criterion to the active state (mode 0 replaces the criteria, 1
// joins with "y", 2 with "o"), rebuilds and pushes the history.
void AddBlockCriterion(int mode, int code, std::int32_t value);
// Parks the active criteria and the list's view in the model's header (the
// error selection is parked as no criteria and no cursor).
void ParkBlockSelectionState();
// The list's position back to its start and every criterion slot emptied
// (code 255, value 0, joiner 0, no negation).
void ResetBlockListCursor();

// ---- The selection commands and the history (block_selection_commands.cpp).
// The current block becomes the cursor of the history record shown when that
// record holds the active criteria.
void RememberHistoryCursor();
// History record n (0 to 49) becomes the active selection; 0 when n is out
// of range or the rebuild failed.
int RecallBlockSelection(int n);
// Records 0 to 49 brought into the data (delta -1), or following the
// deletion (delta 0) or insertion (delta 1) of block n: criteria 15 and 16
// and the record cursors at or above it move with it.
void AdjustBlockSelectionHistory(int block, int delta);
void SelectAllBlocksCommand(int id);
void RemoveLastBlockCriterionCommand(int id);
void NegateBlockCriteriaCommand(int id);
void RepaintBlocksCommand(int id);
// "Y tarde" and "Y mañana": the afternoon or morning criterion added (or a
// last one replaced); the list is rebuilt when it was.
void AddShiftCriterionCommand(int id);
// "Quitar elemento cursor": the cursor's block leaves the list until the
// next rebuild; no block or criterion changes.
void RemoveCursorBlockFromList(int id);
void EarlierBlockSelectionCommand(int id);
void LaterBlockSelectionCommand(int id);
void CombineBlockSelectionsCommand(int id);
// "Siguiente" (1273) and "Anterior" (1274): the last criterion's value steps.
constexpr int kCmdStepForward = 1273;
void StepBlockCriteriaCommand(int id);
// The history record's line in "Selecciones efectuadas...": the text of its
// criteria, or "Bloques" without any.
std::string BlockHistoryLine(const std::uint8_t* state);
// "Selecciones efectuadas...": a record chosen from the history is recalled.
void ChooseEarlierBlockSelectionCommand(int id);
// A record of the selection history chosen in ElijaSeleccionBloUni (the
// active selection is kept as it was); below 0 when cancelled.
int ChooseBlockHistoryRecord();
// "Ordenar...": the side list's element order when it has the focus, else
// the blocks list's sort keys (OrdenarBloUni).
void SortBlocksCommand(int id);
void SaveBlockSelectionCommand(int id);
// "Listados de bloques...": the ruled listing by element of the units the
// blocks would generate.
void BlocksListingCommand(int id);
// "Asignar profesores por grupos..." (2740) and "... por asignaturas..."
// (2741): the assignment dialogs, then the blocks asked for on closing.
void AssignTeachersByDialogCommand(int id);
// "Clases de los profesores..." (2742): the class-teacher dialog on the
// cursor cell's teacher (else the first), then the blocks asked for.
void ClassTeacherDialogCommand(int id);
// "Profesores con varias clases en un grupo...": over all blocks, while
// the list is not empty.
void TeacherGroupRepeatsCommand(int id);
// "Profesores sin asignaturas repetidas en un grupo..." (2748) and
// "Profesores con varias asignaturas en un grupo..." (2749) over all blocks.
void TeachersWithoutRepeatCommand(int id);
void TeachersWithRepeatCommand(int id);
// "&Imprimir..." (1254): the listed blocks after the print options;
// "Imprimir &selección..." (1255): with criteria, the listing repeated for
// the values of the conditions to change, then the list rebuilt.
void PrintBlocksCommand(int id);
void PrintBlockSelectionCommand(int id);
// "Asignación automática de profesores..." (2746) and "Ver asignación de
// profesores a grupos..." (2744, the grid's view mode).
void AutoAssignTeachersCommand(int id);
// "Asignar profesores forzados..." (2745).
void ForcedTeachersCommand(int id);
void RecallSavedBlockSelectionCommand(int id);

// ---- Searches and go-to (block_searches.cpp); each needs the cursor on a row.
// A blocks list searched from its cursor: the window the search dialog
// opens over, the listed blocks, the cursor cell (absolute row and column)
// and what takes the cursor to a found cell (absolute row and column,
// scrolled into view).
struct SearchedBlockList {
  platform::WindowHandle owner;
  const model::SelectionList& list;
  int row;
  int column;
  std::function<void(int row, int column)> place;
};
// "Buscar..." (an element or a mark) and "Buscar sin aula" forwards or
// backwards over the list, "No se ha encontrado el dato" without a match.
void SearchBlockElement(const SearchedBlockList& searched);
void SearchEntryWithoutRoom(const SearchedBlockList& searched, bool backwards);
void SearchBlockElementCommand(int id);
void SearchEntryWithoutRoomCommand(int id);
// Forward from the cursor to the next entry that needs a room and has none;
// false after "No se ha encontrado el dato".
bool SearchNextEntryWithoutRoom();
void GoToBlockNumberCommand(int id);
void GoToImpossibleBlockCommand(int id);
void GoToBlockStartCommand(int id);
void GoToBlockEndCommand(int id);

// ---- Layout and header fields.
void LayoutBlocksWindow(platform::Size client);
void RelayoutBlocksWindow();
// The header fields' rectangles, in the window font.
void LayoutHeaderFields();
void LayoutHeaderFields(BlocksWindowState& window);
// The cell size preferences within their bounds, then the view's cell sizes.
void ValidateBlockCellSize();
// Visible rows and columns from the pane's size; scroll bars; repaint.
void RecountVisibleCells();
// The size commands 1532-1535 on the list pane, and "Pintar niveles".
void StepBlocksCellSize(int command);
void TogglePaintLevels();
void DrawBlockStatusField(int field, const std::string& text);
void DrawBlockStatusField(BlocksWindowState& window, int field, const std::string& text);
const std::string& BlockStatusFieldText(int field);
void PaintHeaderArea(platform::Canvas& canvas);
void PaintHeaderArea(platform::Canvas& canvas, const BlocksWindowState& window);
// The header field under a point of the window, -1 for none.
int HeaderFieldAt(platform::Point point);
int HeaderFieldAt(const BlocksWindowState& window, platform::Point point);

// ---- Status line, prompt and tips.
constexpr int kTitleText = 1;
// Puts string id in the status bar; kTitleText restores the title and file
// path.
void ShowBlocksMenuHelp(int id);
void OnMenuSelectBlocks(const platform::Message& message);
// The blinking prompt of a pending two-block operation (timer 10).
void BlinkPendingPrompt();
// The hover timer: the help of the header field the mouse rests on, in the
// blocks window or in the second blocks list, shown and later hidden.
void HoverTickBlocks();

// ---- The header fields of the selection (block_fields.cpp).
// The totals of the selection, the single element's hours, the third line
// (assignment, units by length, "BPF:"), the cursor's fields and the title
// with the text of the criteria; computed when the selection changes,
// painting only draws them.
void RefreshBlockStatusFields();
// The fields of a selection's totals (0 to 11, 16, 20, 21 and 26) in a
// window's header, from its list and criteria.
void ShowSelectionTotalsFields(BlocksWindowState& window, const model::SelectionList& list,
                               const model::SelectionTotals& totals, const std::uint8_t* state);
// The help tip of a header field of a window (none: the current file with
// the codes caption).
void ShowFieldHelpTip(BlocksWindowState& window, int field, platform::Point point);
// The cursor row's fields of a window: "Pr-Gr:" (the distinct teachers and
// groups of the row before the cursor column and in the whole row) and the
// marks of the block and of the cursor's entry.
void DrawCursorRowCounts(BlocksWindowState& window, int block, const BlockField& cell, int cursorColumn);
// "UG:" with the first and last unit the block generated, then " M" when
// it changed after generating them; empty when it generated none.
std::string GeneratedUnitsText(int block);
// The help of the header field under a point of a window (none: the
// current file with the codes caption): mode 0 at once, 1 a mouse move, 2
// the hover timer, 10 at once without tracking.
void ShowBlockFieldHelp(BlocksWindowState& window, platform::Point point, int mode);

// ---- The tool bar.
void CreateBlocksToolbar();
void CheckToolbarMenuItems();
std::string BlocksToolTipText(int command);
// "Ver barra de herramientas" and "Tooltips barra".
void ToggleBlocksToolBar();
void ToggleBlocksToolBarTips();

// ---- Commands.
void DispatchBlocksCommand(const platform::Message& message);
// Whether the window carries out the command (without its kind bits).
// "Generar unidades cursor" and "Generar unidades selección", and "Bloques
// modificados después de generar unidades..." (block_generation_commands.cpp).
void GenerateCursorUnitsCommand(int id);
void GenerateSelectionUnitsCommand(int id);
void ShowModifiedBlocksCommand(int id);
void ShowTeacherRoomsCommand(int id);
void ReviewRoomOwnersCommand(int id);
bool IsBlocksCommandBuilt(int id);
// Enables the commands of the menu, the tool bar and the context menu that
// the window carries out and the state at the cursor allows; greys the
// others (block_menu_state.cpp).
void UpdateBlockMenuState();
void CheckViewMenuItems();
void UpdateBlocksContextMenu();

// ---- The list pane.
std::intptr_t ProgHorBloLisWndProc(const platform::Message& message);
bool HasBlockCursor();
int CursorBlock();
// The cursor cell; kind kNoCursorCell without a cursor.
BlockField CursorCell();
// Column and row relative to the first shown ones.
void MoveBlockCursorToCell(int column, int row);
// The cell of the pane under a point, relative to the first shown column and
// row; false outside the shown cells of listed rows.
bool PaneCellAtPoint(platform::Point point, int& column, int& row);
// The cursor's block, its texts in the header and the menu state, as the
// cursor now stands.
void UpdateBlockCursorStatus();
void ScrollBlocksToRow(int row);
void ScrollBlocksToColumn(int column);
void SetBlocksScrollBars();
void RepaintBlocksPane();
// The keys of the blocks window, acting on the list.
void OnBlocksKeyDown(const platform::Message& message);
// The tip of the cell at a pane column and row (Insert, right button); on
// a header cell the explanation of the common days with `explainDays`
// (Insert), else the common days of the block's subjects.
void ShowBlockCellTip(int column, int row, bool explainDays);

// ---- The row painter.
// A list of blocks the row painter draws into: the blocks window's pane or
// the second list's, with its view, list, criteria and cursor cell.
struct BlockListPane {
  const ui::ListViewState& view;
  platform::WindowHandle pane;
  const model::SelectionList& list;
  const std::uint8_t* criteria;  // the cells they name are highlighted
  BlockField cursorCell;
  bool commonWithCursor;         // elements shared with the cursor's block may be highlighted
};
BlockListPane BlocksListPane();
void PaintBlockRow(platform::Canvas& canvas, int block, int row, bool cursor);
void PaintBlockRow(platform::Canvas& canvas, const BlockListPane& pane, int block, int row, bool cursor);

// ---- The side list.
// The side list's kind (0 to 3), -1 when it shows none.
int SideListKind();
// Whether the side list has the keyboard.
bool SideListHasFocus();
// "Buscar..." in the side list: the element found by its text becomes the
// list's current one.
void SearchSideList();
void ShowSideElementList(int kind);
// "Ver ventana datos..." with a kind: shows it, or hides the list when it
// shows that kind already.
void ToggleSideList(int kind);
void ComputeSideListTotals();
void FreeSideListTotals();
void OnDrawSideListItem(const platform::Message& message);
void OnMeasureSideListItem(const platform::Message& message);
void OnSideListNotify(const platform::Message& message);
// The size commands 1532-1535 on the side list.
void StepSideListCellSize(int command);
// The tip of the side list's item under a point: the element's
// description, code and uses over the blocks (over the units when there are
// no blocks).
void ShowSideListItemTip(platform::Point at);
// The side list's mouse: the right button shows the tip of the item under
// it; an item dragged out of it onto a cell of the list pane moves or
// copies its element there.
void InstallSideListMouse();

}  // namespace blocks
