#pragma once
// The timed rounds of a benchmark and their median.
#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

inline double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Milliseconds of each of `rounds` runs of the work.
template <typename Work>
std::vector<double> TimeRounds(int rounds, Work work) {
  std::vector<double> ms;
  for (int i = 0; i < rounds; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return ms;
}

}  // namespace bench
