#pragma once
// Hook between the dialogs and the test driver: called when a dialog has
// shown, from inside its own loop. Set only by platform/testing.
#include <functional>
#include <string>

#include "platform/types.h"

namespace platform {

using DialogOpenHook = std::function<void(WindowHandle dialog, const std::string& templateName)>;
void SetDialogOpenHook(DialogOpenHook hook);

}  // namespace platform
