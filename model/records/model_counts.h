#pragma once
// The counts the model's files ask most: groups, rooms and periods per day.
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/parameter_block.h"

namespace model {

inline int Groups() { return ElementCountOfKind(kGroups); }
inline int Rooms() { return ElementCountOfKind(kRooms); }
inline int Periods() { return PeriodsPerDay(); }

}  // namespace model
