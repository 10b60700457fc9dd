// Time to rebuild the blocks list of the fixture's large school under a
// two-criterion selection ("HSem: 2 o Prof: <the first teacher>") sorted
// by four keys (group, subject descending, teacher, number), as the blocks
// window rebuilds it after every change. Prints the median of 21 rebuilds.
#include <cstdio>
#include <cstdlib>

#include "model/model.h"
#include "platform/application.h"
#include "platform/testing/driver.h"
#include "tests/benchmarks/median.h"
#include "tests/fixtures/school_builder.h"

namespace {

constexpr int kRounds = 21;
constexpr int kWeeklyHoursCode = 6;
constexpr int kTeacherCode = 3;

void SetTwoCriteriaAndFourKeys() {
  std::uint8_t* state = model::ActiveSelectionState().data();
  model::ResetSelectionState(state);
  state[model::kCriterionCodesOffset] = kWeeklyHoursCode;
  state[model::kCriterionJoinersOffset] = model::kJoinAnd;
  model::SetCriterionValue(state, 0, 2);
  state[model::kCriterionCodesOffset + 1] = kTeacherCode;
  state[model::kCriterionJoinersOffset + 1] = model::kJoinOr;
  model::SetCriterionValue(state, 1, 1);
  // Priorities: group 0, subject 1 (descending), teacher 2, number 3.
  const std::uint8_t keys[model::kSortKeyCount] = {3, 1 | model::kSortKeyDescending, 0, 4, 2, 5, 6, 7};
  for (int k = 0; k < model::kSortKeyCount; ++k) state[model::kSortSpecKeysOffset + k] = keys[k];
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::InitApplication(argc, argv);
  platform::driver::InstallTestDriver();
  fixtures::BuildSchool(fixtures::LargeSchool());
  model::BuildBlockOffsets();
  SetTwoCriteriaAndFourKeys();
  int listed = 0;
  const auto times = bench::TimeRounds(kRounds, [&] { listed = model::RebuildBlockSelection()->count; });
  std::printf("large school: %d blocks, %d listed\n", model::BlockCount(), listed);
  bench::PrintMedian("blocks list rebuild, two criteria, four keys:", times);
  model::FreeSelectionBuffers();
  std::fflush(stdout);
  platform::ShutdownApplication();
  return 0;
}
