#pragma once
// The blocks window's commands that open the block dialogs: adding blocks
// (with or without teachers, at the end or after the current block), the
// room of the selection, and the possible errors highlighted in the list
// or shown for the block at the cursor, and the split of teachers in two.
namespace blocks {

void AddBlocksCommand(int id);
void AssignRoomCommand(int id);
void HighlightPossibleErrorsCommand(int id);
void CursorPossibleErrorsCommand(int id);
// "Repartir aulas...": the distribution over the listed blocks, of the
// cursor's room when the cursor is on a room.
void DistributeRoomsCommand(int id);
// 2750 by the chosen groups, 2751 by the shifts.
void SplitTeachersCommand(int id);

}  // namespace blocks
