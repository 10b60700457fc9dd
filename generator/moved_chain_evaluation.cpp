/*
 * Tests whether a placed chain could stand somewhere in a range of cells by really taking it out
 * of the timetable, evaluating it and putting it back. The evaluation runs on a local code buffer
 * and on displacement tables swapped in for its duration, so the caller's tables come through
 * untouched.
 */
#include "generator/moved_chain_evaluation.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "generator/engine_tables.h"
#include "generator/place_unit.h"
#include "generator/possible_cells.h"
#include "generator/remove_unit.h"
#include "model/model.h"

namespace generator {
namespace {

constexpr int kLevel = 3;
constexpr int kOptions = kOptionKeepStepUnplaced | kOptionChangeStep;

// The displacement lists and weights of one evaluation, swapped with the
// working timetable's for as long as it lives.
class OwnDisplacements {
 public:
  // Zero-filled tables of the same sizes go into the working timetable, and the destructor's
  // second swap brings the caller's back.
  OwnDisplacements()
      : list_(Placement().cellDisplacementList.size(), 0), weight_(Placement().cellDisplacementWeight.size(), 0) {
    Swap();
  }
  ~OwnDisplacements() { Swap(); }
  OwnDisplacements(const OwnDisplacements&) = delete;
  OwnDisplacements& operator=(const OwnDisplacements&) = delete;

 private:
  void Swap() {
    std::swap(list_, Placement().cellDisplacementList);
    std::swap(weight_, Placement().cellDisplacementWeight);
  }
  std::vector<std::uint16_t> list_;
  std::vector<std::int32_t> weight_;
};

}  // namespace

bool MovedChainFindsCell(int unit, int firstCell, int cellCount) {
  int lowest = model::LeadingUnitOfChain(unit);
  const int cell = RemoveUnit(lowest);
  // A cell outside the week leaves nothing to evaluate or place back.
  if (cell >= model::Working().cellsPerWeek) return false;
  int found = kNoResult;
  {
    // The inner block ends this object's life before PlaceUnit runs, so the chain returns with the
    // caller's tables in place.
    OwnDisplacements own;
    std::vector<std::uint8_t> codes(static_cast<std::size_t>(model::Working().cellsPerWeek), 0);
    found = EvaluatePossibleSlots(lowest, codes.data(), model::kNoCell, firstCell, cellCount, kLevel, kOptions, nullptr);
  }
  PlaceUnit(lowest, cell);
  return found != kNoResult;
}

}  // namespace generator
