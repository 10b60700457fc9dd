#pragma once
// Counts that the editors' dialogs read from the model again and again.
#include "model/model.h"

namespace editors {

inline int GroupCount() { return model::ElementCountOfKind(model::kGroups); }
inline int RoomCount() { return model::ElementCountOfKind(model::kRooms); }
inline int TeacherCount() { return model::ElementCountOfKind(model::kTeachers); }
// The days have a morning and an afternoon.
inline bool TwoShifts() { return model::DayTables().dayHalfCount > 1; }

}  // namespace editors
