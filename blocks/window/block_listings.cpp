// The listings of the blocks window's units and classes: "Listados de
// bloques...", the ruled listing by element, works on the units that every
// block would generate, numbered by their blocks (the real units are set
// aside meanwhile, moved and not copied, and come back untouched; the units
// of incompatible blocks are incompatible); "Profesores con varias clases en
// un grupo..." lists the teachers who teach a group in several blocks, and
// the two lists of teachers by subjects given to one group.
#include <algorithm>
#include <vector>

#include "blocks/block_list.h"
#include "blocks/teacher_lists.h"
#include "blocks/window/blocks_window.h"
#include "model/lists/block_incompatibles.h"
#include "model/lists/unit_generation.h"
#include "model/lists/units_aside.h"
#include "model/model.h"
#include "print/units_listing.h"
#include "units/units.h"

namespace blocks {

namespace {

// Every block's units, in block order, each linked incompatible with the
// earlier units of the blocks its block is incompatible with. False at the
// first failure (after its message).
bool GenerateUnitsOfAllBlocks() {
  for (int block = 1; block <= model::BlockCount(); ++block) {
    if (model::GenerateBlockUnits(block) != model::kGenerationDone) return false;
  }
  if (model::RebuildUnitIndex() == nullptr) return false;
  for (int j = 1; j <= model::UnitCount(); ++j) {
    const std::vector<int> incompatible = model::IncompatibleBlocksOf(model::GeneratingBlockOf(j));
    for (int k = 1; k < j && !incompatible.empty(); ++k) {
      const bool linked = std::find(incompatible.begin(), incompatible.end(), model::GeneratingBlockOf(k)) != incompatible.end();
      if (linked && units::LinkUnitPair(k, j, units::kIncompatibleLink) < 0) return false;
    }
  }
  return true;
}

}  // namespace

void BlocksListingCommand(int) {
  if (model::BuildBlockOffsets() == nullptr) return;
  const model::UnitsSetAside aside;
  if (aside.Ready() && GenerateUnitsOfAllBlocks()) units::AskListPrintOptions(BlocksWindow().window, print::kListingOfBlocks);
}

void TeacherGroupRepeatsCommand(int) {
  if (BlockSelectionList().count > 0) units::ListTeacherGroupRepeatsInBlocks(BlocksWindow().window);
}

void TeachersWithoutRepeatCommand(int) { ListTeachersWithoutRepeat(BlocksWindow().window); }

void TeachersWithRepeatCommand(int) { ListTeachersWithRepeat(BlocksWindow().window); }

}  // namespace blocks
