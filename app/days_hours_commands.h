#pragma once
// The commands that open the days-and-hours window from the main window:
// the cells not wanted for placing the selection ("Selección a poner" >
// "Días y horas..."), and the cell sets of the initial conditions (the
// non-simultaneous and staggered sets, the search sets and the global
// maxima and minima).

namespace app {

constexpr int kDaysHoursPlacingCommand = 21610;
constexpr int kNonSimultaneousCellsCommand = 1283;
constexpr int kStaggeredCellsCommand = 1284;
constexpr int kGlobalLimitCellsCommand = 1046;  // + 4096 x limit (0..7)

void RegisterDaysHoursCommands();

}  // namespace app
