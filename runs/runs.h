#pragma once
// The generation runs: the commands of the "Horarios" menu that place units
// into the week, the frame every run works in (working timetable, run mode,
// stop, write-back), the run panel drawn into the main window and the poll
// that lets the user stop or steer a run between its steps.
#include <string>

#include "runs/gap_alternation.h"
#include "runs/multiple_room_assignment.h"

namespace runs {

// Commands 1126 "Poner rápido" (fast 1) and 1127 "Poner horas" (fast 0).
int PlaceUnitsCommand(int fast);
// "Quitar huecos/Indefinido": argument 0 from the menu (command 1129,
// Ctrl+Q), 1 continuing an alternation, 2 after Poner/Cambiar. 0, or the
// minimum (1 to 3) handed over when the time without a new minimum ended it.
int RemoveGapsRun(int argument);
// "Quitar huecos con reponer": argument 0 from the menu (command 1131), 1
// continuing an alternation; the same results.
int RefillRun(int argument);
// Command 1133 "Intentar reducir preferencias no respetadas".
void ReducePreferencesRun();
// Command 1128 "Poner/Cambiar".
int PlaceChangeCommand();
// Command 1119 "Probar y/o cambiar formatos": the groups, rooms and teachers
// chosen are tried one by one, formats changed where allowed, and the chosen
// groups placed.
void RunFormatTestCommand();
// "Comprobar formatos": the format check of every group, room and teacher.
void RunCheckFormats();
// The run mode of the run in progress, 0 when none runs.
int CurrentRunMode();
// Redraws the whole panel of the run in progress into the main window.
int PaintRunPanel();

// Command 1146 "Poner asignatura sin grupo", 1139 "Poner unidades simples
// sin grupo" (1 when a unit was placed) and 1167 "Compensar guardias".
int PlaceSubjectWithoutGroup();
// What "Poner unidades simples sin grupo" did once the subjects were chosen:
// the units of those subjects it tried and those it placed.
struct SimpleUnitsPlaced {
  bool ran = false;
  int tried = 0;
  int placed = 0;
};
int PlaceSimpleUnitsWithoutGroup(SimpleUnitsPlaced* done = nullptr);
// "Unidades simples sin grupo puestas: p de t".
std::string SimpleUnitsPlacedText(const SimpleUnitsPlaced& done);
int BalanceGuardDuties();

// The recess guards: place the guards of a subject on the best days (1 when
// a guard was placed), and show or lower the position values of the guards
// placed. ReorganiseRecessGuards takes the subject (kChooseGuardSubject to
// ask for it, kShowGuardValues to ask and only show the values) and the
// recess period (-1 to ask for it); 1 when a guard moved.
constexpr int kPlaceRecessGuardsCommand = 1170;
constexpr int kShowRecessGuardsCommand = 1173;
constexpr int kReorganiseRecessGuardsCommand = 1177;
constexpr int kChooseGuardSubject = -1;
constexpr int kShowGuardValues = -2;
int PlaceRecessGuards();
int ReorganiseRecessGuards(int subject, int period);

}  // namespace runs
