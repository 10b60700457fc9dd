#include "runs/gap_alternation.h"

#include "platform/os.h"
#include "runs/runs.h"

namespace runs {
namespace {

unsigned started = 0;

int RunRemover(GapRemover remover, int argument) {
  return remover == GapRemover::kIndefinite ? RemoveGapsRun(argument) : RefillRun(argument);
}

}  // namespace

unsigned AlternationStart() { return started; }

void AlternateGapRemovers(GapRemover first, int argument) {
  started = 0;
  GapRemover remover = first;
  const unsigned firstStart = platform::TickCount();
  int result = RunRemover(remover, argument);
  while (result != 0) {
    if (started == 0) started = firstStart;
    remover = remover == GapRemover::kIndefinite ? GapRemover::kRefill : GapRemover::kIndefinite;
    result = RunRemover(remover, kContinuation);
  }
  started = 0;
}

}  // namespace runs
