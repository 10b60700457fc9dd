#pragma once
// The prints of the distribution window's panes and of its notes.
#include "platform/types.h"

namespace departments {

// "Imprimir Depto:Horas...": the hours and hours left over of the chosen
// departments with their total.
void PrintDepartmentTotalsCommand();
// "Imprimir ventana departamentos..." (the department grid, title 4924) and
// "Imprimir ventana profesores..." (the teacher grid, 4228).
void PrintGridCommand(int titleId);
// "Imprimir asig. no impartidas departamento...".
void PrintForeignSubjectsCommand();
// "Imprimir ventana Sin departamento...".
void PrintNoDepartmentGridCommand();
// "Imprimir notas...": the notes of the grids, under their departments.
void PrintGridNotesCommand();
// "Imprimir" of the notes dialog: its list as it stands.
void PrintNotesListCommand(platform::WindowHandle dialog);

}  // namespace departments
