#pragma once
// Page 3 of the initial conditions: the periods of the day as a grid of
// times, characters, incompatible sets and types, with the period
// operations and the incompatibility tools.
#include <cstdint>

#include "platform/message.h"
#include "platform/types.h"

namespace setup {

constexpr int kHoursPage = 3;
constexpr int kStaggeringPage = 4;

// Grid columns of the hours page beyond the period columns.
constexpr int kFirstSetColumn = 5;
constexpr int kTypeColumn = 12;
constexpr int kRightCharColumn = 13;

std::intptr_t HoursPageProcedure(const platform::Message& m);
// Fills the 16 visible rows and the controls under the grid.
void FillHoursGrid(platform::WindowHandle dialog);
// The grid's scroll and row state and the buttons that depend on the data.
void UpdateHoursGridState(platform::WindowHandle dialog);
// Rewrites start, end and both characters of the visible rows.
void RefreshHoursPageTimes(platform::WindowHandle dialog);

// The period operations of the page's buttons.
void RunSortPeriods(platform::WindowHandle dialog);
void RunDeletePeriods(platform::WindowHandle dialog);
void RunAddPeriod(platform::WindowHandle dialog);
void RunInsertPeriod(platform::WindowHandle dialog);
void RunMovePeriod(platform::WindowHandle dialog);

// Prints the page.
void PrintHoursConditions(platform::WindowHandle dialog);

}  // namespace setup
