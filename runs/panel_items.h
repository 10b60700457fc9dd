#pragma once
// The items of the run panel: a label (the string of the item's id) and its
// value, each in a box of its own at a fixed place of the character grid.
namespace runs {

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
constexpr int kItemChangeQuit = 933;       // "F11 Cambiar Quit: "

// Draws item id with its value in style (kStyleNormal, kStyleHighlight),
// its box cleared first; an id that is no item draws nothing.
void DrawPanelItem(int id, int style);

}  // namespace runs
