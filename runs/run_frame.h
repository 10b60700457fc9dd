#pragma once
// The frame every generation run works in: the run mode with the "Cancelar"
// button and the disabled windows, the run's work tables, the engine's
// counters reset before each step, the teachers' gap limits, and the
// write-back of the cells the run chose into the units' placement words.
#include <cstdint>

namespace runs {

// Run modes.
constexpr int kRunIdle = 0;
constexpr int kRunTrial = 1;
constexpr int kRunPlaceFast = 2;
constexpr int kRunPlaceHours = 3;
constexpr int kRunPlaceChange = 4;
constexpr int kRunRemoveGaps = 5;
constexpr int kRunRefill = 6;
constexpr int kRunReducePreferences = 7;
constexpr int kRunFormatTests = 8;

// The phase switches of the run state: 0 off, 1 on, 2 on and saving.
constexpr int kPlaceChangeSwitch = 0;
constexpr int kRefillSwitch = 1;
constexpr int kReductionSwitch = 2;

// The step snapshot, saved after every successful step.
constexpr int kStepSnapshot = 3;
// FinishRunWritePlacements: the number that writes the given table unchanged.
constexpr int kWriteTableAsGiven = 100;
// Teachers' maximum gaps at or above this are no maximum.
constexpr int kNoMaximumGaps = 252;

// Starts the run in mode 1..8, or ends it with 0. The runs of modes 4 to 7
// start with the values of the unmet-preference list reset.
void SetRunMode(int mode);
// Every value of the unmet-preference list becomes -1 (no value shown).
void ResetPreferenceListValues();
// A run works on the working timetable as a generation, not as the editor
// that may have left its flag on: the teachers' conditions the settings switch
// off for runs are off from here, and with the gap limits among them the
// working timetable's gap mode is cleared.
void LeaveEditorAndClearGapMode();
// The run's work tables for the units still to place; false when memory ran
// out (nothing stays allocated then). FreeRunTables is safe when nothing is.
bool PrepareRunTables();
void FreeRunTables();
// The working timetable and the run tables, freed on every path out of a
// run (FreeRunTables, the working timetable, and the unit index rebuilt).
struct RunTables {
  RunTables() = default;
  ~RunTables();
  RunTables(const RunTables&) = delete;
  RunTables& operator=(const RunTables&) = delete;
};
void ClearRunPhases();
// Level 1 normal, 2 the final attempt, 0 gap mode: the engine's level for
// the next step, with the teachers over their maximum gaps counted afresh.
void ResetStepCounters(int level);
// The most gaps a placement may leave each teacher in gap mode.
void ComputeTeacherGapLimits();
int CountTeachersOverMaxGaps();
// ORs mask into the result mark of every valid unit left unplaced by the
// run, clears those bits for the others (only while the marks exist).
void CopyUnplacedMarks(std::uint8_t mask);

void SaveStepSnapshot();
void RestoreStepSnapshot();

// The placement bits of a UnitHeaderWord for a cell: day * 256 + period,
// 254 (not placed) unchanged.
int EncodePlacementWord(int cell);
// Restores timetable snapshot k first when k is a snapshot number; then
// writes the cell of every valid unit from cells (indexed from 1) into its
// placement word, keeping the word's high five bits.
void FinishRunWritePlacements(const std::uint8_t* cells, int k);

// The pending move: a unit taken out of its cell for a change. Cleared by
// the run when the unit stands again; a stop puts it back (CompletePendingMove).
void SetPendingMove(int unit, int cell);
void ClearPendingMove();
// After a stop: the unit of the pending move goes back into its old cell
// from the step snapshot, which then includes it.
void CompletePendingMove();

}  // namespace runs
