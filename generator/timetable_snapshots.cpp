#include "generator/timetable_snapshots.h"

#include <algorithm>

#include "generator/chain_walk.h"
#include "generator/engine_tables.h"
#include "generator/place_unit.h"
#include "generator/remove_unit.h"
#include "generator/run_state.h"
#include "generator/saved_entry_lists.h"
#include "model/model.h"
#include "model/working/generation_prep.h"

namespace generator {
namespace {

// The unit of the chain whose saved cell is the smallest (the unit itself
// unless a later one is strictly smaller): PlaceUnit enters the chain there.
int ChainEntry(int unit, const std::uint8_t* saved) {
  int entry = unit;
  ForEachChainUnit(unit, [&](int member) {
    if (saved[member] < saved[entry]) entry = member;
  });
  return entry;
}

// The room list of snapshot k: one byte per entry whose room a ring of
// equivalent rooms lets the placing change; null when there are none.
std::uint8_t* SnapshotRooms(int k) {
  const std::size_t count = static_cast<std::size_t>(model::EquivalentRoomCount());
  model::ByteTable& rooms = Placement().roomSnapshots;
  const std::size_t at = static_cast<std::size_t>(std::max(k, 0)) * count;
  return count == 0 || at + count > rooms.size() ? nullptr : rooms.data() + at;
}

// Takes out the units whose ring room changed since the save and gives
// their entries the saved room; the placement pass puts them back.
void RestoreRooms(int k) {
  const std::uint8_t* saved = SnapshotRooms(k);
  if (saved == nullptr) return;
  const std::size_t count = static_cast<std::size_t>(model::EquivalentRoomCount());
  std::size_t i = 0;
  model::ForEachEquivalentRoomEntry([&](int unit, std::uint8_t* entry) {
    if (i >= count) return;
    const int room = saved[i++];
    if (model::EntryRoom(entry) == room) return;
    int u = unit;
    if (UnitCell(unit) != model::kNoCell) RemoveUnit(u);
    // The high byte of the word keeps the entry's own flags.
    model::SetWordAt(entry, 0, (model::WordAt(entry, 0) & 0xFF00) | room);
  });
}

}  // namespace

void SaveTimetableSnapshot(int k) {
  const model::ByteTable& cells = Base().unitCellTable;
  std::uint8_t* snapshot = model::GetTimetableSnapshot(k);
  if (snapshot != nullptr) std::copy(cells.begin(), cells.end(), snapshot);
  // Built for the editor, the entries themselves are kept, rooms and all.
  if (KeepsEntryLists()) {
    SaveEntryLists();
    return;
  }
  std::uint8_t* rooms = SnapshotRooms(k);
  if (rooms == nullptr) return;
  const std::size_t count = static_cast<std::size_t>(model::EquivalentRoomCount());
  std::size_t i = 0;
  model::ForEachEquivalentRoomEntry([&](int, std::uint8_t* entry) {
    if (i < count) rooms[i++] = static_cast<std::uint8_t>(model::EntryRoom(entry));
  });
}

void CopyTimetableSnapshot(int from, int to) {
  const std::uint8_t* source = model::GetTimetableSnapshot(from);
  std::uint8_t* target = model::GetTimetableSnapshot(to);
  if (source == nullptr || target == nullptr || source == target) return;
  std::copy_n(source, static_cast<std::size_t>(model::Working().units + 1), target);
  const std::uint8_t* sourceRooms = SnapshotRooms(from);
  std::uint8_t* targetRooms = SnapshotRooms(to);
  if (sourceRooms != nullptr && targetRooms != nullptr) {
    std::copy_n(sourceRooms, static_cast<std::size_t>(model::EquivalentRoomCount()), targetRooms);
  }
}

void RestoreTimetableSnapshot(int k) {
  const std::uint8_t* saved = model::GetTimetableSnapshot(k);
  if (saved == nullptr) return;
  bool& editor = model::CurrentRunOptions().editorFlag;
  const bool wasEditor = editor;
  editor = false;
  const int units = model::Working().units;
  for (int u = 1; u <= units; ++u) {
    int unit = u;
    if (UnitCell(u) != saved[u] && UnitCell(u) != model::kNoCell) RemoveUnit(unit);
  }
  const bool entryLists = KeepsEntryLists();
  if (!entryLists) RestoreRooms(k);
  for (int u = 1; u <= units; ++u) {
    if (UnitCell(u) == saved[u] || UnitCell(u) != model::kNoCell || saved[u] == model::kNoCell) continue;
    const int entry = ChainEntry(u, saved);
    if (saved[entry] == model::kNoCell || UnitCell(entry) != model::kNoCell) continue;
    PlaceUnit(entry, saved[entry]);
    if (k < kStepSnapshot || Run().selectedClassCells == 0) model::UpdateChainRunFlags(entry, false);
  }
  if (entryLists) {
    RestoreEntryLists();
    RebuildRoomRows();
  }
  editor = wasEditor;
}

}  // namespace generator
