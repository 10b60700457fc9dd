#include "runs/gap_alternation.h"

#include <map>
#include <optional>
#include <string>

#include "model/model.h"
#include "platform/os.h"
#include "runs/runs.h"

namespace runs {
namespace {

// The undo actions of the two removers: "Quitar huecos/Indefinido" and
// "Quitar huecos con reponer".
constexpr int kUndoIndefinite = 58;
constexpr int kUndoRefill = 57;

unsigned started = 0;
std::optional<std::map<std::string, std::string>> sharedNames;

int RunRemover(GapRemover remover, int argument) {
  return remover == GapRemover::kIndefinite ? RemoveGapsRun(argument) : RefillRun(argument);
}

}  // namespace

unsigned AlternationStart() { return started; }

std::map<std::string, std::string>* AlternationResultNames() { return sharedNames ? &*sharedNames : nullptr; }

void AlternateGapRemovers(GapRemover first, int argument) {
  struct SharedNames {
    SharedNames() { sharedNames.emplace(); }
    ~SharedNames() { sharedNames.reset(); }
  } names;
  started = 0;
  // From the menu each remover's options dialog keeps the timetable for
  // undo; after another run nothing else does, and undoing would skip the
  // timetable that run left.
  if (argument != 0) model::TakeUndoSnapshot(first == GapRemover::kIndefinite ? kUndoIndefinite : kUndoRefill, 0);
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
