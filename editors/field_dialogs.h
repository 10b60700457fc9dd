#pragma once
#include "editors/data_window_host.h"
// The dialogs that the field editor opens from a button field of the data
// window, and what it does with their results.

namespace editors {

// Runs the field's dialog for the current element and stores its result.
void RunFieldDialog(const FieldEditTarget& target, int code);

}  // namespace editors
