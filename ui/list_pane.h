#pragma once
// The behaviour every list pane of fixed-size cells shares (the units,
// blocks, substitutions and second lists, the tutorships grid): the cursor
// and its keys, the scroll bars, the hit test of a point, the click, the
// right-button tip and the pointer shape, and the painting of the shown
// rows. The window keeps its pane and view in a ListPaneState and passes
// in, through a ListPane, what is its own: how long its list is, how its
// cursor moves, how it scrolls, and the tip of a cell.
//
// A window built on the kit:
//   - keeps a ListPaneState (or a ListWindowState) in its state;
//   - writes its own cursor move (what it repaints and the status it
//     writes) and its own scroll to a first row and column, starting from
//     ScrollListViewToRow and ScrollListViewToColumn;
//   - hands key downs, characters, scroll-bar messages, clicks, right clicks and mouse
//     moves of its pane to the handlers below, and paints with
//     PaintListPane and a row painter of its own.
#include <functional>

#include "platform/canvas.h"
#include "platform/message.h"
#include "platform/types.h"
#include "ui/list_drag_scroll.h"
#include "ui/list_view.h"

namespace ui {

// What a window keeps of its list pane.
struct ListPaneState {
  platform::WindowHandle pane = platform::kNoWindow;
  ListViewState view;
};

// What a list window keeps beside its pane: its frame, status bar and
// context menu, the character measures it lays itself out by, and a datum
// dragged in the pane.
struct ListWindowState : ListPaneState {
  platform::WindowHandle window = platform::kNoWindow;
  platform::WindowHandle statusBar = platform::kNoWindow;
  platform::MenuHandle contextMenu = platform::kNoMenu;
  bool suppressContextMenu = false;  // the right button showed a tip in place of the menu
  int charWidth = 1;
  int lineHeight = 1;
  ListDrag drag;
};

// How the Insert key shows the cursor cell's tip: in place of a tip
// already shown, or only while none is shown.
enum class InsertTip { ReplaceShown, OnlyWithoutTip };

// A window's list pane as the kit works it.
struct ListPane {
  ListPaneState& state;
  int count = 0;  // rows in the list
  // Moves the cursor to a shown cell (column and row from the first shown
  // ones): the window checks the cell, repaints and writes its status.
  std::function<void(int column, int row)> moveCursor;
  // Makes the row (column) the first one shown, clamped to the extent.
  std::function<void(int row)> scrollToRow;
  std::function<void(int column)> scrollToColumn;
  // The tip of a shown cell; empty when the pane has no tips.
  std::function<void(int column, int row)> showTip{};
  // The type-ahead from the cursor for a typed character, backwards with
  // Shift; empty when typing does nothing.
  std::function<void(int character, bool backwards)> typeAhead{};
  InsertTip insertTip = InsertTip::ReplaceShown;
};

// A cursor exists and stands on a row of the list.
bool ListHasCursor(const ListViewState& view, int count);
// The shown cell under a point of the pane: false left of the margin,
// above the top margin, past the shown columns and rows and past the list.
bool ListCellAtPoint(const ListViewState& view, int count, platform::Point point, int& column, int& row);
// The top left corner of a shown cell, where its tip shows.
platform::Point ListCellCorner(const ListViewState& view, int column, int row);

// The keys of a pane with a cursor: Page Up and Page Down page the list
// when it can scroll; Home and End without Ctrl go to the first and the
// last shown row (Home only from below row 0); the arrows move one cell and
// at the edges scroll one column or row (Down not past the list); Insert
// shows the cursor cell's tip. False for any other key, and for every key
// while there is no cursor.
bool OnListPaneKey(const ListPane& list, const platform::Message& m);
// A typed character (code 32 or more) while the list has a cursor goes to
// the window's type-ahead.
void OnListPaneChar(const ListPane& list, const platform::Message& m);
// A scroll-bar message: while the extent is above 0, the new first row or
// column (ScrolledListPosition) goes to the window's scroll.
void OnListPaneScroll(const ListPane& list, const platform::Message& m, bool vertical);
// A left click: hides the tip and, on a cell, moves the cursor there;
// false (and no move) off the cells.
bool ClickListCell(const ListPane& list, const platform::Message& m, int& column, int& row);
// A right click on a cell while no tip shows: with Ctrl up and the
// window's context menu on, the cursor moves there (the menu follows);
// otherwise the menu is suppressed and the cell's tip shown.
void OnListPaneRightButton(const ListPane& list, const platform::Message& m, bool contextMenus, bool& suppressContextMenu);
// The pointer becomes a hand over a cell the window says can be pointed
// at, the arrow elsewhere.
void ShowListPointer(const ListPane& list, platform::Point point, const std::function<bool(int column, int row)>& pointable);

// Makes the row (column) the first shown, clamped to 0 .. extent, and sets
// the scroll bars; false when it was already first. The window repaints.
bool ScrollListViewToRow(ListPaneState& state, int row);
bool ScrollListViewToColumn(ListPaneState& state, int column);
// Puts the cursor on a shown cell (the column not below 0) and marks the
// old and the new cursor rows for painting; false, changing nothing, while
// there is no cursor or when the row is not on the list.
bool MoveListViewCursor(ListPaneState& state, int count, int column, int row);
// Sets both scroll bars to the view's first row and column.
void SetListScrollPositions(const ListPaneState& state);
// Marks a shown row for painting (nothing for a negative row).
void InvalidateListRow(const ListPaneState& state, int row);

// A row painter: the canvas, the list position, the shown row and whether
// it is the cursor row.
using ListRowPainter = std::function<void(platform::Canvas& canvas, int position, int row, bool cursor)>;
// Paints the pane: its shown rows of the list, each by the painter; with
// cursorLast the cursor row, when the cursor is on the list, is painted
// after the others.
void PaintListPane(platform::WindowHandle pane, const ListViewState& view, int count, bool cursorLast,
                   const ListRowPainter& paintRow);

// The main menu greys what needs a listed unit or block: it is brought up
// to date when the window's count goes to or from 0 since the last call.
void FollowCountInMainMenu(int count, int& lastCount);

}  // namespace ui
