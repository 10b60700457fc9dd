#pragma once
// The state of the running placing run that the engine reads: the level the
// conditions are respected at, the phase of the run, the unit it is working
// on, the preference kind it relaxes and the change step it has open. The
// runs set it; the engine never changes it. What the model's builders read
// stays in the model (model::RunOptions, Working().runSetup).
#include <array>
#include <cstdint>
#include <vector>

namespace generator {

// Cells of the change step: a unit not placed at its start, and a unit whose
// cell the step has not recorded.
constexpr int kUnplacedAtStepStart = 254;
constexpr int kNotRecordedInStep = 255;
constexpr int kNoSuggestedCell = 254;
constexpr int kNoTargetCell = 255;

struct ChangeStep {
  bool open = false;
  std::vector<int> movedUnits;           // the units moved since the step opened
  std::vector<std::uint8_t> startCells;  // per unit: its cell when the step opened
};

struct RunState {
  int placingLevel = 0;   // PlacingLevel: 0, 1 or 2
  // The placement variant (the run kind of the engine's gap-limit steps):
  // 1 placing, 0 and 2 removing gaps, 3 refilling.
  int placingPhase = 0;
  int currentUnit = 0;    // the unit the run is working on
  int relaxedKind = 0;    // RelaxedPreferenceKind: the preference kind bit being relaxed, 0 none
  int relaxCredit = 0;    // PreferenceRelaxCredit
  bool quickRemoval = false;  // the quick removal of chosen preference kinds is trying a kind
  // The teachers' gap limits as the run steers them (the gap mode is below,
  // with the other gap fields): its weak-essential budget (below 0: the state
  // counts each teacher's gaps over the limit, against the gap total limit).
  int weakEssentialBudget = 0;
  int gapTotalLimit = 0;
  // The result files the run saves: 0 outside such runs, 1 none, 2 the
  // minima, 3 all.
  int saveMode = 0;
  // TouchedTeacherFlags: per teacher 1 once a removal took one of its
  // classes out while the run saves result files.
  std::vector<std::uint8_t> touchedTeachers;
  // The run clears the teachers' mark bits when it removes a unit.
  bool clearTeacherMarks = false;
  // "Huecos en minutos mínimos I, II y actual": the gap scoring counts
  // minutes for minima I, II and the current row.
  bool gapsInMinutes = false;
  // While the trial placement runs (run mode 1) the gap scoring gives no
  // allowance for minimum III in mode "Cl.posibles".
  bool trialRunning = false;
  // At PlacingLevel 2, the breaks the run still lets pass: [0] of the
  // spread of a subject's days, [1] of the staggering. A placement that
  // breaks one lowers it, the removal of such a unit gives it back.
  std::array<int, 2> levelTwoBudgets{};
  bool levelTwoSwitch = false;  // on while a run reduces unmet preferences: level 2 keeps strict limits
  int selectedClassCells = 0;   // DayHourSelection: selected class cells, 0 = no selection
  ChangeStep changeStep;
  // Per group: a multiple group's excess over its rows when the run started.
  std::vector<std::int16_t> groupExcessAtStart;
  // The linked units standing on other days than their partners when the
  // run started (CountLinkedUnitsOnOtherDays).
  int linkedUnitsOnOtherDaysAtStart = 0;
  // The change search (its tables by depth live with the working
  // timetable): its depth (-1 when none runs); the search-clean flag, on at
  // the start and off once a leaf step put a unit into a cell other than its
  // own (while off the evaluator leaves out the cells promised to planned
  // moves and FindBlockingUnit draws no random blocker); the failed steps and
  // the limit beyond which every step is a leaf (word 26, 9999 none); the
  // cell FindBlockingUnit suggests for the unit it names; and the cell the
  // caller wants the unit in (255 none).
  int searchDepth = -1;
  bool searchClean = false;
  std::uint32_t failedSteps = 0;
  std::uint32_t extraAttemptsLimit = 0;
  int suggestedFreeCell = kNoSuggestedCell;
  int searchTargetCell = kNoTargetCell;
  // The placing order's group steering: the group whose pending units are
  // placed first (254 none) and the unplaced count at its last choice.
  int fillGroup = 254;
  int unplacedAtLastChoice = 0;
  int searchClockSecond = -1;  // the second the search's clock shows
  bool roomChange = false;    // the run may take a blocked room out of a unit's entry
  int linkLimit = 0;          // linked units allowed on other days than their partners

  // The run's copy of the maximum of preferences removable per teacher
  // (word 52), which the run may hold at 0 for a while.
  int maxPreferencesToRemove = 0;
  // The whole-unit refusals of the minimum-classes tests are allowed.
  bool refusalAllowed = false;
  int ringTotalThreshold = 0;  // the ring totals at which level 2 relaxes a ring

  // The teacher gaps: the gap-removal mode (the routine of the gap remover,
  // 0 to 9; 0 outside it), the gap mode (how the maximum gaps are respected:
  // 0 none, 1..3), the shared pool of extra gaps (GlobalGapAllowance,
  // negative when gaps are available), the teacher being repaired (the
  // worked teacher) and its penalty (the edge flag of the moved class), the
  // extra gaps given to teachers and their thresholds (the worked teacher's
  // gaps in the gap remover). The teachers' windows live with the working
  // timetable (teacher_windows.h).
  int gapRemovalMode = 0;
  int gapMode = 0;
  int sharedGapPool = 0;
  int repairedTeacher = -1;
  int repairedPenalty = 0;
  bool repairFlag = false;
  int extraGapThreshold = 0;      // global threshold of extra gaps
  int extraGapsGiven = 0;         // teachers given extra gaps so far
  int extraTeacherThreshold = 0;  // the run's threshold of teachers given extra gaps
  std::vector<std::int16_t> teacherExtraGaps;    // per teacher: its own extra-gap allowance (TeacherGapAllowance)
  std::vector<std::uint8_t> teacherGapCap;       // per teacher: the upper cap of its weekly limit
  // The total of the teachers' gap-limit state: teachers over their limit,
  // or their counted gaps while the weak-essential budget is below 0.
  int gapLimitTotal = 0;

  // The generation run in progress, as the run frame keeps it. The placing
  // order is the working timetable's unitPlacementOrder: positions before
  // firstPending hold placed units, the others the units still to place.
  int runMode = 0;  // 0 idle, 1 Probar horario, 2 Poner rápido, 3 Poner horas, 4 Poner/Cambiar, 5-8 the others
  int unplacedCount = 0;
  int difficultCount = 0;
  bool difficultLineShown = false;  // "Unidades difíciles: " is on the panel
  int firstPending = 1;
  std::vector<std::uint8_t> attempts;  // per unit, indexed from 1
  int attemptsLimit = 0;               // word 50 "Número de intentos en Poner/Cambiar"
  // The pending move: a unit taken out of its cell and not yet placed again.
  int pendingUnit = 0;
  int pendingCell = kNoSuggestedCell;
  // Phase switches: Poner/Cambiar, refill, reduction of unmet preferences.
  std::array<int, 3> phases{};
  // Tick counts: the run start, the last new minimum of unplaced units, one
  // no run reads, the gap remover's interval.
  std::array<std::uint32_t, 4> timers{};
  int keyStepCounter = 0;  // presses of a held value key
  int lastUnitShown = 0;   // the unit line of the panel, 0 none
  int searchDepthShown = -1;  // the depth after "Profundidad: ", -1 none yet
  // Per unit: the result marks of Poner/Cambiar (empty outside it).
  std::vector<std::uint8_t> unitResultMarks;
};

RunState& Run();

// The evaluation level of a unit: the PlacingLevel, with 2 taken as 1 for a
// unit other than the run's current unit.
int EvaluationLevel(int unit);

// IsChainUnplacedAtStepStart: every unit of the chain had no cell when the
// change step opened.
bool IsChainUnplacedAtStepStart(int unit);

}  // namespace generator
