#pragma once
// What the parts of a unit move share: the end of every move and the
// repaints of the boxes that show it.
#include "platform/types.h"

namespace views {

constexpr int kCommandCancel = 1693;
// The unit bits of a chain link word.
constexpr int kLinkMask = 0x7FFF;

// The common end of a move: the lists come back, the move mode is 0, a
// dragged cell is dropped; a confirmed move closes the unit list.
void EndUnitMove(bool confirmed);
void RepaintMoveStatusBox();
// Controls 1-4, the element lists, which a move or the unit list disables.
void EnableElementLists(bool enabled);
void ShowElementLists(bool shown);
// The frame area of the two grids of the horizontal form that the units pane
// covers during a move: those away from the moved kind.
platform::Rect CoveredHorizontalArea();
void RepaintIndicatorBoxes();
// The working timetable's placements written into the units, and the
// working timetable loaded again from them.
void WritePlacementsBack();

}  // namespace views
