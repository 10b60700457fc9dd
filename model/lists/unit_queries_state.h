#pragma once
// The one state object of the unit queries, the element totals and the unit
// selection helpers: the options set from the program preferences and the
// room contention table while it exists.
#include <cstdint>
#include <vector>

#include "model/records/element_totals.h"
#include "model/lists/unit_queries.h"

namespace model {

struct QueryState {
  UnitListViewOptions unitList;
  TotalsOptions totals;
  std::vector<std::uint8_t> roomContention;  // RoomContentionTable
};

QueryState& Queries();

}  // namespace model
