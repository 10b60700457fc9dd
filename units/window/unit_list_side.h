#pragma once
// The list a shared command of the units windows works on: the units
// window's list or the second units window's, with the routines that move
// its cursor and scroll its pane. The searches, the go-to commands, the
// tips of a cell and the cursor's element use it, so that one routine
// serves both windows.
#include <cstdint>

#include "model/model.h"
#include "platform/types.h"
#include "ui/list_view.h"
#include "units/window/units_window.h"

namespace units {

struct UnitListSide {
  platform::WindowHandle owner;  // the frame, owner of the dialogs
  platform::WindowHandle pane;
  ui::ListViewState& view;
  const model::SelectionList& list;
  void (*putCursorOnRow)(int row);            // scrolled into view
  void (*moveCursor)(int column, int row);    // counted from the first shown
  void (*scrollToColumn)(int column);
  void (*listAll)();                          // the criteria emptied, the list rebuilt
  // The selection the list shows and how it changes.
  std::uint8_t* state;
  void (*storeCursor)();                      // the cursor's unit into the history record shown
  void (*addCriterion)(int mode, int code, std::int32_t value);  // rebuilt, history pushed
  void (*changed)();                          // criteria changed in place: rebuilt, history pushed
  void (*removeCursorRow)();                  // the cursor's row out of the list, criteria kept
};
UnitListSide UnitsListSide();
UnitListSide SecondListSide();

// The unit at a row of the list, 0 outside it; the row of a unit, -1 when
// it is not listed.
int SideUnitAt(const UnitListSide& side, int row);
int ListedRowOf(const UnitListSide& side, int unit);
// An item the pointer becomes a hand over: an element, placement or link
// (not the chain link of a unit alone).
bool IsPointableItem(int kind, int value);
// The item under the cursor (kind -10 with no cursor).
CursorItem SideCursorItem(const UnitListSide& side);
// Puts the cursor on the cell (absolute row and column), scrolling to show
// it.
void PutCursorOnCell(const UnitListSide& side, int row, int column);
// The tip of the cell at (column, row), counted from the first shown: an
// element's common tip, the cell's hover text of a placed unit (else what
// the placement cell means), a link's unit or the unit's own information.
void ShowCellTip(const UnitListSide& side, int column, int row);
// The cursor's element becomes the current element of the preferences
// popup, or the cursor's unit when the item is no element; nothing while
// the popup is shown.
void ShowPreferencesOfCursor(const UnitListSide& side);

// "Elemento del cursor..." (and Ctrl with a click): the cursor's element,
// or the cell of a placed unit (criterion 27), joins the criteria as the
// user chooses under title 585; on a link, the cursor unit's linked units
// (criterion 18). A unit not placed or the end of a row adds nothing.
void AddCursorElementCriterion(const UnitListSide& side);
// "Y tarde" (1949) and "Y mañana" (1950): the shift criterion appended, or
// the trailing one replaced; nothing with five other criteria.
void AddShiftCriterionToList(const UnitListSide& side, int id);

// The searches of "Buscar..." over a list: the element or mark chosen
// from the row; the next class without room after the cell (1 when the
// cursor moved there); commands 1452, 452, 1376 and 1377 at the cursor.
void SearchUnitsForElement(const UnitListSide& side, int row);
int SearchClassWithoutRoom(const UnitListSide& side, int row, int column);
void SearchCommand(const UnitListSide& side, int id);

// "Ir a...": the number asked, then the unit (or row) looked up; "Última
// unidad Ver/Ed.", "Inicio unidad" and "Fin unidad" over the list.
void GoToUnit(const UnitListSide& side);
void GoToUnitNumber(const UnitListSide& side, int number);
void ShowEditorLastUnit(const UnitListSide& side);
void GoToUnitStart(const UnitListSide& side);
void GoToUnitEnd(const UnitListSide& side);

}  // namespace units
