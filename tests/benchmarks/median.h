#pragma once
// The timed rounds of a benchmark and their median.
#include <algorithm>
#include <chrono>
#include <cstdio>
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

// "<what> median N ms over R runs (min N, max N)" on its own line.
inline void PrintMedian(const char* what, const std::vector<double>& ms) {
  std::printf("%s median %.1f ms over %zu runs (min %.1f, max %.1f)\n", what, Median(ms), ms.size(),
              *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()));
  std::fflush(stdout);
}

}  // namespace bench
