#pragma once
// The units window's "Seleccionar" commands: the value of a unit criterion
// asked with the dialog that suits its code, then how it joins the
// selection (PideTipoSel), then the criterion added and the history pushed.
#include <cstdint>

#include "platform/types.h"

namespace units {

// Asks and adds one criterion (pseudo-codes 4, 5, 43, 47, 65 and 66 become
// stored codes); negative when the user cancelled at any step. The element
// marks a criterion rests on are written only once its kind is given.
// Asked with another owner than the units window (the second units window)
// the kind is asked on the second selection and the criterion joins it.
int AskUnitCriterionValue(platform::WindowHandle owner, int code, int kind);
// The command ids 3402 to 3487 (+ 4096 x kind): code = id - 3402.
void AskCriterionCommand(int id);
// Marks the multiple rooms in the chooser's marks and lets one be chosen
// (context 32): the room, negative when none.
int MarkMultipleRoomsForChoice(platform::WindowHandle owner);

}  // namespace units
