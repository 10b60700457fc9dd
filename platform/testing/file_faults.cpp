/*
 * Decides, through one hook, whether a file step fails: the arming functions fill the shared state
 * that Step counts against.
 */
#include "platform/testing/file_faults.h"

#include <unistd.h>

#include "platform/internal/file_faults.h"

namespace platform::driver {
namespace {

struct Injection {
  FileFault fault = FileFault::None;
  int at = 0;
  int counted = 0;
  int seekAt = 0;
  int seeksCounted = 0;
  int readAt = 0;
  int readsCounted = 0;
};

Injection& State() {
  static Injection injection;
  return injection;
}

bool Step(FileStep step) {
  Injection& s = State();
  // Seeks and reads return here, so they never move the main counter.
  if (step == FileStep::Seek) return s.seekAt > 0 && ++s.seeksCounted == s.seekAt;
  if (step == FileStep::Read) return s.readAt > 0 && ++s.readsCounted == s.readAt;
  // With n = 3 the third call matches; with n = 0 none does and the steps are only counted.
  if (++s.counted != s.at) return false;
  if (s.fault == FileFault::Die) ::_exit(kFileFaultExitCode);
  return s.fault == FileFault::Fail;
}

}  // namespace

void InjectFileFault(FileFault fault, int n) {
  // Replaces the whole state, so seek and read faults must be armed after this.
  State() = Injection{fault, n, 0};
  SetFileFaultHook(Step);
}

void InjectSeekFault(int n) {
  State().seekAt = n;
  State().seeksCounted = 0;
  SetFileFaultHook(Step);
}

void InjectShortRead(int n) {
  State().readAt = n;
  State().readsCounted = 0;
  SetFileFaultHook(Step);
}

int CountedFileOperations() { return State().counted; }

void ClearFileFault() {
  SetFileFaultHook({});
  State() = Injection{};
}

}  // namespace platform::driver
