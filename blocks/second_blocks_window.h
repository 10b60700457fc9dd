#pragma once
// The second blocks list ProgHorBlo2 beside the blocks window: the blocks of
// the second selection, painted as the blocks list paints them, with an
// order, cursor and history of their own. It is made once, then only shown
// and hidden (closing hides it).
#include <cstdint>
#include <string>
#include <vector>

#include "blocks/window/block_row_fields.h"
#include "model/model.h"
#include "platform/message.h"
#include "units/second_list_state.h"

namespace blocks {

constexpr const char* kSecondBlocksWindowClass = "ProgHorBlo2";
constexpr const char* kSecondBlocksPaneClass = "ProgHorBloLis2";
constexpr const char* kSecondBlocksMenu = "PROGHORBLO2";
constexpr int kSecondBlocksPlacementRecord = 38;
constexpr int kToggleSecondBlocksCommand = 2467;
constexpr int kHandOverSecondBlocksCommand = 2468;
constexpr std::uint32_t kSecondBlocksShownFlag = 0x4000;  // of the program flags word
constexpr int kStrSecondBlocks = 4785;                    // "Bloques2"

units::SecondListView& SecondBlocksView();
inline std::uint8_t* SecondBlocksState() { return model::SecondSelectionState().data(); }
// The number of listed blocks, and the blocks in list order.
int SecondBlocksCount();
std::vector<int> SecondListedBlocks();
std::intptr_t ProgHorBlo2WndProc(const platform::Message& message);
std::intptr_t ProgHorBloLis2WndProc(const platform::Message& message);

// "Segunda lista de bloques": makes the window the first time, then flips
// the shown flag and shows or hides it.
void ToggleSecondBlocksWindow(int id);
// Applies the shown flag: hidden (the view words written into the header),
// or rebuilt, the history pushed, the saved view put back and shown. The
// blocks window applies it as it opens: the window belongs to it, goes with
// it when it closes and comes back with it while the flag is set.
void ShowSecondBlocksWindow();
bool SecondBlocksWindowShown();

// The second list rebuilt with the cursor on its current block, then the
// header and the pane repainted; 0, with the window hidden, when the list
// cannot be grown.
int ReapplySecondSelection();
// The number of the block under the cursor, 0 without one.
int SecondCursorBlock();
// The cell under the cursor (kind kNoCursorCell without a cursor).
BlockField SecondCursorField();
// The second window's current block (number - 1), kept in the header.
int SecondCurrentBlock();
void SetSecondCurrentBlock(int block);

// A criterion joins the second selection (mode 0 new, 1 "y", 2 "o"; below
// 0 nothing), the list is rebuilt and the history pushed.
void AddSecondBlockCriterion(int mode, int code, std::int32_t value);
// The question "Elija tipo de selección de bloques" over the second state.
int AskSecondListSelectionKind(platform::WindowHandle owner);

// A history record's line: its criteria, or "Bloques2" without any.
std::string SecondBlocksHistoryLine(const std::uint8_t* state);
// "Ir a..." with the number given: 306 outside the blocks, 308 when it is
// not listed (after the select-all option, when set, emptied the
// criteria); else the cursor goes to it.
void GoToSecondBlockNumber(int number);
// "Sí" to 4786: the blocks window takes the second selection, its order
// and its cursor block.
void HandOverSecondBlocksSelection();
void DispatchSecondBlocksCommand(const platform::Message& message);
// Whether the dispatch carries a command out.
bool SecondBlocksCommandBuilt(int id);
void UpdateSecondBlocksMenu();
// The header cells of the selection, the position, the menu and the title.
void PaintSecondBlocksHeader();
void ShowSecondListPosition();
// Moves the cursor to a shown cell (column and row from the first shown);
// nothing without a cursor or past the list.
void MoveSecondListCursor(int column, int row);
// The cursor on a cell of the list (absolute row and column), scrolled
// into view.
void PutSecondCursorOnCell(int row, int column);
void RepaintSecondBlocksPane();
// The first shown row or column moved (clamped to the scroll range).
void ScrollSecondRows(int row);
void ScrollSecondColumns(int column);

}  // namespace blocks
