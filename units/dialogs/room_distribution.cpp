/*
 * Tells who uses a room at one cell of the week and which classes there still lack one. Each query
 * walks every unit and keeps the valid ones placed at the cell. RoomUseAtCell leaves the groups it
 * met in the shared element marks, and MarkedGroupsInOrder reads them from there, so it must
 * follow before anything else writes the marks.
 */
#include "units/dialogs/room_distribution.h"

#include <cstring>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/relations/multiple_groups.h"

namespace units {
namespace {

int UseRooms() { return model::ElementCountOfKind(model::kRooms); }

// The cell holds the day in its high byte and the period in the low one, so 0x0203 is day 2,
// period 3. It is not the running cell number of the week.
bool PlacedAtCell(int unit, int cell) {
  const int header = model::WordAt(model::UnitEntryListAt(unit), 0);
  return (header & model::kUnitInvalidBit) == 0 && model::IsPlacedHeader(header) &&
         model::PlacementOfHeader(header) == model::MakePlacement(cell >> 8, cell & 0xFF);
}

// The entry's room stands for the room: it is the room or its associated
// multiple room, or the room's chain of larger rooms reaches either.
bool EntryUsesRoom(int entryRoom, int room) {
  if (entryRoom <= 0 || entryRoom >= UseRooms()) return false;
  const int associated = model::GetAssociatedMultipleRoom(entryRoom);
  if (entryRoom == room || associated == room) return true;
  // The step count ends the walk even if the larger rooms form a ring.
  for (int larger = model::GetLargerRoom(room), step = 0; larger > 0 && step < UseRooms(); larger = model::GetLargerRoom(larger), ++step) {
    if (larger == entryRoom || larger == associated) return true;
  }
  return false;
}

bool UseIsRealGroup(int group) {
  return group >= 0 && group < model::ElementCountOfKind(model::kGroups) && model::IsMultipleGroup(group) == 0 &&
         model::IsFictitiousElement(model::kGroups, group) == 0;
}

}  // namespace

int RoomUseAtCell(int room, int cell) {
  std::uint8_t* marks = model::ElementMarkArray();
  std::memset(marks, 0, model::kElementMarkArraySize);
  const bool multiple = model::GetRoomMaxClasses(room) != 0;
  int entries = 0;
  int use = kRoomFree;
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (!PlacedAtCell(unit, cell)) continue;
    model::ForEachEntryRun(model::EntriesOfUnitOrBlock(unit, 6), [&](const std::vector<model::UnpackedUnitEntry>& run,
                                                                     const std::vector<int>& groups) {
      int using_ = 0;
      for (const model::UnpackedUnitEntry& e : run) using_ += EntryUsesRoom(e.room, room) ? 1 : 0;
      if (using_ == 0) return;
      entries += using_;
      int first = -1;
      for (int g : groups) {
        if (UseIsRealGroup(g)) {
          marks[g] = 1;
          // The first real group is kept, and another kind of group only holds the place until one
          // appears. If 40 is a multiple group, the list 40, 7, 9 gives 7.
          if (first < 0 || !UseIsRealGroup(first)) first = g;
        } else if (first < 0) {
          first = g;
        }
      }
      // The first run that uses the room decides the result, but later runs have already added
      // their marks and entries above.
      if (use != kRoomFree) return;
      // Without groups the subject is returned instead, with 1 added so that subject 0 does not
      // come out as 0.
      use = first >= 0 ? first : (run.front().subject + 1) * kSubjectUse;
    });
  }
  return multiple ? entries : use;
}

std::vector<EntryAtCell> EntriesWithoutRoomAtCell(int cell) {
  std::vector<EntryAtCell> found;
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (!PlacedAtCell(unit, cell)) continue;
    int index = 0;
    model::ForEachUnitEntry(unit, [&](model::ConstWords words, const model::UnpackedUnitEntry& e) {
      if (e.room == 0 && model::IsEntryPlaceable(words) != 0) found.push_back({unit, index});
      // Counts every entry from 0, also those not reported, so the index is the place in the unit.
      ++index;
    });
  }
  return found;
}

std::vector<int> MarkedGroupsInOrder() {
  const std::uint8_t* marks = model::ElementMarkArray();
  std::vector<int> groups;
  const int count = model::ElementCountOfKind(model::kGroups);
  for (int position = 0; position < count; ++position) {
    const int g = model::ElementAtOrderPosition(model::kGroups, position);
    if (g >= 0 && g < count && marks[g] != 0) groups.push_back(g);
  }
  return groups;
}

}  // namespace units
