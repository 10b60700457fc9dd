#pragma once
// The teachers' side of the totals of preferences: their classes by the
// kind of group they teach, and the flags of those who keep fewer available
// cells than their share of afternoons and extreme periods.
#include "reports/preference_totals.h"

namespace reports {

// Walks the blocks or units of the source: each entry's class counts for its
// chosen teacher by the kind of the first chosen group that has one.
void CountTeacherClassesByGroupKind(PreferenceTotals& s);
// The share flags of every teacher and the counts below the share.
void FlagTeachersBelowShare(PreferenceTotals& s);

}  // namespace reports
