/*
 * Gives units that are connected through chains or relations, directly or by way of others, the
 * same cluster number. NumberClustersInto takes the lowest unit without a number, opens a cluster
 * and lets SpreadCluster pass the number on until nothing changes. The two public numbering
 * functions differ only in the tables they supply: the working timetable's own, or local ones.
 */
#include "model/working/unit_clusters.h"

#include <algorithm>

#include "model/lists/unit_relations.h"
#include "model/records/model_header.h"
#include "model/working/working_timetable.h"

namespace model {
namespace {

constexpr int kChainAndBothRelations = 2;

// Gives `cluster` to every unit of u's relation neighbourhood that has no
// number yet; true when one was given.
bool SpreadCluster(int u, int cluster, WordTable& numbers) {
  bool changed = false;
  for (int k = 0;; ++k) {
    const int r = EnumerateUnitRelations(u, k, kChainAndBothRelations);
    if (r <= 0) return changed;
    // Units that already have a number are left alone, so a repeated call reports no change and
    // the spreading comes to an end.
    if (static_cast<std::size_t>(r) < numbers.size() && numbers[r] == 0) {
      numbers[r] = static_cast<std::int16_t>(cluster);
      changed = true;
    }
  }
}

int NumberClustersInto(int units, WordTable& numbers, ByteTable& visited) {
  // The last index must exist in both tables: sizes 101 and 90 allow units up to 89. An empty
  // table gives -1 and the loop does not run.
  units = std::min<int>(units, static_cast<int>(std::min(numbers.size(), visited.size())) - 1);
  std::fill(numbers.begin(), numbers.end(), 0);
  std::fill(visited.begin(), visited.end(), 0);
  int count = 0;
  for (int j = 1; j <= units; ++j) {
    if (numbers[j] != 0) continue;
    numbers[j] = static_cast<std::int16_t>(++count);
    visited[j] = 1;
    bool changed = SpreadCluster(j, count, numbers);
    // Another pass is needed when a unit numbers one that the pass has already gone by: if 1 leads
    // to 5 and 5 to 3, unit 3 is spread only in the second pass.
    while (changed) {
      changed = false;
      // All units below j already have a number, so the search can start after it.
      for (int k = j + 1; k <= units; ++k) {
        if (numbers[k] != count || visited[k]) continue;
        visited[k] = 1;
        // The call stands first so that it still runs when changed is already true.
        changed = SpreadCluster(k, count, numbers) || changed;
      }
    }
  }
  return count;
}

}  // namespace

int NumberUnitClusters() {
  WorkingTimetable& w = Working();
  // This overwrites unitScratch, so nothing kept there survives the call.
  return NumberClustersInto(w.units, w.base.unitClusterNumbers, w.base.unitScratch);
}

std::vector<std::int16_t> ComputeUnitClusters() {
  // One extra element lets unit numbers serve directly as indexes.
  const std::size_t size = static_cast<std::size_t>(UnitCount()) + 1;
  WordTable numbers(size, 0);
  ByteTable visited(size, 0);
  NumberClustersInto(UnitCount(), numbers, visited);
  return numbers;
}

int UnitClusterNumber(int unit) {
  const WordTable& numbers = Working().base.unitClusterNumbers;
  return unit >= 0 && static_cast<std::size_t>(unit) < numbers.size() ? numbers[unit] : 0;
}

}  // namespace model
