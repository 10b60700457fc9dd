#pragma once
// The median of a benchmark's timed rounds.
#include <algorithm>
#include <vector>

namespace bench {

inline double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace bench
