#pragma once
// The set-up's use of the units' selection buffer: the history of the units
// window and the last sixteen selections to place, which the settings
// file keeps between runs.
#include <cstdint>

namespace setup {

// Brings the units' selection buffer up to date: the units window's own
// while it is open, else read from the settings file and brought into the
// loaded data. False after the file's message.
bool LoadUnitSelectionBuffer();
// Puts the state first among the saved selections to place, dropping the
// oldest, and writes the buffer back. Returns whether it was stored.
bool SaveSelectionToPlaceInHistory(const std::uint8_t* state);
// "Borrar": keeps the current selection in the histories (elements when
// they differ from the newest entry, criteria when there are any) and
// clears it.
void SaveAndClearPlacingSelection();

}  // namespace setup
