// The listings of the blocks window's units and classes: "Listados de
// bloques...", the ruled listing by element, works on the units that every
// block would generate, numbered by their blocks (the real units are set
// aside meanwhile and come back untouched); "Profesores con varias clases en
// un grupo..." lists the teachers who teach a group in several blocks, and
// the two lists of teachers by subjects given to one group.
#include "blocks/block_list.h"
#include "blocks/teacher_lists.h"
#include "blocks/window/blocks_window.h"
#include "model/lists/unit_generation.h"
#include "model/lists/units_aside.h"
#include "model/model.h"
#include "print/units_listing.h"
#include "units/units.h"

namespace blocks {

void BlocksListingCommand(int) {
  if (model::BuildBlockOffsets() == nullptr) return;
  const model::UnitsSetAside aside;
  if (!aside.Ready()) return;
  for (int block = 1; block <= model::BlockCount(); ++block) {
    if (model::GenerateBlockUnits(block) != model::kGenerationDone) return;
  }
  units::AskListPrintOptions(BlocksWindow().window, print::kListingOfBlocks);
}

void TeacherGroupRepeatsCommand(int) {
  if (BlockSelectionList().count > 0) units::ListTeacherGroupRepeatsInBlocks(BlocksWindow().window);
}

void TeachersWithoutRepeatCommand(int) { ListTeachersWithoutRepeat(BlocksWindow().window); }

void TeachersWithRepeatCommand(int) { ListTeachersWithRepeat(BlocksWindow().window); }

}  // namespace blocks
