#pragma once
// The text of the sort order of a list of blocks or units: "Orden: " and the
// first keys by priority, each "A-" (ascending) or "D-" (descending) with
// its name, separated by "/". UTF-8.
#include <cstdint>
#include <string>

namespace ui {

// `keys` names that many keys when above 2, else 2; list kind 4 blocks, 6
// units (the placement key reads "Días comunes" for blocks, "Día-Hora" for
// units).
std::string SortOrderText(const std::uint8_t* state, int listKind, int keys);

}  // namespace ui
