#pragma once
// The units of a warning in SELECCIONUNIDADES1: valid units fixed but not
// placed (mode 1), invalid units (mode 2, those placed where a teacher is
// not marked "N" start selected) and valid units not placed (mode 3).
#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace units {

constexpr int kWarnFixedUnplaced = 1;  // valid, not placed and fixed
constexpr int kWarnInvalid = 2;        // invalid
constexpr int kWarnInvalidPlaced = 4;  // invalid, placed, a teacher not "N" at its cell
constexpr int kListValidUnplaced = 3;

// The warning flags of every unit (index = unit number).
std::vector<std::uint8_t> ComputeUnitWarningFlags();
// Parameter 0: information ("Cancelar" hidden); 1: "Continuar"; 2: the
// warning, whose check box silences modes 1 and 2 until a new timetable.
// 1 for "Aceptar"/"Continuar", -1 for "Cancelar".
int OpenUnitWarningList(platform::WindowHandle owner, int mode, int parameter);

}  // namespace units
