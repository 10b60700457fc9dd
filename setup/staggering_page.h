#pragma once
// Page 4 of the initial conditions: per period and staggering column the
// most classes of the column's subjects in the period, and per column how
// strictly that is respected.
#include <cstdint>

#include "platform/message.h"
#include "platform/types.h"

namespace setup {

std::intptr_t StaggeringPageProcedure(const platform::Message& m);
// Fills the 16 visible rows (enabled as far as the periods go) and the 16
// option checks.
void FillStaggeringGrid(platform::WindowHandle dialog);
// ElijaRespEscal for column j: the chosen respect mode, or -1.
int RunStaggeringRespectDialog(platform::WindowHandle owner, int column);
void PrintStaggeringConditions(platform::WindowHandle dialog);

}  // namespace setup
