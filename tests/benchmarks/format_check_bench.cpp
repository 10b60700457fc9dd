// Times the format check of "Comprobar formatos" over the large school:
// every ordinary group, every room alone in its ring and every teacher,
// with the working timetable built as the command builds it. Prints the
// time of the whole check (median of three rounds), the elements checked
// and the questions the check asked.
#include <cstdio>
#include <vector>

#include "model/model.h"
#include "platform/application.h"
#include "platform/testing/message_boxes.h"
#include "runs/format_feasibility.h"
#include "runs/format_records.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"

namespace {

constexpr int kRounds = 3;

bool Checked(int kind, int element) {
  if (kind == model::kGroups) return model::IsMultipleGroup(element) == 0;
  return element > 0 && (kind == model::kTeachers || model::GetRoomMaxClasses(element) == 0);
}

}  // namespace

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchool(argc, argv);
  if (model::BuildPlacementTables(2, 0) != 0) {
    std::fprintf(stderr, "the generator build failed\n");
    return 1;
  }
  std::vector<std::uint8_t> classes;
  runs::ClassifyGroupsByHalfDay(classes);
  int elements = 0;
  const std::vector<double> ms = bench::TimeRounds(kRounds, [&] {
    elements = 0;
    platform::driver::ClearShownMessageBoxes();
    for (int kind = model::kGroups; kind <= model::kTeachers; ++kind) {
      for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
        if (!Checked(kind, e)) continue;
        ++elements;
        runs::CheckElementFormatsPolled(kind, e, classes, [] { return false; });
      }
    }
  });
  std::printf("large school: %d units; format check of %d elements: %.1f ms (median of %d rounds), %zu questions\n",
              units, elements, bench::Median(ms), kRounds, platform::driver::ShownMessageBoxes().size());
  model::FreePlacementTables();
  model::FreeBaseTables(true);
  platform::ShutdownApplication();
  return 0;
}
