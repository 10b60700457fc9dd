#pragma once
// Moving units in the timetable editor: a unit is taken (F9, Shift+F9, a
// double click, a drag or a row of the unit list) and put, with the other
// units of its chain, into the cell the user chooses. The target is checked
// with questions, the units in the way are taken out, the engine places the
// chain, the broken conditions are listed, the chain is fixed as asked and
// the placements are written into the model after an undo snapshot.
#include "platform/message.h"

namespace views {

// Starts moving the cursor unit; check = 1 asks first whether it may be
// moved. 1 when the move is under way.
int StartUnitMove(int check);
// Ends the move under way: 1 places the chain at the cursor cell (its own
// cell takes it out of the timetable), 0 abandons the move.
void CompleteUnitMove(int confirmed);

// The period where the chain's leading unit starts when the given member
// stands at the period of the day, or -1; the unit becomes the leading unit.
int MovedChainStartPeriod(int& unit, int period, int day);
// The same for a member given through a reference unit: without a leading
// mark the walk goes back from the reference to the unit.
int ChainStartPeriod(int& unit, int period, int day, int reference);

// The move changing the format (Shift+F9, Shift with a double click or a drag).
bool FormatChangeFlag();
void SetFormatChangeFlag(bool on);

// Brings the editor to a unit: its element of the current kind, its cell,
// or the unit list when it cannot be shown in a cell.
void GoToUnit(int unit);

// The mouse while a dragged unit holds the capture: the floating cell
// follows it and the grids scroll at their edges; the drop completes the move.
void FollowDraggedUnit(int x, int y);
void DropDraggedUnit(int x, int y);
// Starts dragging the cursor unit from a grid (the press was at `start`).
void StartDraggingUnit(int gridId, int startX, int startY, int x, int y);
// A move of a grid with the left button down: the first records the start
// point; true once the pointer has gone half a fixed character (or line)
// from it, with no floating cell and no unit list.
bool DragPointerMoved(const platform::Message& m);
// The drag of the cursor unit from the recorded start point; a unit fixed
// with J is refused with "Unidad fija (J):".
void BeginDragOfCursorUnit(const platform::Message& m);

}  // namespace views
