#pragma once
// SeleccionUnidades0: the units that share a teacher and a group with
// another unit while the two are not incompatible, narrowed by four options,
// with units set aside and subjects left out; selected units are made
// incompatible, or lose their incompatibilities, from the list.
#include "platform/types.h"

namespace units {

constexpr int kPairsModify = 0;    // "Seleccione para modificar"
constexpr int kPairsContinue = 1;  // the same after "Generar unidades", "Continuar"
constexpr int kPairsWarning = 2;   // "Probar horario": no changes, the warning may be silenced

// Mode 0: 0, or -1 when the user abandoned the changes on "Cancelar" (the
// undo snapshot taken as it opened holds the data from before). Modes 1
// and 2: 1 for "Aceptar"/"Continuar", -1 for "Cancelar".
int OpenSeleccionUnidades0(int mode);
// Modes 1 and 2 as warnings: nothing when the warning is silenced or no
// pair exists; else the dialog's answer. 1 when nothing was shown.
int WarnSameTeacherGroupPairs(int mode);

}  // namespace units
