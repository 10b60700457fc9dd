#pragma once
// The placing moves the runs share: a unit into a random possible cell,
// pushing aside what blocks a cell when none is free; the distance between
// two cells around the week; the attempts counted per unit.
namespace runs {

// The level at which a random placing pushes aside what blocks the cell.
constexpr int kPushAsideLevel = 3;

// No cell excluded.
constexpr int kNoExcludedCell = 254;

// The cell where the unit (its chain's leading unit) now stands, or -1.
// level 0..3: how hard an obstacle may be pushed aside (0 never); mode is
// the evaluation's options.
int PlaceAtRandomCell(int unit, int excludedCell, int level, int mode);
// The number of cells from b forwards to a; the whole week when a == b.
int CyclicDistance(int a, int b);
// The attempts of the unit and of the rest of its chain become n; a unit
// past the attempts limit is counted difficult and marked unplaced in run.
void SetChainAttempts(int unit, int n);
// Counts the difficult units afresh from the attempts and the cells, and
// marks them unplaced in run (and no other unit).
void RecountDifficultUnits();

// While one lives (the group analysis of the placing order, which recounts
// after every failed fill of a cell), RecountDifficultUnits skips its pass
// over the units when they stand in the cells of the last recount, with its
// attempts, and no mark was written since: the pass would write the same
// marks and find the same count.
class RecountShortcut {
 public:
  RecountShortcut();
  ~RecountShortcut();
  RecountShortcut(const RecountShortcut&) = delete;
  RecountShortcut& operator=(const RecountShortcut&) = delete;
};

}  // namespace runs
