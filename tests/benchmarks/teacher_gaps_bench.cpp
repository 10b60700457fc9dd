// Time to recount every teacher's gaps per day on the large school (60
// groups, about 120 teachers, about 4,000 units), as the runs and the
// evaluation of possible cells do after each change, and a check that the
// count allocates nothing. Prints the median of eleven recounts.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"

namespace {

std::atomic<long> allocations{0};

using Clock = std::chrono::steady_clock;

}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchoolTables(argc, argv);
  if (units < 0) return 1;
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  std::printf("large school: %d teachers, %d units\n", teachers - 1, units);
  std::array<std::uint8_t, model::kMaxDays> days{};
  std::array<std::uint8_t, 4 * model::kMaxDays> ranges{};
  std::vector<double> times;
  long total = 0;
  long allocated = 0;
  for (int run = 0; run < 11; ++run) {
    const long before = allocations.load();
    const Clock::time_point start = Clock::now();
    total = 0;
    for (int t = 1; t < teachers; ++t) {
      ranges.fill(255);
      total += generator::CountTeacherDayGaps(t, days.data(), model::HasTeacherTwoShiftsFlag(t), nullptr, ranges.data());
    }
    const Clock::time_point done = Clock::now();
    allocated += allocations.load() - before;
    times.push_back(std::chrono::duration<double, std::micro>(done - start).count());
  }
  const double median = bench::Median(times);
  std::printf("gaps of every teacher: %ld in total, median %.1f us per recount, %.2f us per teacher\n", total, median,
              median / (teachers - 1));
  std::printf("allocations while counting: %ld\n", allocated);
  model::FreePlacementTables();
  model::FreeBaseTables(true);
  platform::ShutdownApplication();
  return allocated == 0 ? 0 : 1;
}
