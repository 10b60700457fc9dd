/*
 * Keeps the search conditions as a fixed block of bytes inside the model's header and answers
 * which rooms and groups the search concerns. Reading and writing both bring values into range, so
 * neither a stored nor a passed value can exceed the limits. The two tests work on a
 * NoRoomConditions passed in and do not read the header again.
 */
#include "units/no_room_conditions.h"

#include <algorithm>

#include "model/model.h"
#include "model/relations/multiple_groups.h"

namespace units {
namespace {

constexpr int kOptionsAt = 0;
constexpr int kMinimumAt = 1;
constexpr int kGroupCountAt = 2;
constexpr int kRoomCountAt = 3;
constexpr int kGroupsAt = 4;
// The groups take bytes 4 to 11 and the rooms bytes 12 to 27, which makes the 28 bytes asserted
// below.
constexpr int kRoomsAt = kGroupsAt + kMaxSearchGroups;
constexpr int kConditionBytes = kRoomsAt + kMaxWithoutRoomRooms;
static_assert(kConditionBytes == 28);

std::uint8_t* ConditionBytes() { return model::Model().header.data() + model::kNoRoomSearchOffset; }

// Numbers left out leave no gap, so the result can be shorter than the stored count.
std::vector<int> ReadElements(const std::uint8_t* at, int stored, int maximum, int kind) {
  std::vector<int> elements;
  for (int i = 0; i < std::min(stored, maximum); ++i) {
    if (at[i] < model::ElementCountOfKind(kind)) elements.push_back(at[i]);
  }
  return elements;
}

// The whole area is zeroed first, so a shorter list leaves nothing of a longer one behind.
// Elements beyond the maximum are dropped, and one byte holds each number.
void WriteElements(std::uint8_t* at, const std::vector<int>& elements, int maximum) {
  std::fill(at, at + maximum, 0);
  for (int i = 0; i < std::min<int>(static_cast<int>(elements.size()), maximum); ++i) {
    at[i] = static_cast<std::uint8_t>(elements[static_cast<std::size_t>(i)]);
  }
}

}  // namespace

NoRoomConditions ReadNoRoomConditions() {
  const std::uint8_t* b = ConditionBytes();
  NoRoomConditions c;
  c.options = b[kOptionsAt] & (kConsiderPreviousTeacherRoom | kSwapSearchKeys);
  c.minimumHours = std::min<int>(b[kMinimumAt], kMaxMinimumHours);
  c.groups = ReadElements(b + kGroupsAt, b[kGroupCountAt], kMaxSearchGroups, model::kGroups);
  c.rooms = ReadElements(b + kRoomsAt, b[kRoomCountAt], kMaxWithoutRoomRooms, model::kRooms);
  return c;
}

void WriteNoRoomConditions(const NoRoomConditions& c) {
  std::uint8_t* b = ConditionBytes();
  b[kOptionsAt] = static_cast<std::uint8_t>(c.options & (kConsiderPreviousTeacherRoom | kSwapSearchKeys));
  b[kMinimumAt] = static_cast<std::uint8_t>(std::clamp(c.minimumHours, 0, kMaxMinimumHours));
  b[kGroupCountAt] = static_cast<std::uint8_t>(std::min<int>(static_cast<int>(c.groups.size()), kMaxSearchGroups));
  b[kRoomCountAt] = static_cast<std::uint8_t>(std::min<int>(static_cast<int>(c.rooms.size()), kMaxWithoutRoomRooms));
  WriteElements(b + kGroupsAt, c.groups, kMaxSearchGroups);
  WriteElements(b + kRoomsAt, c.rooms, kMaxWithoutRoomRooms);
}

// A chosen list replaces the default rule instead of adding to it: with only room 5 chosen, room 0
// no longer counts.
bool CountsAsWithoutRoom(int room, const NoRoomConditions& c) {
  if (!c.rooms.empty()) return std::find(c.rooms.begin(), c.rooms.end(), room) != c.rooms.end();
  return room == 0 || model::GetRoomMaxClasses(room) != 0 || model::IsFictitiousElement(model::kRooms, room) != 0;
}

bool IsSearchedGroup(int group, const NoRoomConditions& c) {
  if (!c.groups.empty()) return std::find(c.groups.begin(), c.groups.end(), group) != c.groups.end();
  // The range is tested before the group number is passed on to the model.
  return group >= 0 && group < model::ElementCountOfKind(model::kGroups) && model::IsMultipleGroup(group) == 0;
}

}  // namespace units
