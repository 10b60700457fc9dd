#pragma once
// The rows of the room choice for classes (chooser context 144): each room
// with the weekly hours of the block classes that use it and, in its colours,
// the group whose room it is.
#include <vector>

#include "platform/message.h"

namespace ui {

// The width the group and the hours add to a room row.
int RoomChoiceExtraWidth();
// The weekly hours of every room over the blocks, in room order.
std::vector<int> RoomChoiceHours();
// Paints the row of a room: the element row, then the group and the hours
// at its right end.
void DrawRoomChoiceRow(const platform::DrawItemInfo& item, int colourState, int rowWord, int hours);

}  // namespace ui
