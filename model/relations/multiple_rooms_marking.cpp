/*
 * Selects elements by kind and writes the choice as ones and zeros into one static byte array that
 * all users of the marks share. A marking overwrites the bytes below the element count of its kind
 * and leaves the bytes after them as they were. Marks must therefore be read before the next
 * marking runs, and only up to the element count of the kind that was marked.
 */
#include "model/relations/multiple_rooms_marking.h"

#include <array>

#include "model/records/element_kind.h"
#include "model/records/model_counts.h"
#include "model/records/model_header.h"
#include "model/relations/multiple_groups.h"
#include "model/relations/multiple_rooms.h"
#include "model/relations/ordinary_rooms.h"
#include "model/relations/relations.h"

namespace model {
namespace {

// Writes 1 or 0 for each element index below count; returns the marked.
template <typename Test>
int MarkEach(int count, Test test) {
  std::uint8_t* marks = ElementMarkArray();
  int marked = 0;
  for (int i = 0; i < count && i < kElementMarkArraySize; ++i) {
    marks[i] = test(i) ? 1 : 0;
    marked += marks[i];
  }
  return marked;
}

}  // namespace

// An index equal to the largest element count must still be a valid place in the array, or the
// extra row would write past its end.
static_assert(kElementMarkArraySize > kElementMaxima[kSubjects], "room for the row after the last element");

std::uint8_t* ElementMarkArray() {
  static std::array<std::uint8_t, kElementMarkArraySize> marks{};
  return marks.data();
}

int MarkOrdinaryRooms() {
  return MarkEach(Rooms(), [](int r) { return r > 0 && GetRoomMaxClasses(r) == 0; });
}

int MarkMultipleRooms() {
  return MarkEach(Rooms(), [](int r) { return r > 0 && GetRoomMaxClasses(r) > 0; });
}

bool IsOrdinaryRoomOnePerEquivalence(int room) {
  const int next = NextEquivalentRoom(room);
  return room > 0 && GetRoomMaxClasses(room) == 0 && (next == 0 || next == room);
}

void MarkOrdinaryRoomsOnePerEquivalence() { MarkEach(Rooms(), IsOrdinaryRoomOnePerEquivalence); }

int MarkMultipleGroups() {
  return MarkEach(Groups(), [](int g) { return IsMultipleGroup(g) > 0; });
}

int MarkOrdinaryGroups() {
  return MarkEach(Groups(), [](int g) { return IsMultipleGroup(g) == 0; });
}

}  // namespace model
