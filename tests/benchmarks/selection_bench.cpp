// Times of the rebuild of the units list on the fixture's large school
// (about 4,000 units): with no criterion, with a subject criterion and with
// "Igual asig-prof-grupos y no incomp", which compares each unit with the
// others. Prints the median of five rebuilds of each.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "model/model.h"
#include "platform/application.h"
#include "platform/testing/driver.h"
#include "services/byte_fields.h"
#include "tests/benchmarks/median.h"
#include "tests/fixtures/school_builder.h"

namespace {

constexpr int kRounds = 5;

void SetSingleCriterion(int code, std::int32_t value) {
  std::uint8_t* state = model::ActiveSelectionState().data();
  model::ResetSelectionState(state);
  if (code < 0) return;
  state[model::kCriterionCodesOffset] = static_cast<std::uint8_t>(code);
  state[model::kCriterionJoinersOffset] = model::kJoinAnd;
  model::SetCriterionValue(state, 0, value);
}

void TimeRebuild(const char* what, int code, std::int32_t value) {
  SetSingleCriterion(code, value);
  int listed = 0;
  const double median = bench::Median(bench::TimeRounds(kRounds, [&] {
    model::RebuildUnitSelection();
    listed = model::UnitSelectionList().count;
  }));
  std::printf("%-44s median %8.2f ms  (%d units listed)\n", what, median, listed);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::InitApplication(argc, argv);
  platform::driver::InstallTestDriver();
  fixtures::BuildSchool(fixtures::LargeSchool());
  std::printf("large school: %d units\n", model::UnitCount());
  TimeRebuild("rebuild, no criterion", -1, 0);
  TimeRebuild("rebuild, code 0 (first subject)", 0, 0);
  TimeRebuild("rebuild, code 70 (equal subject-teacher-groups)", 70, 1);
  model::FreeSelectionBuffers();
  std::fflush(stdout);
  platform::ShutdownApplication();
  return 0;
}
