#pragma once
// ElijaPrefAgap0 / ElijaPrefAgap1: the preference marks of one element (and
// the counts of a multiple group) as a week grid, edited on work copies that
// the caller writes back.
#include <array>
#include <cstdint>

#include "model/model.h"
#include "platform/types.h"

namespace ui {

struct ElementPreferenceWork {
  std::array<std::uint8_t, model::kAvailabilityGridSize> marks{};
  std::array<std::uint8_t, model::kCellCountGridSize> counts{};
  bool hasCounts = false;
  int multiple = 0;
  bool closedWithEnter = false;
};
// The work copies of the last call.
const ElementPreferenceWork& ElementPreferenceGridWork();

// Runs the grid for the element (reopening it in the other layout after
// "Agrandar" / "Achicar"): 1 when the copies differ from the element and are
// to be kept, 0 when accepted unchanged, -1 when cancelled. Cancelling after
// changes asks "¿Abandonar los cambios?": No keeps them (1).
int RunElementPreferenceGrid(platform::WindowHandle owner, int kind, int element);
// Writes the work copies back into the element and its count grid.
void StoreElementPreferenceGrid(int kind, int element);

}  // namespace ui
