#pragma once
// The session map of the administration codes (a word per cell of the week
// for every group and one common row) follows the groups, the periods and the
// days of the week. Each function does nothing unless the codes of the system
// that keeps the map are active and the map exists.

namespace files {

// `added` cleared group rows after the first `groups` rows, the common row
// moving behind them. 1 when done or nothing to do, 0 when memory ran out.
int InsertSessionMapGroupRows(int groups, int added);
// The `removed` group rows from row `first` taken out, the rows behind them
// (the common row last) moving up.
void RemoveSessionMapGroupRows(int first, int removed);

// Before the periods per day change: `count` periods inserted at `position`
// (count > 0, the new words 0) or the -count periods from `position` removed
// (count < 0). 1 when done or nothing to do, 0 when the map could not grow
// (it is then as it was); without memory to copy the old map every cell
// becomes 0 (and 1 is returned). Both failures show the out-of-memory message.
int InsertSessionMapPeriods(int position, int count);

// Period `from` moves to position `to`, the periods between shift by one.
void MoveSessionMapPeriod(int from, int to);

// After the days or the periods per day changed from (days, periods) without
// the map following: every cell that exists in both weeks keeps its word, the
// others are 0.
void FitSessionMapToWeek(int days, int periods);

}  // namespace files
