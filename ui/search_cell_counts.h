#pragma once
// The numbers of cells of the two search sets ("Búsqueda1" and "Búsqueda2",
// bits 6 and 7 of the model header's cell choice marks), shown by the
// dialogs that restrict a count or a search to one of them.
#include "platform/types.h"

namespace ui {

constexpr int kSearchSetOneBit = 0x40;
constexpr int kSearchSetTwoBit = 0x80;

// The cells of the week that have the bit.
int CountSearchCells(int bit);
// Writes both counts into the dialog's controls 800 (set 1) and 801 (set 2).
void ShowSearchCellCounts(platform::WindowHandle dialog);

}  // namespace ui
