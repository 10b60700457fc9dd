#pragma once
// "Valores en horario de los Profesores" (ProgHorValPro): the work window of
// every teacher's timetable measured against its conditions, one row per
// teacher and a column per value, marked where the condition is broken. The
// rows sort by a click on a column header, the teachers are selected as in
// the data windows, the columns are chosen in "Elija valores a ver", and
// "Poner valor a selección en Datos" sets a condition of the selected
// teachers from the values shown. The figures are those of the timetable
// when the window opened.
#include "platform/canvas.h"
#include "platform/types.h"

namespace reports {

constexpr int kTeacherValuesCommand = 1132;
constexpr int kTeacherValuesPlacementRecord = 29;
constexpr int kValuesSelectionLabel = 403;  // "S:" and the selected teachers

// Computes the figures over a working timetable built for them and released
// at once, and opens the window; kNoWindow when nothing opened ("No hay
// unidades" without units).
platform::WindowHandle OpenTeacherValuesReport();
// Whether a command of the window's menu or keys reaches an action.
bool TeacherValuesCommandBuilt(int id);

// Paints one row of the open grid (its position), selected or not, as the
// grid pane does.
void PaintTeacherValuesRow(platform::Canvas& canvas, int row, bool selected);

}  // namespace reports
