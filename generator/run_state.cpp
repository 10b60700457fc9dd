#include "generator/run_state.h"

#include "model/model.h"

namespace generator {
namespace {

// Initialised before the program starts, so that the engine's many reads of
// the run's state test no guard of a first use.
constinit RunState sharedRunState;

}  // namespace

RunState& Run() { return sharedRunState; }

int EvaluationLevel(int unit) {
  const RunState& run = Run();
  return run.placingLevel == 2 && unit != run.currentUnit ? 1 : run.placingLevel;
}

bool IsChainUnplacedAtStepStart(int unit) {
  const std::vector<std::uint8_t>& cells = Run().changeStep.startCells;
  int member = unit;
  for (int step = 0; step < model::kMaxChainUnits; ++step) {
    if (member < 0 || static_cast<std::size_t>(member) >= cells.size() || cells[member] != kUnplacedAtStepStart) {
      return false;
    }
    member = model::NextUnitInChainUnchecked(member);
    if (member == unit) break;
  }
  return true;
}

}  // namespace generator
