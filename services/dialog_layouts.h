#pragma once
// Room assignment dialogs with two layouts: which layout each shows (one bit
// per dialog of a preference byte) and the run that opens the dialog again
// in the other layout while it asks to.
#include <string_view>

#include "platform/dialog.h"

namespace services {

// Whether the dialog of the layout bit shows in its second layout.
bool InSecondLayout(int layoutBit);
// Flips the dialog's layout for its next opening.
void ToggleSecondLayout(int layoutBit);
// Runs the dialog (its name, or the name and "1" in the second layout)
// over the main window under the modal state, again while `reopen` is set
// when it ends; the first run gets `param`, each next run the result of the
// one before. The last result.
int RunDialogInLayouts(std::string_view name, int layoutBit, platform::DialogProcedure procedure, int param, bool& reopen);

}  // namespace services
