#pragma once
// Lines of the run panel that several runs share: the teachers' gap limits
// with the gap mode, the time the alternation of the gap removers has run
// before this run, and the rooms the multiple-room assignment gave.
#include <string>

namespace runs {

// The gap modes: 0 "No" .. 3 "Siempre".
constexpr int kGapModes = 4;

// "F6 Resp. MxHu: " with the gap mode at (60, 7); while the gap remover's
// "Mover horario" runs every cycle, "F7 Grabar actual(n): " with the
// "hor_act.tod" state at (20, 11); "± MxHu(" the average maximum ") May-"
// the largest at (80, 7), grey while a raise of the gap limits is in force.
void DrawMaxGapsLine();
// The text of the limits part: "± MxHu(a) May-m"; teachers without a
// maximum (252 and above) do not count, "-" when none has one.
std::string MaxGapsSummary();
// "Tiempo anterior: " at line 32 with the time from the start of the
// alternation to this run's start; nothing outside an alternation.
void DrawPreviousTime();
// "Aulas asignadas: " with the rooms the multiple-room assignment gave.
void DrawAssignedRooms();

}  // namespace runs
