/*
 * Works out which rooms stand empty during a meeting and edits the meeting's own rooms. A pass
 * over the units writes bits into the shared element mark array, and the list of free rooms is
 * then read from those bits, so the marking must come first and nothing else may write the array
 * in between. Giving or taking back a room changes the meeting's entries in place and leaves the
 * marks as they are.
 */
#include "units/dialogs/meeting_free_rooms.h"

#include <algorithm>
#include <cstring>

#include "model/lists/meeting_entries.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"

namespace units {
namespace {

constexpr std::uint8_t kMeetingTeacher = 0x08;
constexpr std::uint8_t kUsedByMeetingTeacher = 0x01;
constexpr std::uint8_t kUsedByOtherTeacher = 0x02;
// A teacher and a room of the same number share one byte, so room tests mask with these bits:
// teacher 5 attending and room 5 used by an attending teacher give 0x09, and 0x09 & 0x03 is 0x01,
// free.
constexpr std::uint8_t kRoomUseBits = kUsedByMeetingTeacher | kUsedByOtherTeacher;

int RoomCount() { return model::ElementCountOfKind(model::kRooms); }

bool IsValidUnitNotInvalid(int unit) { return model::IsValidUnit(unit) && model::IsUnitInvalid(unit) == 0; }

// An ordinary room marks its ring of equivalent rooms and hands on the
// multiple room it is associated with; a room alone in no ring hands on
// none, as the ring walk ends at 0 there.
int MarkOrdinaryRoom(std::uint8_t* marks, int room, std::uint8_t mark) {
  marks[room] |= mark;
  int walked = model::NextEquivalentRoom(room);
  for (int step = 0; walked != 0 && walked != room && step < RoomCount(); ++step) {
    marks[walked] |= mark;
    walked = model::NextEquivalentRoom(walked);
  }
  return walked == 0 ? 0 : model::GetAssociatedMultipleRoom(room);
}

// The rooms associated with the multiple room and with each smaller room of
// its chain; the multiple rooms themselves stay unmarked.
void MarkMultipleRoomChain(std::uint8_t* marks, int multiple, std::uint8_t mark) {
  const int rooms = RoomCount();
  // The step limit ends the walk even if the chain leads back into itself.
  for (int inHand = multiple, step = 0; inHand > 0 && step < rooms; inHand = model::FindSmallerRoom(inHand), ++step) {
    for (int r = 1; r < rooms; ++r) {
      if (model::GetAssociatedMultipleRoom(r) == inHand) marks[r] |= mark;
    }
  }
}

void MarkRoomUse(std::uint8_t* marks, int room, std::uint8_t mark) {
  const int inHand = model::GetRoomMaxClasses(room) == 0 ? MarkOrdinaryRoom(marks, room, mark) : room;
  if (inHand > 0 && inHand < RoomCount() && model::GetRoomMaxClasses(inHand) != 0) MarkMultipleRoomChain(marks, inHand, mark);
}

}  // namespace

int MarkFreeRoomsForMeeting(int meeting) {
  std::uint8_t* marks = model::ElementMarkArray();
  std::memset(marks, 0, model::kElementMarkArraySize);
  const int rooms = RoomCount();
  model::ForEachUnitEntry(meeting, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
    if (e.teacher != 0) marks[e.teacher] |= kMeetingTeacher;
  });
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    // The meeting's own entries are no use of a room here, so giving it a room leaves its list of
    // free rooms unchanged and the room can be taken back from the same list.
    if (unit == meeting || !IsValidUnitNotInvalid(unit)) continue;
    // The mark is settled over all entries before a room is marked: with teachers 3 and 7, of whom
    // only 7 attends, the unit's rooms all get 0x01.
    std::uint8_t mark = kUsedByOtherTeacher;
    model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
      if (e.teacher != 0 && (marks[e.teacher] & kMeetingTeacher) != 0) mark = kUsedByMeetingTeacher;
    });
    model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
      if (e.room > 0 && e.room < rooms) MarkRoomUse(marks, e.room, mark);
    });
  }
  int free = 0;
  // Exactly 0x01 counts: a room without classes has 0, and one also used by a unit with no
  // attending teacher has 0x03.
  for (int r = 1; r < rooms; ++r) free += (marks[r] & kRoomUseBits) == kUsedByMeetingTeacher ? 1 : 0;
  return free;
}

std::vector<int> MarkedFreeRooms() {
  const std::uint8_t* marks = model::ElementMarkArray();
  std::vector<int> rooms;
  for (int position = 1; position < RoomCount(); ++position) {
    const int room = model::ElementAtOrderPosition(model::kRooms, position);
    if (room > 0 && room < RoomCount() && (marks[room] & kRoomUseBits) == kUsedByMeetingTeacher) rooms.push_back(room);
  }
  return rooms;
}

std::vector<int> MeetingUnits() {
  std::vector<int> meetings;
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (IsValidUnitNotInvalid(unit) && model::CountMeetingEntries(unit, model::kCountMeetings) != 0) meetings.push_back(unit);
  }
  return meetings;
}

// With entries in rooms 5, 5 and 0, toggling room 5 gives 0, 0, 0; toggling it again gives 5, 0,
// 0, as only the first entry without a room is filled.
bool ToggleMeetingRoom(int meeting, int room) {
  if (!model::IsValidUnit(meeting) || room <= 0) return false;
  std::vector<model::Words> holding;
  model::Words withoutRoom = nullptr;
  model::ForEachUnitEntry(meeting, [&](model::ConstWords at, const model::UnpackedUnitEntry& e) {
    const auto entry = const_cast<model::Words>(at);
    if (e.room == room) holding.push_back(entry);
    if (e.room == 0 && withoutRoom == nullptr) withoutRoom = entry;
  });
  // The room is the low byte of the entry's first word and the mask keeps the other bits: 0x1205
  // set to room 0 becomes 0x1200.
  const auto setRoom = [](model::Words entry, int r) { model::SetWordAt(entry, 0, (model::WordAt(entry, 0) & ~0xFF) | r); };
  if (!holding.empty()) {
    for (model::Words entry : holding) setRoom(entry, 0);
  } else if (withoutRoom != nullptr) {
    setRoom(withoutRoom, room);
  } else {
    return false;
  }
  model::MarkUnitChanged(meeting);
  return true;
}

}  // namespace units
