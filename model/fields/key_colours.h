#pragma once
// Key colours: every element's colour step 0..55 under the first one or two
// sort keys of its kind, kept in its record, for the views that colour the
// elements by key.
#include <cstdint>

namespace model {

constexpr int kKeyColourSteps = 56;

// Colour index of the element shown at a position: 0 when bit 1 of the
// kind's colour option is clear; the position when the kind is not sorted;
// else the element's key colour over (option bits 0-1) - 1 keys.
int ElementKeyColour(int kind, int position, const std::uint8_t* colourOptions);
// The element's key colour, rebuilt first when stale or when the options'
// bits 0-1 changed; 55 for an index beyond the kind.
int KeyColourOf(int kind, int element, int keyCount, const std::uint8_t* colourOptions);
// Walks the kind sorted by keyCount keys: the first element step 0, each
// next one its predecessor's step, plus 1 when unequal (after 55 comes 0).
// 1 when some key colour changed.
int BuildKeyColours(int kind, int keyCount);
// The stored key colour byte of the element.
int StoredKeyColour(int kind, int element);

}  // namespace model
