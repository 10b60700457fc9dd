#pragma once
// The current element of each kind's list: its display position, kept in the
// ModelHeader (the data window opens on it).
namespace model {

int ListCursorOf(int kind);
void SetListCursorOf(int kind, int position);
// The element at the kind's list cursor; 0 when the cursor lies outside the
// list (the room choosers open there).
int ElementAtListCursor(int kind);

}  // namespace model
