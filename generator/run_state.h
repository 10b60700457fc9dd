#pragma once
// The state of the running placing run that the engine reads: the level the
// conditions are respected at, the phase of the run, the unit it is working
// on, the preference kind it relaxes and the change step it has open. The
// runs set it; the engine never changes it. What the model's builders read
// stays in the model (model::RunOptions, Working().runSetup).
#include <cstdint>
#include <vector>

namespace generator {

// Cells of the change step: a unit not placed at its start, and a unit whose
// cell the step has not recorded.
constexpr int kUnplacedAtStepStart = 254;
constexpr int kNotRecordedInStep = 255;
constexpr int kNoSuggestedCell = 254;

struct ChangeStep {
  bool open = false;
  std::vector<int> movedUnits;           // the units moved since the step opened
  std::vector<std::uint8_t> startCells;  // per unit: its cell when the step opened
};

struct RunState {
  int placingLevel = 0;   // PlacingLevel: 0, 1 or 2
  int placingPhase = 0;   // 1 placing, 0 and 2 removing gaps, 3 refilling
  int currentUnit = 0;    // the unit the run is working on
  int relaxedKind = 0;    // RelaxedPreferenceKind: the preference kind bit being relaxed, 0 none
  int relaxCredit = 0;    // PreferenceRelaxCredit
  bool levelTwoSwitch = false;  // on while a run reduces unmet preferences: level 2 keeps strict limits
  int selectedClassCells = 0;   // DayHourSelection: selected class cells, 0 = no selection
  ChangeStep changeStep;
  // Per group: a multiple group's excess over its rows when the run started.
  std::vector<std::int16_t> groupExcessAtStart;
  // The linked units standing on other days than their partners when the
  // run started (CountLinkedUnitsOnOtherDays).
  int linkedUnitsOnOtherDaysAtStart = 0;
  // The change search: its depth (-1 when none runs), the unit it handles at
  // each depth, and the cell FindBlockingUnit suggests for the unit it names.
  int searchDepth = -1;
  std::vector<std::uint16_t> unitPerDepth;
  int suggestedFreeCell = kNoSuggestedCell;
};

RunState& Run();

// The evaluation level of a unit: the PlacingLevel, with 2 taken as 1 for a
// unit other than the run's current unit.
int EvaluationLevel(int unit);

// IsChainUnplacedAtStepStart: every unit of the chain had no cell when the
// change step opened.
bool IsChainUnplacedAtStepStart(int unit);

}  // namespace generator
