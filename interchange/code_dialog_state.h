#pragma once
// What the code dialogs share for the run: the screen position they open at
// once one of them has stored a code.
#include "services/window_positions.h"

namespace interchange {

services::RunDialogPosition& CodeDialogPosition();

}  // namespace interchange
