#pragma once
// PideOrdenEleUni ("Ordenar unidades "): the kind of element the classes of
// the units are sorted by, and whether the groups of each class are sorted.
#include "platform/types.h"

namespace units {

constexpr int kEntryOrderNone = 4;       // "No"
constexpr int kEntryOrderGroupsBit = 8;  // "Ordenar los grupos entre sí"

// The kind (0 to 3) or kEntryOrderNone, plus kEntryOrderGroupsBit; -1 when
// cancelled.
int AskEntryOrder(platform::WindowHandle owner);

}  // namespace units
