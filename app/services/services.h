#pragma once
// The shell's shared services: message boxes, modal state, memory.
#include "app/services/memory.h"
#include "app/services/message_boxes.h"
#include "app/services/modal_state.h"
#include "app/services/shell_state.h"
#include "app/services/fixed_texts.h"
#include "app/services/numbers.h"
#include "app/services/points.h"
#include "app/services/random.h"
