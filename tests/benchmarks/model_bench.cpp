// Times of the model's whole-data operations on the fixture's large school
// (60 groups, about 120 teachers, about 4,000 units). Prints one line per
// operation.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/application.h"
#include "platform/testing/driver.h"
#include "tests/benchmarks/median.h"
#include "tests/fixtures/school_builder.h"

namespace {

// Runs the work through bench::TimeRounds and sorts the times, so the last is the maximum and the
// middle one the median. For an even count that is the upper of the two middle times: with 100
// runs, index 50, the 51st smallest. repeats must be at least 1, since the mean divides by it.
template <typename Work>
void Time(const char* what, int repeats, Work work) {
  std::vector<double> ms = bench::TimeRounds(repeats, work);
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double v : ms) sum += v;
  std::printf("%-40s mean %8.3f ms  median %8.3f ms  max %8.3f ms  (%d runs)\n", what, sum / repeats,
              ms[ms.size() / 2], ms.back(), repeats);
}

}  // namespace

int main(int argc, char** argv) {
  // Has to come before InitApplication, because Qt picks its platform plugin when the application
  // object is created. The final 0 keeps a value already set in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::InitApplication(argc, argv);
  platform::driver::InstallTestDriver();
  fixtures::BuildSchool(fixtures::LargeSchool());
  if (!model::AllocateUndoBuffers()) return 1;
  std::printf("large school: %d units, %d blocks; undo snapshot %d bytes\n", model::UnitCount(), model::BlockCount(),
              model::UndoSnapshotSize());
  Time("TakeUndoSnapshot (new slot after an edit)", 100, [] {
    // Set inside the timed work, so each run starts with the edit flags on, whatever the previous
    // run left in them.
    model::Model().modifiedFlags |= model::kDataEditFlags;
    model::TakeUndoSnapshot(1, -1);
  });
  Time("TakeUndoSnapshot (newest slot again)", 100, [] { model::TakeUndoSnapshot(2, -1); });
  // The restores and section reads come after the snapshot timings, whose snapshots they look up
  // by age.
  Time("RestoreUndoSnapshot (age 3)", 20, [] { model::RestoreUndoSnapshot(3); });
  Time("UndoSnapshotSection (age 5, teachers)", 100, [] { model::UndoSnapshotSection(5, 3); });
  model::FreeUndoBuffers();
  std::fflush(stdout);
  platform::ShutdownApplication();
  return 0;
}
