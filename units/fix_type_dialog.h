#pragma once
// "Elija tipo de fijación": the fix code the following placements of the
// timetable editor take, the same question with "No" for a caller's text,
// and the summary of the selected units by placement, fix code and
// complementary subjects ("Resumen fijas...").
#include <array>

#include "platform/types.h"

namespace units {

// Fix codes: f, F and J in bits 6-7.
constexpr int kFixLowerF = 64;
constexpr int kFixUpperF = 128;
constexpr int kFixJ = 192;

// Opens the dialog over the owner with "J" chosen. Returns the chosen code
// on "Aceptar", 0 on "No fijar" (or when the dialog is closed otherwise).
int AskFixType(platform::WindowHandle owner);

// PIDETIPOFIJARH over the owner, "J" chosen at the start, the string shown
// above the choices (none for 0): the code chosen (0 for "No") on
// "Aceptar", -1 on "Cancelar".
int AskFixTypeWithText(platform::WindowHandle owner, int stringId);
// "Fijar las unidades puestas desde Días y horas con:": the code the units
// placed from the days-and-hours window take, kept in the preferences (0
// none, 1 f, 2 F, 3 J). False when cancelled.
bool AskChosenCellsFixCode(platform::WindowHandle owner);

// The counts of the valid units of the selection shown in PuestasoNofFJ:
// counter c + p + f, c 10 for a unit whose classes are all of
// complementary subjects, p 5 for a unit at 0-0, f its fix code (0 none, 1
// f, 2 F, 3 J); c + p + 4 the total of its five.
constexpr int kFixSummaryCounters = 20;
std::array<int, kFixSummaryCounters> CountSelectedUnitsByFixCode();
// "Resumen fijas...": the counts over the owner.
void ShowFixedUnitsSummary(platform::WindowHandle owner);

}  // namespace units
