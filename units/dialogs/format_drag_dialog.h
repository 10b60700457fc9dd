#pragma once
// CambiaFormatoArrastrando ("Cambiar formato"): the chains, incompatibilities
// and splits of a set of units rebuilt on a link grid where units are
// dragged, double-clicked and removed.
#include <vector>

#include "platform/types.h"

namespace units {

// Opens the dialog over the units that carry mark 3 (with every unit tied
// to them, so that whole clusters are listed); their rows start with the
// chains of the units in `order`. 1 when the structure was rebuilt, 0 when
// cancelled or nothing was marked, -1 when the dialog could not be made.
// cursorUnit goes with the undo snapshot.
int OpenCambiaFormatoArrastrando(platform::WindowHandle owner, const std::vector<int>& order, int cursorUnit);

// The same over the cluster of the unit alone (mark 3 is taken off every
// other unit first), with no cursor unit for the undo snapshot.
int OpenCambiaFormatoArrastrandoOnCluster(platform::WindowHandle owner, int unit);

}  // namespace units
