#pragma once
// The tools of the incompatible periods on the hours page: the chooser of
// one set of one period, the bulk clearing and setting, and the choice of
// the units the teacher incompatibilities and MCTH affect.
#include <string>

#include "platform/types.h"

namespace setup {

// The index of MCTH among the units-affected choices (0 to 2 are the
// teacher incompatibilities 1 to 3).
constexpr int kHourTypeScope = 4;

// ElijaHorasInc for set `set` of period p; the changed pairs are toggled.
// 1 when accepted, -1 when cancelled.
int RunIncompatiblePeriodsChooser(platform::WindowHandle owner, int p, int set);
// "Borrar incomp. de horas": BorrarHorasInc and the clearing it asks for.
void RunClearIncompatibilities(platform::WindowHandle owner);
// "Poner incomp. de horas": the totals of overlapping periods, then the
// teacher incompatibilities of periods of different types.
void RunSetIncompatibilities(platform::WindowHandle owner);

// The two-bit choice of units affected by teacher incompatibility k + 1
// (k = 0..2) or by MCTH (k = kHourTypeScope), and its text.
int UnitsAffectedChoice(int k);
std::string UnitsAffectedChoiceText(int choice);
// ElijaRespHIMCTH for k; stores the choice. The chosen index or -1.
int RunUnitsAffectedDialog(platform::WindowHandle owner, int k);
// The subjects not taken into account for the condition of bit k of subject
// byte 163 (k = 0..4: HIP1, HIP2, HIP3, MxMD, MCTH). The dialog's result.
int ChooseSubjectsToIgnore(platform::WindowHandle owner, int k);

}  // namespace setup
