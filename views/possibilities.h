#pragma once
// The possibilities of a unit in the current element's grid: the corner the
// painter draws in a free cell (whether the unit of the unit list, or the
// moved unit, can start its chain there as the data stand, with the first or
// the second relaxation, or not at all) and the reachable cells with the
// best of them by the groups' slot codes. They are evaluated once per unit,
// element, cursor cell and list row; painting only reads them.
#include <cstdint>

namespace views {

constexpr std::uint8_t kCellUnreachable = 255;
constexpr std::uint8_t kCellReachable = 254;

// Fills one byte per cell of the week: 255 the unit cannot go there, 254 it
// can, a lower value (the lowest group slot code) for the best cells. 1
// when the unit has a group that is not multiple; else 0 and all 255.
int ComputeReachableCells(int unit, std::uint8_t* buffer);
// The unit of the unit list's selected row when it is not placed, else 0.
int SelectedUnplacedListUnit();
// The possibilities colour (0 .. 4) of the corner of the cell of the
// current element's grid holding `value`, -1 for no corner.
int PossibilityCornerColour(int kind, int element, int cell, int value);
// The cells of the week where the unit's chain can start as the data stand.
int CountPossibleCells(int unit);
// Forgets the evaluation (the timetable changed).
void ForgetPossibilities();
// Whether the unit can start its chain with the member at the cell, under
// the engine's settings as they stand (the caller relaxes them).
bool CanChainStartAt(int unit, int day, int period);
// Whether the chain's leading unit can start at the period of the day (it is
// written into UnitUnderEvaluation for the engine).
bool CanLeaderStartAt(int leading, int day, int start);

// Relaxes the generator settings the possibility tests change (ParameterBlock
// words 31, 51 and 135 to 145) and takes the moved unit out while it lives;
// on every way out the words, UnitUnderEvaluation, the engine's evaluation
// level and the moved unit are put back.
class PossibilityScope {
 public:
  explicit PossibilityScope(int takenOut);
  ~PossibilityScope();
  PossibilityScope(const PossibilityScope&) = delete;
  PossibilityScope& operator=(const PossibilityScope&) = delete;
  // The corner's relaxation levels: 0 the data's own settings, 1 and 2.
  void RelaxForCorner(int level, bool widen);
  // The levels 0 to 5 of the search for the first unit of the unit list.
  void RelaxForListLevel(int level, bool widen);
  // Before an evaluation of the unit: the step counters reset for the final
  // attempt and UnitUnderEvaluation naming the unit.
  void PrepareEvaluation(int unit);
  int SavedWord(int word) const;

 private:
  int takenOut_ = 0;
  int oldCell_ = 0;
  int saved_[16] = {};
};

}  // namespace views
