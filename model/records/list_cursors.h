#pragma once
// The current element of each kind's list: its display position, kept in the
// ModelHeader (the data window opens on it).
namespace model {

int ListCursorOf(int kind);
void SetListCursorOf(int kind, int position);

}  // namespace model
