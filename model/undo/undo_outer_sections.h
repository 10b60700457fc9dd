#pragma once
// The parts of a timetable above the model that the undo keeps, as the main
// window's undo command registered them (model/notifications.h).
#include "model/notifications.h"

namespace model {

// The registered sections; empty functions before any registration.
const UndoOuterSections& RegisteredUndoOuterSections();

}  // namespace model
