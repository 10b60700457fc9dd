#pragma once
// Stepping through the elements of a kind in display order for the editor's
// searches: in the search direction, wrapping at the ends, never onto
// position 0 of the rooms and teachers (no room, no teacher) when there are
// others, and over the elements marked to be ignored in searches.
#include <cstdint>
#include <functional>

namespace views {

// The record byte of an element that holds its search marks, and its mark
// "Ignorar en Buscar y Posición".
constexpr int kMarkByte = 168;
constexpr std::uint8_t kIgnoredInSearches = 0x80;

// 0 when bit 7 of the element's record byte 168 ("Ignorar en Buscar y
// Posición") is set.
bool IsSearchableElement(int kind, int element);
// The element one display position further in the search direction.
int NextElementInList(int element, int kind);
// From the element after `start`, `steps` steps in the search direction:
// the first searchable element that passes, or -1.
int FindNextElement(int kind, int start, int steps, const std::function<bool(int)>& passes);

}  // namespace views
