#pragma once
// SeleccionUnidades ("Elija unidades"): units picked out of the units list
// (or the second units list) and recorded as a mark in their header words;
// for the format change units go cluster by cluster.
#include "platform/types.h"

namespace units {

constexpr int kChooseForFormatChange = 0;
constexpr int kChooseSubselection = 1;

// Unit 0 opens the dialog over the units list, a negative unit over the
// second list; in the format-change mode a unit of 1 or more chooses its
// cluster without a dialog. After a choice the chosen units carry mark 3
// (the second list: mark 2) and every other unit loses it. The number of
// units chosen, 0 for none, -1 when cancelled. The caret starts on the
// caret unit's row (the current unit of the list).
int OpenSeleccionUnidades(platform::WindowHandle owner, int unit, int mode, int caretUnit);

}  // namespace units
