#pragma once
// The shares of the preferences report: where in the half day the classes of
// the groups stand (central or extreme periods, morning or afternoon), and
// the class tallies of the teachers that are most frequent.
#include "reports/preferences_report.h"

namespace reports {

// Slots 387-392 and 393-416 of the block.
void AddClassPositionShares(PreferencesReportBlock& block);

// 1 when every later period of the half of `period`, or every earlier one,
// is marked "N" for the group: the first and last periods of a half are
// always extreme.
int IsExtremePeriodOfGroup(int group, int day, int period);

}  // namespace reports
