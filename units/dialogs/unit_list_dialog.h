#pragma once
// SELECCIONUNIDADES1: a list of units chosen by its caller, one row per unit
// with its placement, its relation to the unit at the caret and its
// entries, for the warnings about units. The caller's check box "Cancelar
// mensaje hasta nuevo horario" silences the warning until a new timetable.
#include <string>
#include <vector>

#include "platform/types.h"

namespace units {

struct UnitListDialog {
  std::string caption;
  std::vector<int> units;
  std::vector<int> preselected;  // units whose rows start selected
  int stopSwitch = -1;           // the warning switch bit of the check box; -1: no check box
  bool cancelShown = true;
  bool continueLabel = false;    // "Aceptar" reads "Continuar"
};

// 1 for "Aceptar" (the check box stored in its switch), -1 for "Cancelar".
int RunUnitListDialog(platform::WindowHandle owner, const UnitListDialog& list);

}  // namespace units
