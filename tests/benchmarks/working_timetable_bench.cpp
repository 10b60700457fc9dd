// Time to build and free the base tables of the working timetable for the
// fixture's large school (60 groups, about 120 teachers, about 4,000 units).
// Prints the median of several builds in milliseconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "model/model.h"
#include "model/working/working_timetable.h"
#include "platform/application.h"
#include "platform/testing/driver.h"
#include "tests/fixtures/school_builder.h"

int main(int argc, char** argv) {
  platform::InitApplication(argc, argv);
  platform::driver::InstallTestDriver();
  const int units = fixtures::BuildSchool(fixtures::LargeSchool());
  std::vector<double> times;
  for (int run = 0; run < 11; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const int result = model::BuildBaseTables(true, 0);
    const auto built = std::chrono::steady_clock::now();
    model::FreeBaseTables(true);
    if (result != 0) {
      std::printf("build failed: %d\n", result);
      return 1;
    }
    times.push_back(std::chrono::duration<double, std::milli>(built - start).count());
  }
  std::sort(times.begin(), times.end());
  std::printf("BuildBaseTables, %d units, %d teachers, %d groups: median %.2f ms (min %.2f, max %.2f)\n", units,
              model::ElementCountOfKind(model::kTeachers) - 1, model::ElementCountOfKind(model::kGroups),
              times[times.size() / 2], times.front(), times.back());
  platform::ShutdownApplication();
  return 0;
}
