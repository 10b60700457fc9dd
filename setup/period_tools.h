#pragma once
// Dialogs that act on periods as a whole for the hours and staggering pages:
// the types of a period, the periods to delete, the bulk setting of times,
// characters and types, and the clearing of staggering columns.
#include "platform/types.h"

namespace setup {

// Marks of the periods in the ElementMarkArray after RunPeriodsToDeleteDialog.
constexpr int kPeriodChosenForDeletion = 8;

// ElijaTiposHora for period p: the chosen type bits (0..255), or -1.
int RunPeriodTypesDialog(platform::WindowHandle owner, int p);
// ElijaHorasBorrar with the current period c: the number of periods chosen
// (each marked kPeriodChosenForDeletion, never one in use), or -1.
int RunPeriodsToDeleteDialog(platform::WindowHandle owner, int c);
// PonerInicioFinal over the hours page `page`.
void RunStartEndDialog(platform::WindowHandle page);
// ElijaEscalBorrar over the staggering page `page`: 1 when accepted, -1.
int RunStaggeringColumnsClearDialog(platform::WindowHandle page);

}  // namespace setup
