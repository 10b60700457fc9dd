/*
 * Counts, for each teacher, the different rooms used in the selected units or blocks, and for
 * units also the chosen rooms beyond the first in a cluster of linked units. CountTeacherRoomsOver
 * builds the model's occurrence index, goes through the teachers with it and frees it again. The
 * result keeps the source and the selection map, which CountTeacherRoomUses and
 * TeacherRoomUsesInOrder need later to count the uses of each room. ForEachTeacherRoom filters the
 * classes for all of these counts.
 */
#include "units/dialogs/teacher_rooms.h"

#include <algorithm>

#include "model/fields/occurrence_index.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"

namespace units {
namespace {

std::size_t TeacherAt(int index) { return static_cast<std::size_t>(index); }

int RoomTotal() { return model::ElementCountOfKind(model::kRooms); }

// Turns the selection into a byte per number with slot 0 unused. Numbers out of range and invalid
// units are left out, and a duplicate just sets its byte again.
std::vector<std::uint8_t> SelectionMap(int source) {
  const bool units = source == kTeacherRoomsOfUnits;
  const int count = units ? model::UnitCount() : model::BlockCount();
  std::vector<std::uint8_t> map(TeacherAt(count + 1), 0);
  const model::SelectionList& list = units ? model::UnitSelectionList() : model::BlockSelectionList();
  for (int i = 0; i < list.count && i < static_cast<int>(list.items.size()); ++i) {
    const int n = list.items[TeacherAt(i)];
    if (n < 1 || n > count) continue;
    if (units && model::IsUnitInvalid(n) != 0) continue;
    map[TeacherAt(n)] = 1;
  }
  return map;
}

// Calls visit(room, subject) for the classes of the teacher with a room in
// one unit or block.
template <typename Visit>
void ForEachTeacherRoom(int source, int number, int teacher, Visit visit) {
  model::ForEachEntry(model::EntriesOfUnitOrBlock(number, source), [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
    if (e.teacher == teacher && e.room > 0 && e.room < RoomTotal()) visit(e.room, e.subject);
    return true;
  });
}

struct TeacherCounting {
  TeacherRooms& t;
  int teacher;
  std::vector<std::uint8_t> used;  // rooms of this teacher
  // Counts a room once per teacher, however many classes use it. The teacher's count stops at
  // kMostRoomCount, while pairs goes on rising.
  void Use(int room) {
    if (used[TeacherAt(room)] != 0) return;
    used[TeacherAt(room)] = 1;
    ++t.pairs;
    t.roomCount[TeacherAt(teacher)] = std::min(t.roomCount[TeacherAt(teacher)] + 1, kMostRoomCount);
  }
};

// Units: pass after pass, one cluster of linked units at a time; the chosen
// rooms of a cluster beyond its first are the teacher's extra rooms.
void CountUnitsOfTeacher(TeacherCounting& c, std::span<const std::uint16_t> occurrences) {
  TeacherRooms& t = c.t;
  std::vector<std::uint8_t> visited(t.inSelection.size(), 0);
  for (bool visitedOne = true; visitedOne;) {
    visitedOne = false;
    // Starts at -1 so that the first chosen room only brings it to 0. If a cluster uses rooms 3, 5
    // and 9 and rooms 3 and 9 are chosen, it ends at 1.
    int extra = -1;
    int passCluster = -1;
    // New for each pass, unlike c.used: a room met in two clusters counts once for the teacher,
    // but is looked at afresh in each cluster for the extra rooms.
    std::vector<std::uint8_t> seen(TeacherAt(RoomTotal()), 0);
    for (const std::uint16_t unit : occurrences) {
      if (unit == 0) break;
      if (unit >= t.inSelection.size() || t.inSelection[unit] == 0 || visited[unit] != 0) continue;
      const int cluster = unit < t.clusters.size() ? t.clusters[unit] : 0;
      // The first unvisited unit fixes the cluster of the pass; units of other clusters stay
      // unvisited and so wait for a later pass. The loop ends after a pass that visits nothing.
      if (passCluster >= 0 && cluster != passCluster) continue;
      visited[unit] = 1;
      visitedOne = true;
      passCluster = cluster;
      ForEachTeacherRoom(kTeacherRoomsOfUnits, unit, c.teacher, [&](int room, int) {
        c.Use(room);
        if (t.chosenRooms[TeacherAt(room)] != 0 && seen[TeacherAt(room)] == 0) ++extra;
        seen[TeacherAt(room)] = 1;
      });
    }
    if (extra >= 1) {
      t.extraRooms[TeacherAt(c.teacher)] += extra;
      t.extraSum += extra;
    }
  }
}

void CountBlocksOfTeacher(TeacherCounting& c, std::span<const std::uint16_t> occurrences) {
  for (const std::uint16_t block : occurrences) {
    if (block == 0) break;
    if (block >= c.t.inSelection.size() || c.t.inSelection[block] == 0) continue;
    ForEachTeacherRoom(kTeacherRoomsOfBlocks, block, c.teacher, [&](int room, int) { c.Use(room); });
  }
}

}  // namespace

TeacherRooms CountTeacherRooms(int source, std::vector<std::uint8_t> chosenRooms) {
  return CountTeacherRoomsOver(source, SelectionMap(source), std::move(chosenRooms));
}

TeacherRooms CountTeacherRoomsOver(int source, std::vector<std::uint8_t> inSelection, std::vector<std::uint8_t> chosenRooms) {
  TeacherRooms t;
  t.source = source;
  const int count = source == kTeacherRoomsOfUnits ? model::UnitCount() : model::BlockCount();
  // Pads a short map with zeros and cuts a long one, so numbers without an entry count as not
  // selected.
  inSelection.resize(TeacherAt(count + 1), 0);
  t.inSelection = std::move(inSelection);
  if (source == kTeacherRoomsOfUnits) t.clusters = model::ComputeUnitClusters();
  chosenRooms.resize(TeacherAt(RoomTotal()), 0);
  t.chosenRooms = std::move(chosenRooms);
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  t.roomCount.assign(TeacherAt(teachers), 0);
  t.extraRooms.assign(TeacherAt(teachers), 0);
  // On failure the result goes back with roomCount and extraRooms all zero. OccurrencesOf depends
  // on this index, so it is freed only after the last teacher.
  if (model::BuildElementOccurrenceIndex(model::kTeachers, source) < 0) return t;
  for (int teacher = 0; teacher < teachers; ++teacher) {
    TeacherCounting counting{t, teacher, std::vector<std::uint8_t>(TeacherAt(RoomTotal()), 0)};
    if (source == kTeacherRoomsOfUnits) {
      CountUnitsOfTeacher(counting, model::OccurrencesOf(teacher));
    } else {
      CountBlocksOfTeacher(counting, model::OccurrencesOf(teacher));
    }
    t.largest = std::max(t.largest, t.roomCount[TeacherAt(teacher)]);
  }
  model::FreeElementOccurrenceIndex();
  return t;
}

std::vector<int> CountTeacherRoomUses(const TeacherRooms& t, int teacher) {
  std::vector<int> uses(TeacherAt(RoomTotal()), 0);
  const int count = static_cast<int>(t.inSelection.size());
  // Walks the stored map and not the occurrence index, which is already freed when a result is
  // returned.
  for (int n = 1; n < count; ++n) {
    if (t.inSelection[TeacherAt(n)] == 0) continue;
    ForEachTeacherRoom(t.source, n, teacher, [&](int room, int subject) {
      // A class of a unit counts 1, a class of a block the sum of its subject's format.
      const int add = t.source == kTeacherRoomsOfUnits ? 1 : model::SumSubjectFormat(subject);
      uses[TeacherAt(room)] = std::min(uses[TeacherAt(room)] + add, kMostRoomCount);
    });
  }
  return uses;
}

std::vector<RoomUse> TeacherRoomUsesInOrder(const TeacherRooms& t, int teacher) {
  const std::vector<int> uses = CountTeacherRoomUses(t, teacher);
  std::vector<RoomUse> inOrder;
  // Going by order position gives the rooms in display order; rooms the teacher does not use are
  // left out.
  for (int position = 0; position < RoomTotal(); ++position) {
    const int room = model::ElementAtOrderPosition(model::kRooms, position);
    if (room >= 0 && room < RoomTotal() && uses[TeacherAt(room)] > 0) inOrder.push_back({room, uses[TeacherAt(room)]});
  }
  return inOrder;
}

}  // namespace units
