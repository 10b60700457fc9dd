#pragma once
// The two data-presence flags that decide what the totals and tips show:
// the data window's period flag (some period of the day has a negative
// per-period value, a whole-hour period) and the subject-values flag (some
// subject has a module value other than "1"), which is the counters'
// by-category option.

namespace model {

// Recomputes the period flag of the day tables; returns it.
int RecomputePeriodFlag();

// Recomputes both flags; returns the subject-values flag (1 when set).
// Called after a timetable is loaded, when the subjects' data window closes
// and after the element dialogs change a subject.
int UpdateDataFlags();

}  // namespace model
