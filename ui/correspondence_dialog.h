#pragma once
// The dialog "ElijaCorrespondencia": the user checks and corrects the pairs
// of current elements and elements of another file for one kind.
#include "platform/types.h"

namespace ui {

// Shows the dialog for files::Correspondence().dialogKind: 1 accepted, 0
// cancelled.
int RunCorrespondenceDialog(platform::WindowHandle owner, int mode);

}  // namespace ui
