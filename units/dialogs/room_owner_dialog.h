#pragma once
// "Aulas no de grupo, ni de profesor y posibles errores": the rooms that no
// group or teacher claims and the multiple rooms in use, the units (or
// blocks) of the room at the cursor and the possible room errors, with the
// room of a class changed by a double click.
#include "platform/types.h"

namespace units {

// Runs the dialog over units (source 6) or blocks (4) in the layout the
// preferences choose, reopening it at the same room while the size is
// switched. Returns the rooms-list row at the last close.
int OpenAulasNogrupoNoprofe(platform::WindowHandle owner, int source);

}  // namespace units
