#pragma once
// The choice of a substitute by hand ("Elija profesor sustituto de ...",
// ElijaProfSus) for the substitute cell of the substitutions window: every
// teacher with a mark (A absent, S substituting, * best score, + best of
// the normal range), what each does at that period, the other substitutions
// of the date at that period and at its totally incompatible periods, the
// score of the selected teacher, the needs and the available substitutes,
// and the selected teacher's unit in the current-unit line.
#include "platform/types.h"
#include "substitutions/substitution_cell_walk.h"

namespace substitutions {

constexpr int kChoiceCancelled = -2;

// Whether the period of an absence record may be given a substitute: 0
// refuses (not an absence), 1 goes on; the user confirms when the class
// needs none (no class, complementary or substitute subject, groups away,
// only multiple groups).
int CheckSubstitutionNeed(int record, int period);

// The chosen teacher (0 or more), or kChoiceCancelled. The excursion cache
// of the cell's date is built by the caller.
int RunSubstituteChoiceDialog(platform::WindowHandle owner, const SubstitutionCell& cell, int record);

}  // namespace substitutions
