#include "runs/impossible_units.h"

#include "generator/generator.h"
#include "model/model.h"
#include "runs/run_shorthands.h"

namespace runs {

bool ChainHasPossibleCell(int unit, std::vector<std::uint8_t>& codes) {
  const int cells = model::Working().cellsPerWeek;
  int member = unit;
  for (int step = 0; step < model::kMaxChainUnits; ++step) {
    const int leader = model::LeadingUnitOfChain(member);
    generator::Run().currentUnit = leader;
    if (generator::EvaluatePossibleSlots(leader, codes.data(), model::kNoCell, 0, cells, generator::kLevelAllCells, 0,
                                         nullptr) != generator::kNoResult) {
      return true;
    }
    member = model::NextUnitInChainUnchecked(member);
    if (member == unit || !model::IsValidUnit(member)) break;
  }
  return false;
}

int FirstUnitImpossibleAlone(int snapshot) {
  generator::RunState& run = Run();
  const int currentUnit = run.currentUnit;
  const int placingLevel = run.placingLevel;
  const int gapMode = run.gapMode;
  generator::SaveTimetableSnapshot(snapshot);
  for (int u = 1; u <= Units(); ++u) {
    int out = u;
    if (!model::IsUnitInvalid(u) && IsPlaced(u) && !IsFixed(u)) generator::RemoveUnit(out);
  }
  // The last attempt's level, and no teachers' gap limits: the conditions
  // that weigh only on the other attempts, and the gap limits a run raises
  // when it needs to, do not make a unit impossible.
  run.placingLevel = kFinalAttempt;
  run.gapMode = 0;
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(Cells()));
  const std::uint8_t* before = model::GetTimetableSnapshot(snapshot);
  int impossible = 0;
  for (int position = run.firstPending; position <= LastPosition() && impossible == 0; ++position) {
    const int u = UnitAt(position);
    if (u > 0 && u <= Units() && !model::IsUnitInvalid(u) && before[u] == model::kNoCell &&
        !ChainHasPossibleCell(u, codes)) {
      impossible = u;
    }
  }
  run.placingLevel = placingLevel;
  run.gapMode = gapMode;
  run.currentUnit = currentUnit;
  generator::RestoreTimetableSnapshot(snapshot);
  return impossible;
}

}  // namespace runs
