#pragma once
// "Listados de unidades..." and "Listados de bloques...": the options of
// the ruled listing (PideImpUnisListadas, PideImpBloqListados), the choice
// of the elements, then the listing.
#include "platform/types.h"

namespace units {

// The command over the units (list kind 6) or, in the blocks window, over
// the units generated from the blocks (list kind 4). 1 when the listing was
// printed, else 0.
int AskListPrintOptions(platform::WindowHandle owner, int listKind);

}  // namespace units
