// Times of loading the working timetable and building the generator tables
// of the large school (60 groups, about 120 teachers, about 4,000 units).
// Prints the median of eleven runs of each.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "generator/generator.h"
#include "model/working/generator_tables.h"
#include "model/model.h"
#include "platform/testing/driver.h"
#include "platform/testing/message_boxes.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"
#include "tests/fixtures/school_builder.h"

namespace {

using Clock = std::chrono::steady_clock;

// The double representation keeps fractions of a millisecond: 1,500 microseconds give 1.5, not 1.
double Milliseconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchool(argc, argv);
  // Element 0 is left out of the teacher and room counts, while groups are counted in full.
  std::printf("large school: %d groups, %d teachers, %d rooms, %d units\n", model::ElementCountOfKind(model::kGroups),
              model::ElementCountOfKind(model::kTeachers) - 1, model::ElementCountOfKind(model::kRooms) - 1, units);
  std::vector<double> base;
  std::vector<double> load;
  std::vector<double> generator;
  // An odd number of runs gives Median a single middle value: index 11 / 2 = 5, the sixth
  // smallest.
  for (int run = 0; run < 11; ++run) {
    const Clock::time_point start = Clock::now();
    if (model::BuildBaseTables(true, 0) != 0) {
      std::fprintf(stderr, "the base build failed\n");
      return 1;
    }
    const Clock::time_point built = Clock::now();
    // Loads once more into the base tables just built, so this interval holds the load alone. It
    // must stay ahead of FreeBaseTables.
    model::LoadWorkingTimetable();
    const Clock::time_point loaded = Clock::now();
    // Frees the base tables so that the next build starts without them and its time includes a
    // base build of its own. The freeing falls between loaded and again, so no interval counts it.
    model::FreeBaseTables(true);
    const Clock::time_point again = Clock::now();
    if (model::BuildPlacementTables(2, 0x20) != 0) {
      std::fprintf(stderr, "the generator build failed\n");
      return 1;
    }
    const Clock::time_point done = Clock::now();
    // Done after the last time point, so it is not timed, and the next run starts again without
    // tables.
    model::FreePlacementTables();
    model::FreeBaseTables(true);
    base.push_back(Milliseconds(start, built));
    load.push_back(Milliseconds(built, loaded));
    generator.push_back(Milliseconds(again, done));
  }
  // The three medians are taken separately, so they may come from different runs.
  std::printf("base tables with their load: %.2f ms\n", bench::Median(base));
  std::printf("load of the working timetable alone: %.2f ms\n", bench::Median(load));
  std::printf("generator tables (base, load and generator half): %.2f ms\n", bench::Median(generator));
  std::printf("message boxes shown: %zu\n", platform::driver::ShownMessageBoxes().size());
  platform::ShutdownApplication();
  return 0;
}
