#pragma once
// The dialogs of "Poner/Cambiar": the simple options with the stored run
// parameter sets, the advanced options with every field of the run
// parameter set, and the choice of the timetable to keep after a stop.
namespace runs {

// The options before the run: the simple dialog unless a day-and-hour
// selection is active, the attempts are unlimited or the user always wants
// the advanced one; the advanced dialog when the simple one was skipped or
// asked for it. 1 or more: run; 0 or below: no run.
int AskPlaceChangeOptions();

// PideTipoHorario1: 0 "hor_minp", 1 "actual", 2 "última unidad difícil"
// (offered only when lastDifficult).
int AskTimetableToKeep(bool lastDifficult);

}  // namespace runs
