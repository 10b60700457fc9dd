#pragma once
// ElijaAulaUn (and its larger layout ElijaAulaUn1): the room of one class
// of a unit chosen among the rooms with how many of the linked units each
// one is free for, who holds the busy ones, the week of the room under the
// cursor and the classes at the unit's cell still without room; rooms of
// the listed units and of the occupants can be changed on the way.
#include "model/lists/unit_entry.h"
#include "platform/types.h"

namespace units {

// Results beside a room (bits 0-7) with its width (bits 8-9: 0 the class,
// 1 its chain, 2 the subject).
constexpr int kRoomChoiceSkipped = -1;    // "Saltar": on to the next class without room
constexpr int kRoomChoiceCancelled = -2;
constexpr int kRoomWidthShift = 8;

// Fills the room choice for the unit's class (the fixed-room option set
// when the class's room is fixed or a class of an ordinary group waits to
// be placed) and runs the dialog in the layout the preferences choose.
int ChooseRoomForEntry(platform::WindowHandle owner, int unit, model::Words entry, bool skipCellTest);

}  // namespace units
