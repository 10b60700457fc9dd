#include "generator/engine_services.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "generator/evaluation.h"
#include "generator/possible_cells.h"
#include "model/working/generation_prep.h"
#include "model/model.h"
#include "model/lists/unit_queries_walk.h"

namespace generator {
namespace {

// What the planning removals took out of the working timetable, so that a
// restore puts back exactly that (the counters are not touched by either).
struct Removal {
  int kind;
  std::size_t index;
  std::int16_t value;
};

struct EngineState {
  std::vector<Removal> removedCells;
  std::vector<std::pair<int, int>> removedUnits;  // unit, cell
};

EngineState& State() {
  static EngineState state;
  return state;
}

}  // namespace

void RemoveUnit(int unit) {
  model::WorkingTimetable& w = model::Working();
  const int leader = model::FindChainLeaderInWorkingTimetable(unit);
  for (int m = leader; m != 0; m = model::NextChainMember(leader, m)) {
    if (m >= static_cast<int>(w.base.unitCellTable.size())) continue;
    const int cell = w.base.unitCellTable[m];
    if (cell == model::kNoCell) continue;
    for (int kind = model::kGroups; kind <= model::kTeachers; ++kind) {
      model::WordTable& matrix = w.base.matrix[kind];
      for (std::size_t i = static_cast<std::size_t>(cell); i < matrix.size(); i += w.cellsPerWeek) {
        if (matrix[i] != m) continue;
        State().removedCells.push_back({kind, i, matrix[i]});
        matrix[i] = 0;
      }
    }
    State().removedUnits.emplace_back(m, cell);
    w.base.unitCellTable[m] = model::kNoCell;
  }
}

void SaveTimetableSnapshot(int k) {
  State() = EngineState{};
  model::WorkingTimetable& w = model::Working();
  const std::size_t size = w.base.unitCellTable.size();
  if (static_cast<std::size_t>(k + 1) * size > w.placement.timetableSnapshots.size()) return;
  std::copy(w.base.unitCellTable.begin(), w.base.unitCellTable.end(), w.placement.timetableSnapshots.begin() + k * size);
}

void RestoreTimetableSnapshot(int) {
  model::WorkingTimetable& w = model::Working();
  EngineState& state = State();
  for (const Removal& r : state.removedCells) {
    if (r.index < w.base.matrix[r.kind].size()) w.base.matrix[r.kind][r.index] = r.value;
  }
  for (const auto& [unit, cell] : state.removedUnits) {
    if (static_cast<std::size_t>(unit) < w.base.unitCellTable.size()) w.base.unitCellTable[unit] = static_cast<std::uint8_t>(cell);
  }
  state = EngineState{};
}

void RegisterEngineServices() {
  model::EngineServices& e = model::Engine();
  e.removeUnit = RemoveUnit;
  e.evaluatePossibleSlots = [](int unit, std::uint8_t* codes) {
    EvaluatePossibleSlots(unit, codes, model::kNoCell, 0, model::Working().cellsPerWeek, kLevelAllCells, 0, nullptr);
  };
  e.saveTimetableSnapshot = SaveTimetableSnapshot;
  e.restoreTimetableSnapshot = RestoreTimetableSnapshot;
}

}  // namespace generator
