#pragma once
// What "Poner/Cambiar" keeps while it runs, beside the engine's run state:
// the best timetable's scores, the run counters of its panel, the copies of
// the run parameter set for the last classes, the cells of groups whose
// units fixed with "f" were released, and the series of timetables.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "files/run_parameter_block.h"

namespace runs {

using ParameterSetCopy = std::array<std::uint8_t, files::kRunParameterSetBytes>;

// The run counters of the panel: 0 the steps ("Intentos: "), 4 "Reponer: ",
// 5 "Empezar: ", 6 "Volver: " (the others belong to the gap removers).
constexpr int kStepCounter = 0;
constexpr int kRefillCounter = 4;
constexpr int kStartCounter = 5;
constexpr int kRetryCounter = 6;
constexpr int kRunCounters = 8;

// The byte of the saved set that says the run uses its own set.
constexpr int kOwnSetInUse = 254;
constexpr int kNoBestYet = 0x7FFF;
// The line of the routine box: 13 in Poner/Cambiar, 11 in the runs that
// refill with its search.
constexpr int kPlaceChangeRoutineLine = 13;
constexpr int kRefillRoutineLine = 11;

struct PlaceChangeState {
  // The best timetable of the run (snapshot 0): its unplaced count and gap
  // score (packed excess, total), and the current timetable's gap score.
  int bestUnplaced = kNoBestYet;
  std::uint32_t bestPacked = 0xFFFFFFFF;
  std::uint32_t bestTotal = 0xFFFFFFFF;
  std::uint32_t currentPacked = 0xFFFFFFFF;
  std::uint32_t currentTotal = 0xFFFFFFFF;
  bool movingPhase = false;  // a timed moving of the timetable runs
  std::array<int, kRunCounters> counters{};
  int stepColumn = 0;        // where the step counter is drawn on line 19
  int phaseName = 0;         // string id of the phase shown in the routine box
  int routineLine = kPlaceChangeRoutineLine;  // the line of the routine box
  // The change pass under way (0 none), its try and list, and the units of
  // the list still without a cell when its line was last drawn, for the panel.
  int passCode = 0;
  int passTry = 0;
  int passListLength = 0;
  int passUnplaced = 0;
  // The copies of the run parameter set while the last-classes switch can
  // act: the set to come back to (its byte 64 kOwnSetInUse while the run
  // uses its own) and the custom set "3. Poner últimas clases".
  std::optional<ParameterSetCopy> savedSet;
  std::optional<ParameterSetCopy> lastClassesSet;
  // (group, cell) pairs of the cells of groups to fill that held a unit
  // fixed with "f" at the start; empty when no list exists.
  std::vector<std::pair<int, int>> fFixedCells;
  bool fFixedListExists = false;
  // Snapshot 2 holds a result of a timed gap phase.
  bool snapshotTwoHoldsResult = false;
  // The timetables of the series finished so far.
  std::uint32_t timetablesDone = 0;
  // A run without the user (benchmarks): seeded with the seed, asking no
  // question, a stop keeping the best timetable.
  bool unattended = false;
  std::uint32_t seed = 0;
  // The first unit the data make impossible that the last run named before
  // its search, 0 when none; and the units of the impossible chains the run
  // set aside to place the others.
  int impossibleUnit = 0;
  std::vector<int> unitsSetAside;
};

PlaceChangeState& PlaceChange();

}  // namespace runs
