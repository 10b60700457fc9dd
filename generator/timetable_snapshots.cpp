#include "generator/timetable_snapshots.h"

#include <algorithm>

#include "generator/chain_walk.h"
#include "generator/engine_tables.h"
#include "generator/place_unit.h"
#include "generator/remove_unit.h"
#include "generator/run_state.h"
#include "model/model.h"
#include "model/working/generation_prep.h"

namespace generator {
namespace {

constexpr int kStepSnapshot = 3;

// The unit of the chain whose saved cell is the smallest (the unit itself
// unless a later one is strictly smaller): PlaceUnit enters the chain there.
int ChainEntry(int unit, const std::uint8_t* saved) {
  int entry = unit;
  ForEachChainUnit(unit, [&](int member) {
    if (saved[member] < saved[entry]) entry = member;
  });
  return entry;
}

}  // namespace

void SaveTimetableSnapshot(int k) {
  const model::ByteTable& cells = Base().unitCellTable;
  std::uint8_t* snapshot = model::GetTimetableSnapshot(k);
  if (snapshot != nullptr) std::copy(cells.begin(), cells.end(), snapshot);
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
  for (int u = 1; u <= units; ++u) {
    if (UnitCell(u) == saved[u] || UnitCell(u) != model::kNoCell || saved[u] == model::kNoCell) continue;
    const int entry = ChainEntry(u, saved);
    if (saved[entry] == model::kNoCell || UnitCell(entry) != model::kNoCell) continue;
    PlaceUnit(entry, saved[entry]);
    if (k < kStepSnapshot || Run().selectedClassCells == 0) model::UpdateChainRunFlags(entry, false);
  }
  editor = wasEditor;
}

}  // namespace generator
