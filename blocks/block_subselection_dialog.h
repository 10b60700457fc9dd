#pragma once
// SeleccionBloques ("Elija bloques"): blocks picked out of a blocks list,
// which then carry a block mark while every other block loses it; the list
// shows them as its sub-selection.
#include <vector>

#include "platform/types.h"

namespace blocks {

// The dialog over the listed blocks, the caret on the caret block's row;
// on acceptance the chosen blocks get the mark (0-3) and the others lose it:
// the number of blocks chosen (at least 1), or -1 when cancelled.
int OpenSeleccionBloques(platform::WindowHandle owner, int caretBlock, int mark, std::vector<int> listed);

}  // namespace blocks
