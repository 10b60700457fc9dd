#pragma once
// One script for every dialog, modal or modeless, that opens with no script
// of its name waiting (dialog_script.h), for a walk through many commands
// that treats each dialog alike; a modal dialog the script leaves open is
// ended with 2. ClearDialogScripts forgets it.
#include "platform/testing/dialog_script.h"

namespace platform::driver {

void OnAnyDialog(DialogScript script);

}  // namespace platform::driver
