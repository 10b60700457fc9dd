#pragma once
// Type-ahead over the elements of a kind: the next element in display order
// whose abbreviation begins with the typed character (upper-cased in code
// page 1252), from the one after the current position, wrapping.

namespace ui {

// The position found, -1 when no other element begins with the character.
int NextElementByInitial(int kind, int currentPosition, int codePoint);

}  // namespace ui
