#pragma once
// The set of minima that Quitar huecos con reponer tries to lower: bit 1
// minimum I, 2 minimum II, 4 minimum III (8 and 16 name IV and V).
#include <string>

namespace runs {

// The set of the open timetable's "Quitar huecos con reponer" settings
// ("Intentar bajar"), and that set changed (the byte's other bits kept).
int RefillMinimaSet();
void SetRefillMinimaSet(int set);

// The minima of the set as "I", "II", "III", "IV", "V" joined by "-".
std::string FormatMinimaSet(int set);
// The set after (or, with back, before) set in the order I, II, III,
// I-II, I-III, II-III, I-II-III, staying at the ends; a set outside that
// order counts as one past the last.
int StepMinimaSet(int set, bool back);

}  // namespace runs
