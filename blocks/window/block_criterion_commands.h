#pragma once
// The criterion items 3515 to 3569 of the blocks window's "Seleccionar"
// menu and its "Subselección" (block_criterion_commands.cpp).
#include <cstdint>

#include "platform/types.h"

namespace blocks {

// Whether the command (without its kind bits) is a criterion item.
bool IsBlockCriterionCommand(int id);
// The item (command id - 3515) with the element kind in the command's
// parameter bits: the criterion's value, then its combination with the current
// criteria, then the criterion added. Asked over the second blocks list's
// frame, the combination is asked on the second selection and the criterion
// joins it; over any other window, the blocks window's. The combination (0
// new, 1 "y", 2 "o"), or negative when a question was cancelled.
int SelectBlocksByCriterion(platform::WindowHandle window, int id);
void SelectBlocksByCriterionCommand(int id);
// A criterion joined to the list of the window (as above) as the
// combination question answered (negative: nothing): the history record
// shown takes the cursor's block first, and starting anew keeps the
// negation the question chose.
void AddAnsweredBlockCriterion(platform::WindowHandle window, int mode, int code, std::int32_t value);
// "Subselección": the blocks picked in SeleccionBloques out of the window's
// list become that list, as the criterion "Marcado: " alone (mark 3 for the
// blocks window, 2 for the second list).
void SubselectBlocks(platform::WindowHandle window);
void SubselectBlocksCommand(int id);

}  // namespace blocks
