#pragma once
// What the user asks of a run while it works, by keys and clicks on the
// panel, for the run drivers to act on: they read these between steps.
namespace runs {

// Run requests: write the minimum files now, go back to minimum III (the
// teachers' maximum gaps changed), reload the cycle counters.
constexpr int kRequestSaveMinima = 1;
constexpr int kRequestBackToMinimumIII = 2;
constexpr int kRequestReloadCycles = 4;

struct RunControls {
  // The jump request of Poner/Cambiar: -1 back to the best timetable, n > 0
  // remove n units and restart, 0 none.
  int jumpRequest = 0;
  int runRequests = 0;  // kRequest* bits
  // The gap remover's: the routine to run next (-1 none), the "Mover
  // horario" and "Recomp. todas" switches, the "hor_act.tod" state (0 off,
  // 2 write at the next occasion), the moving time ("F2 Tiempo mover: ")
  // and the seconds of "F11 Cambiar Quit: ".
  int requestedRoutine = -1;
  bool moveTimetableSwitch = false;
  bool recomposeAllSwitch = false;
  int currentTimetableSave = 0;
  int moveTime = 0;
  int changeQuitSeconds = 0;
};

RunControls& Controls();
inline int& Jump() { return Controls().jumpRequest; }

}  // namespace runs
