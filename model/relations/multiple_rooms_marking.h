#pragma once
// The ElementMarkArray, the shared scratch selection (one byte per element
// index) through which choosers, marking operations and output filters hand
// element choices on, and the markings of rooms and groups by their kind.
#include <cstdint>

namespace model {

// One byte per element of the largest kind (4,092 subjects) and the byte
// after the last element, which a chooser's extra row uses.
constexpr int kElementMarkArraySize = 4096;

// The 4,096 bytes of the ElementMarkArray.
std::uint8_t* ElementMarkArray();

// Each writes 1 for a marked element and 0 for the others of the kind.
int MarkOrdinaryRooms();
int MarkMultipleRooms();
void MarkOrdinaryRoomsOnePerEquivalence();
int MarkMultipleGroups();
int MarkOrdinaryGroups();

}  // namespace model
