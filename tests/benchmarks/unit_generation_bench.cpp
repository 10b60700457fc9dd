// Time to generate the units of every block of the fixture's large school,
// as "Generar unidades..." does after deleting all units. Prints the median
// of 11 rounds.
#include <cstdio>
#include <cstdlib>

#include "model/lists/unit_generation.h"
#include "model/model.h"
#include "platform/application.h"
#include "platform/testing/driver.h"
#include "tests/benchmarks/median.h"
#include "tests/fixtures/school_builder.h"

namespace {

constexpr int kRounds = 11;

// Each round has to start from an empty unit table, or the generation would be timed on top of
// units left by the round before.
void DropAllUnits() {
  model::SetWordAt(model::TableData(model::kUnitTable), 0, model::kEndWord);
  // The count and the index are kept apart from the table, so both are brought into line with it
  // before any block is generated.
  model::SetElementCount(model::kCountUnits, 0);
  model::RebuildUnitIndex();
}

}  // namespace

int main(int argc, char** argv) {
  // The last argument 0 keeps a platform already set in the environment. It goes before
  // InitApplication because Qt picks its platform when the application object is created.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::InitApplication(argc, argv);
  platform::driver::InstallTestDriver();
  fixtures::BuildSchool(fixtures::LargeSchool());
  model::BuildBlockOffsets();
  int periods = 0;
  for (int block = 1; block <= model::BlockCount(); ++block) {
    model::ForEachBlockPeriod(model::BlockRecordAt(block), model::kSessionMaskClearFlags, true,
                              [&periods](model::ConstWords) { ++periods; });
  }
  // Never reset between rounds: a block that fails in every round is counted once for each, and a
  // single failure makes the exit code 1.
  int failed = 0;
  const auto times = bench::TimeRounds(kRounds, [&] {
    DropAllUnits();
    for (int block = 1; block <= model::BlockCount(); ++block) {
      failed += model::GenerateBlockUnits(block) != model::kGenerationDone ? 1 : 0;
    }
  });
  std::printf("large school: %d blocks of %d periods, %d units generated, %d failed\n", model::BlockCount(), periods,
              model::UnitCount(), failed);
  bench::PrintMedian("units of every block generated:", times);
  model::FreeBlockSessionList();
  std::fflush(stdout);
  platform::ShutdownApplication();
  return failed == 0 ? 0 : 1;
}
