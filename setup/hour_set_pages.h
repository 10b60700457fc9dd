#pragma once
// Pages 6 and 7 of the initial conditions, run by their own commands (1045,
// 1048): which periods form the hour sets MxP1..MxP4 and the six bands, and
// how the generator applies each set and band.
#include "platform/types.h"

namespace setup {

constexpr int kHourSetsPage = 6;
constexpr int kBandsPage = 7;

// Nonzero when the conditions changed.
int RunDifferentiatedHoursDialog();
int RunBandsDialog();
// Refills the open page after a file was loaded.
void FillHourSetPage(platform::WindowHandle dialog);
// "Imprimir" of the hours sets page and of the bands page.
void PrintDifferentiatedHours(platform::WindowHandle dialog);
void PrintBands(platform::WindowHandle dialog);

// The subjects not counted for set k (0..3 MxP1..MxP4, 4..7 MxG1..MxG4)
// when its choice is "Personalizado"; the selection dialog's result.
int ChooseSubjectsForHourSet(platform::WindowHandle owner, int k);
// CheckBandDoubleDays with the warning of the first shared period.
int WarnBandDoubleDays(int k);

}  // namespace setup
