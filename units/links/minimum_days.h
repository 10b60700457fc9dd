#pragma once
// The least number of days a cluster of linked units needs (incompatible
// chains on different days, split partners on the same day), found by a
// greedy colouring of the cluster's chains; the validity of the units of a
// cluster kept equal, and the checks of the units on leaving their window.
#include <array>
#include <cstdint>
#include <vector>

namespace units {

constexpr int kShowMinimumDays = -1;
constexpr int kSilentMinimumDays = -2;
constexpr int kMostColouredDays = 8;

// The work arrays of the computation, one slot per unit number. `reached`
// survives between calls, so that a walk over all units computes each
// cluster once.
struct MinimumDaysWork {
  explicit MinimumDaysWork(int units);
  std::vector<int> cluster;             // the units of the cluster, in the order reached
  std::vector<std::uint16_t> degree;    // distinct chains incompatible with the unit's chain
  std::vector<std::uint8_t> mark;       // walk stamps, then day states while colouring
  std::vector<std::uint8_t> reached;    // 1 once the unit is in a cluster list
  int stamp = 0;
};

// Units put on each day, index 1 .. the days used.
using DayCounts = std::array<int, kMostColouredDays + 1>;

// Colours the cluster of `unit`. Mode kShowMinimumDays shows the result,
// kSilentMinimumDays does not; a teacher number (1 or more) keeps only the
// units with an entry of that teacher. The units considered times 65,536
// plus the days used (at most 8, with units left uncoloured beyond).
int MinimumDaysOfCluster(MinimumDaysWork& work, int unit, DayCounts& counts, int mode);

// Every unit takes the validity of the lowest unit of its cluster; when
// any changed, the change is saved and "Se han corregido errores de
// unidades no válidas ..." is shown.
void SyncClusterValidity();
// The checks of the units when the units window opens or closes: the unit
// records' consistency (its result when not 0), then one validity per
// cluster and the placements loaded once (the number of placement errors,
// low byte). 0 when the units hold no error. The active selection is kept.
int CheckUnitsOnLeave();

}  // namespace units
