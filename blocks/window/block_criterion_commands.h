#pragma once
// The criterion items 3515 to 3569 of the blocks window's "Seleccionar"
// menu and its "Subselección" (block_criterion_commands.cpp).
#include "platform/types.h"

namespace blocks {

// Whether the command (without its kind bits) is a criterion item.
bool IsBlockCriterionCommand(int id);
// Item = command id - 3515, the element kind in the command's parameter
// bits: the criterion's value, then its combination with the current
// criteria, then the criterion added. The combination (0 new, 1 "y", 2
// "o"), or negative when a question was cancelled.
int SelectBlocksByCriterion(platform::WindowHandle window, int item, int kind);
void SelectBlocksByCriterionCommand(int id);
// "Subselección": the blocks picked in SeleccionBloques become the list,
// as the criterion "Marcado: " 3 alone.
void SubselectBlocksCommand(int id);

}  // namespace blocks
