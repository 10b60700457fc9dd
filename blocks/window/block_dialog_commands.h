#pragma once
// The blocks window's commands that open the block dialogs: adding blocks
// (with or without teachers, at the end or after the current block), the
// room of the selection, and the possible errors highlighted in the list
// or shown for the block at the cursor.
namespace blocks {

void AddBlocksCommand(int id);
void AssignRoomCommand(int id);
void HighlightPossibleErrorsCommand(int id);
void CursorPossibleErrorsCommand(int id);

}  // namespace blocks
