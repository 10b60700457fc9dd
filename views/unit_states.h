#pragma once
// A unit's state in the working timetable as the editor's searches and the
// room assignment read it.
#include "model/model.h"

namespace views {

inline bool IsUnplaced(int unit) { return model::UnitCellInWorkingTimetable(unit) == model::kNoCell; }

inline bool IsSplitUnit(int unit) { return (model::UnitRunFlagsInWorkingTimetable(unit) & model::kRunSplitInChain) != 0; }

}  // namespace views
