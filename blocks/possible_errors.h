#pragma once
// The possible errors of a block (marked 0, formats outside the common
// days, split subjects with different teachers, impossible, different
// formats or levels, too many incompatibilities, S or W entries): which of
// them a block has, which of them the blocks list highlights, and the
// dialog that shows those of the block at the cursor.
#include "platform/types.h"

namespace blocks {

// Bits 0-7, one per possible error; 0 for a block out of range.
int BlockPossibleErrorMask(int block);
// "Resaltar días comunes por posibles errores": the errors the list
// highlights, and whether their notices are kept quiet. 1 on "Aceptar".
int ChoosePossibleErrorHighlight(platform::WindowHandle owner);
// "Posibles errores bloque cursor": the block's possible errors as ticks.
void ShowBlockPossibleErrors(platform::WindowHandle owner, int block);
// Whether the block has a possible error the list highlights.
bool HasHighlightedPossibleError(int block);

}  // namespace blocks
