#pragma once
// The items of the run panel: a label (the string of the item's id) and its
// value, each in a box of its own at a fixed place of the character grid.
#include "files/run_parameter_block.h"

namespace runs {

// The width of an item's box in columns.
constexpr int kItemColumns = 20;

constexpr int kItemFirstRoutine = 710;     // "0 Quitar huecos" .. "9 Recomp. todas": 710 + routine
constexpr int kItemRecoverMinimumI = 715;  // "5 Recup. mín. I" .. 717 "7 Recup. mín. III"
constexpr int kItemMoveTimetable = 718;    // "8 Mover horario"
constexpr int kItemRecomposeAll = 719;     // "9 Recomp. todas"
constexpr int kItemMoveSwitch = 720;       // "F5 "
constexpr int kItemRecomposeSwitch = 721;  // "F8 "
constexpr int kItemIndefiniteKind = 722;   // "F3 Tipo Indef.: "
constexpr int kItemShowConditions = 723;   // "F4 Ver Cond. Inic."
constexpr int kItemSave = 730;             // "F9 Grabar: "
constexpr int kItemWeakExtraGaps = 737;    // "F11 Huecos impr. débil: "
constexpr int kItemWeakTeachers = 738;     // "F12 Prof.impr. débil: "
constexpr int kItemUnitTime = 759;         // "F5 Tiempo unidad: "
constexpr int kItemOneMoreGap = 895;       // "F5 Prof.1 hueco más: "
constexpr int kItemMoveTime = 897;         // "F2 Tiempo mover: "
constexpr int kItemLowerMinima = 896;      // "F3 Bajar Mín.: "
constexpr int kItemWorkedTeacher = 675;    // "Profesor"
constexpr int kItemChangeQuit = 933;       // "F11 Cambiar Quit: "
// The items of the run parameter set that the Poner/Cambiar, refill and
// preference-reduction phases show.
constexpr int kItemLowerGaps = 762;          // "Bajar: "
constexpr int kItemMove = 885;               // "5 Mover: "
constexpr int kItemRefillRounds = 886;       // "6 Veces reponer: "
constexpr int kItemIndefiniteSave = 887;     // "7 Ent-Grab.Indef.: "
constexpr int kItemFirstTries = 888;         // "0 Unid.cas.: " .. 892 "4 Unid.dia-hor: "
constexpr int kItemOnlyDifficult = 893;      // "F7 Quit.Pref.sólo dif: "
constexpr int kItemRestart = 894;            // "F8 Reiniciar: "
constexpr int kItemRefillMove = 898;         // "F2 Mover reponer: "
constexpr int kItemLookAtUnits = 932;        // "M: Mirar unidades >:"
constexpr int kItemIncrease = 934;           // "A: Aumentar: "
constexpr int kItemRaiseGaps = 984;          // "8 Aumentar huecos: "
constexpr int kItemLowerGapsTime = 985;      // "9 Tiempo bajar h.:"
constexpr int kItemRefillRetry = 987;        // "6 Reponer-Volver: "
constexpr int kItemRecoverBest = 990;        // "F3 Recuperar hor_minp"

// The field of the run parameter set that digit 0..4 steps and item
// kItemFirstTries + digit shows: "Unid. casillas posibles:", "Unidades
// implicadas:", "Grupos afines:", "Unidades afines:", "Unidades día-hora:".
files::RunInt TriesFieldOfDigit(int digit);

// Draws item id with its value in style (kStyleNormal, kStyleHighlight),
// its box cleared first; an id that is no item draws nothing.
void DrawPanelItem(int id, int style);

}  // namespace runs
