#pragma once
// Units tied together by unit chains and relation words form a cluster; the
// views, editors, unit commands, prints and runs colour and select by it.
#include <cstdint>
#include <vector>

namespace model {

// Numbers the clusters 1..count in the working timetable's cluster number
// table, in the order of each cluster's lowest unit; returns the count.
// Uses the unit scratch bytes as visited marks.
int NumberUnitClusters();
// The cluster number of every unit (index 0 unused) numbered the same way,
// without the working timetable.
std::vector<std::int16_t> ComputeUnitClusters();
// The cluster of a unit after NumberUnitClusters (0 out of range).
int UnitClusterNumber(int unit);

}  // namespace model
