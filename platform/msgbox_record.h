#pragma once
// Hook between the message boxes and the test driver: when a recorder is set,
// boxes go to it instead of the screen. Set only by platform/testing.
#include <functional>

#include "platform/msgbox.h"

namespace platform {

using MessageBoxRecorder = std::function<int(const MessageBoxSpec&)>;
void SetMessageBoxRecorder(MessageBoxRecorder recorder);

}  // namespace platform
