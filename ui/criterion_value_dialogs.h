#pragma once
// Two small dialogs that ask the value of a selection criterion in the
// blocks and units windows: the mark of the marked blocks or units, and the
// numbers of teachers, rooms and groups.
#include "platform/types.h"

namespace ui {

// PideNumeroMarcar ("Elija tipo de marca"): the mark 0 to 3, or -1. From the
// blocks list the first button reads "&0" without its note on units not
// valid.
int AskMarkNumber(platform::WindowHandle owner, bool forBlocks);

// PideNumPrAuGr: teachers in bits 0-7, rooms in 8-15, groups in 16-23 (99
// for any number), bit 24 "Al menos los seleccionados", bit 25 "Contar
// grupos múltiples y ficticios"; -1 when cancelled.
constexpr int kAtLeastCountsBit = 1 << 24;
constexpr int kCountMultipleGroupsBit = 1 << 25;
int AskTeacherRoomGroupCounts(platform::WindowHandle owner);

}  // namespace ui
