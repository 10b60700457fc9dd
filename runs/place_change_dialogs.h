#pragma once
// The choice of the timetable that "Poner/Cambiar" keeps after a stop.
namespace runs {

// PideTipoHorario1: 0 "hor_minp", 1 "actual", 2 "última unidad difícil"
// (offered only when lastDifficult).
int AskTimetableTypeAfterPlacing(bool lastDifficult);

}  // namespace runs
