#pragma once
// SeleccionBloques ("Elija bloques"): blocks picked out of the blocks list,
// which then carry mark 3 while every other block loses it; the blocks
// window lists them as its sub-selection.
#include "platform/types.h"

namespace blocks {

constexpr int kSubselectionMark = 3;

// The dialog over the listed blocks, the caret on the caret block's row:
// the number of blocks chosen (at least 1), or -1 when cancelled.
int OpenSeleccionBloques(platform::WindowHandle owner, int caretBlock);

}  // namespace blocks
