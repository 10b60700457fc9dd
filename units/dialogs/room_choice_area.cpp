/*
 * Gathers the units that have the same class as the unit in the shared area and counts, for each
 * room, how many of them could use it. The unit, its entry and skipCellTest are read from the
 * area, so they must be set before BuildRoomChoiceForUnit. It clears the former results, lists the
 * chain, then the related units, and last marks the rooms for the unit itself.
 */
#include "units/dialogs/room_choice_area.h"

#include <algorithm>

#include "model/lists/unit_chain_members.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "services/program_preferences.h"
#include "units/links/class_formats.h"
#include "units/links/unit_element_choice.h"

namespace units {
namespace {

int CellOfUnit(int unit) { return model::CellOfPlacementWord(model::GetUnitPlacementWord(unit)); }
bool IsSplitUnit(int unit) { return model::GetUnitRelationKind(unit, 0) != 0; }

// Adds the unit's class to the listed units and its free rooms to the
// counts (the chain's too when asked); false when the unit has no such class.
bool ListUnit(RoomChoiceArea& a, int unit, int subject, int teacher, bool chain) {
  model::ConstWords entry = nullptr;
  const int room = model::FindUnitEntryRoom(unit, subject, teacher, a.entryIndex, &entry);
  if (room < 0) return false;
  a.listed.push_back({CellOfUnit(unit), unit, const_cast<model::Words>(entry)});
  const bool noRoom = model::IsInSelectedCodeList(room) != 0;
  if (noRoom) ++a.unitsWithoutRoom;
  // Under this option a unit that has a room is still listed but adds nothing to the counts.
  if (!noRoom && services::pref::AnyBit(kRoomChoiceOptions, kOptionOnlyNoRoom)) return true;
  MarkElementsAvailableForUnit(model::kRooms, unit, room, nullptr, a.skipCellTest);
  const std::uint8_t* marks = model::ElementMarkArray();
  const int rooms = std::min(model::ElementCountOfKind(model::kRooms), kRoomSlots);
  // Starts at 1, so element 0 is never counted as a free room.
  for (int r = 1; r < rooms; ++r) {
    if (marks[r] == 0) continue;
    ++a.freeCounts[static_cast<std::size_t>(r)];
    if (chain) ++a.chainFreeCounts[static_cast<std::size_t>(r)];
  }
  return true;
}

}  // namespace

RoomChoiceArea& RoomChoice() {
  static RoomChoiceArea area;
  return area;
}

int BuildRoomChoiceForUnit() {
  RoomChoiceArea& a = RoomChoice();
  a.freeCounts.fill(0);
  a.chainFreeCounts.fill(0);
  a.occupants.fill(0);
  a.listed.clear();
  a.formatText.clear();
  a.unitsWithoutRoom = 0;
  const int u = a.unit;
  if (!model::IsValidUnit(u) || a.entry == nullptr) return 0;
  const int subject = model::EntrySubject(a.entry);
  const int teacher = model::EntryTeacher(a.entry);
  // Must be set before ListUnit, which looks up each unit's class with it.
  a.entryIndex = model::IndexOfUnitEntry(u, subject, teacher, a.entry);
  for (int member : model::ChainMembers(u)) ListUnit(a, member, subject, teacher, true);
  a.chainUnits = static_cast<int>(a.listed.size());
  int previous = u;
  int chainCount = a.chainUnits;
  const bool split = IsSplitUnit(u);
  // The limit stops only this loop; the chain is listed whole before it.
  for (int k = 0; static_cast<int>(a.listed.size()) < kMostListedUnits; ++k) {
    const int v = model::EnumerateUnitRelations(u, k, 1);
    if (v < 1) break;
    // Split units are compared only with split ones, and unsplit with unsplit.
    if (IsSplitUnit(v) != split) continue;
    const bool sameChain = v == previous || model::AreUnitsInSameChain(v, previous) != 0;
    if (!ListUnit(a, v, subject, teacher, false)) continue;
    if (!sameChain) {
      // Closes the run of the chain just left: runs of 2, 3 and 1 units give one character for
      // each, in that order.
      a.formatText += FormatCharacter(chainCount);
      chainCount = 0;
    }
    ++chainCount;
    previous = v;
  }
  // The last run has no later chain to close it.
  a.formatText += FormatCharacter(chainCount);
  // The occupants at the unit's cell, and the rooms of its other classes.
  const int wholeRoomWord = model::WordAt(a.entry, 0);
  // Comes after the listing because each ListUnit call refills the same mark array, and the flags
  // below need the marks of this unit.
  MarkElementsAvailableForUnit(model::kRooms, u, wholeRoomWord, a.occupants.data(), a.skipCellTest);
  model::ForEachUnitEntry(u, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
    if (e.room != 0 && e.room < kRoomSlots && model::GetRoomMaxClasses(e.room) == 0 && e.room != wholeRoomWord) {
      a.occupants[static_cast<std::size_t>(e.room)] = static_cast<std::int16_t>(u);
    }
  });
  const std::uint8_t* marks = model::ElementMarkArray();
  const int rooms = std::min(model::ElementCountOfKind(model::kRooms), kElementFlagSlots);
  for (int r = 0; r < rooms; ++r) {
    std::uint8_t& flags = a.elementFlags[static_cast<std::size_t>(r)];
    // Changes only the free bit and keeps the other flags of the room.
    flags = static_cast<std::uint8_t>(marks[r] != 0 ? flags | kRoomFreeForUnit : flags & ~kRoomFreeForUnit);
  }
  return a.entryIndex;
}

}  // namespace units
