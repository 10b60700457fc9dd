#pragma once
// Shift+click range selection of a multiple-selection list whose rows carry
// a choice of their own: each row the click selects or clears is handed to
// the caller to apply that choice.
#include <functional>

#include "platform/types.h"

namespace ui {

// As ShiftSelectRange, calling apply(row) for the clicked row and for every
// row a Shift+click range gives the clicked row's state (only when the
// selection changed since the last call). Returns the selected count.
int ShiftSelectRangeApplying(platform::WindowHandle dialog, int clickedItem, int listControlId,
                             const std::function<void(int)>& apply);

}  // namespace ui
