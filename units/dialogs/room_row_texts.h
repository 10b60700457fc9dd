#pragma once
// The texts and columns that the room reviews draw for a room: its code and
// level, the length of its ring of equivalent rooms, its total of classes
// with the counts per shift, and the multiple room it is associated with.
#include <string>

#include "platform/types.h"

namespace platform {
class Canvas;
}

namespace units {

// The element's description (UTF-8).
std::string ElementDescriptionText(int kind, int element);
// The code text of an element: abbreviation and level, five characters
// each (UTF-8, trailing blanks kept).
std::string CodeLevelText(int kind, int element);
// The total of classes of an element in the units, followed by the counts
// per shift when the day has two halves (UTF-8).
std::string ClassTotalText(int kind, int element);
// From the left of the rectangle: code and level, "E" and the ring length
// when the room's ring of equivalent rooms holds more than one room, then
// the room's total of classes.
void DrawRoomSummary(platform::Canvas& canvas, const platform::Rect& rect, int room, int cw);
// "AM" and the maximum of classes of a multiple room, its code and level and
// its total of classes.
void DrawAssociatedMultipleRoom(platform::Canvas& canvas, const platform::Rect& rect, int multiple, int cw);

}  // namespace units
