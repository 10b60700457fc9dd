#pragma once
// Whether a dialog's command came from the Enter key.

namespace platform {

// True while the command of the default button that the Enter key sent
// (the focus being on a control other than a push button) is handled.
bool CommandFromEnterKey();

}  // namespace platform
