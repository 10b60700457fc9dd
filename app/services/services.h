#pragma once
// The shell's shared services: message boxes, modal state, memory.
#include "app/services/memory.h"
#include "app/services/message_boxes.h"
#include "app/services/modal_state.h"
#include "app/services/shell_state.h"
