#pragma once
// Page 4 of the initial conditions: per period and staggering column the
// most classes of the column's subjects in the period, and per column how
// strictly that is respected.
#include <cstdint>

#include "model/records/parameter_block.h"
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

// The staggering columns, the respect modes of a column, the first of the
// columns' respect buttons, and the maximum a cleared column gets (shown
// without highlight).
constexpr int kStaggeringColumns = 8;
constexpr int kStaggeringModes = 5;
constexpr int kFirstRespectButton = 3840;
constexpr int kPlainMaximum = 7;

// The settings byte of staggering column j: its respect mode, splits and bands.
inline std::uint8_t& StaggeringColumnByte(int j) { return model::Parameters()[model::kDaySettingsOffset + j]; }

}  // namespace setup
