#include "runs/run_frame.h"

#include "generator/generator.h"
#include "model/model.h"

namespace runs {
namespace {

constexpr int kKeptHeaderBits = 0xF800;

bool IsSnapshotNumber(int k) { return k >= 0 && k < model::Working().snapshotCount; }

}  // namespace

int EncodePlacementWord(int cell) {
  if (cell == model::kNoCell) return model::kNoCell;
  const int periods = model::PeriodsPerDay();
  return cell / periods * 256 + cell % periods;
}

void FinishRunWritePlacements(const std::uint8_t* cells, int k) {
  if (IsSnapshotNumber(k)) generator::RestoreTimetableSnapshot(k);
  const int units = model::UnitCount();
  for (int unit = 1; unit <= units; ++unit) {
    const model::Words header = model::UnitEntryListAt(unit);
    const int word = model::WordAt(header, 0);
    if ((word & model::kUnitInvalidBit) != 0) continue;
    model::SetWordAt(header, 0, (word & kKeptHeaderBits) | EncodePlacementWord(cells[unit]));
  }
}

}  // namespace runs
