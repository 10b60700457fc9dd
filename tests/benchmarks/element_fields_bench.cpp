// Times of the element fields on the fixture's large school: the totals of
// each kind from the units, sorting the teachers by level and total units,
// and the free cells with options of every group and teacher. Prints one
// line per operation with the median of its rounds.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "model/model.h"
#include "platform/application.h"
#include "platform/testing/driver.h"
#include "tests/benchmarks/median.h"
#include "tests/fixtures/school_builder.h"

namespace {

template <typename Work>
void Time(const char* what, int rounds, Work work) {
  std::printf("%-52s median %8.3f ms  (%d rounds)\n", what, bench::Median(bench::TimeRounds(rounds, work)), rounds);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::InitApplication(argc, argv);
  platform::driver::InstallTestDriver();
  fixtures::BuildSchool(fixtures::LargeSchool());
  std::printf("large school: %d units, %d groups, %d teachers\n", model::UnitCount(),
              model::ElementCountOfKind(model::kGroups), model::ElementCountOfKind(model::kTeachers));
  static const char* const kNames[4] = {"FillTotalsFromUnits (subjects)", "FillTotalsFromUnits (groups)",
                                        "FillTotalsFromUnits (rooms)", "FillTotalsFromUnits (teachers)"};
  for (int kind = 0; kind < 4; ++kind) {
    model::SetDataWindowKind(kind, true);
    model::AllocateTotalsBuffer();
    Time(kNames[kind], 20, [] { model::FillTotalsFromUnits(); });
    if (kind != model::kTeachers) model::FreeTotalsBuffer();
  }
  // The teachers' data window is open with its totals: sort by level and total units.
  model::SetSortKeys(model::kTeachers, {4, 11});
  Time("BuildSortedElementOrder (teachers, keys 4 and 11)", 20, [] {
    model::Model().header[model::kHandOrderOffset + model::kTeachers] = 0;
    model::BuildSortedElementOrder(model::kTeachers);
  });
  model::FreeTotalsBuffer();
  model::SetDataWindowKind(0, false);
  Time("CountGridFreeCellsWithOptions (every group and teacher)", 50, [] {
    int sum = 0;
    for (int kind : {model::kGroups, model::kTeachers}) {
      for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
        model::Halves halves{};
        sum += model::CountGridFreeCellsWithOptions(model::AvailabilityGrid(model::ElementRecordAt(kind, e)), kind, e,
                                                    &halves);
      }
    }
    if (sum < 0) std::printf("?");
  });
  std::fflush(stdout);
  platform::ShutdownApplication();
  return 0;
}
