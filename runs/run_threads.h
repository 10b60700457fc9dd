#pragma once
// The threads a generation run computes with. A run keeps a fixed pool of
// workers from its start to its end (RunThreadsScope); the run's own thread
// hands them batches of evaluations that do not depend on each other and
// takes the answers in the order the search asks for them, so that every
// choice is the one the run makes on one thread. Each computing thread has
// evaluation scratch of its own; the workers never paint, poll or touch a
// window.
#include <vector>

namespace generator {
struct AsideScratch;
}
namespace services {
class WorkerPool;
}

namespace runs {

// The threads a run computes with, its own included: by default the
// machine's cores, at most 16; 1 computes everything on the run's thread.
int RunThreads();
// Sets them (0: back to the default).
void SetRunThreads(int threads);

// The pool of the run under way while the scope lives (none with one
// thread); its workers are stopped and joined when the scope ends, however
// the run ends.
class RunThreadsScope {
 public:
  RunThreadsScope();
  ~RunThreadsScope();
  RunThreadsScope(const RunThreadsScope&) = delete;
  RunThreadsScope& operator=(const RunThreadsScope&) = delete;
};

// The workers of the run under way, null when it has none.
services::WorkerPool* RunWorkers();
// One evaluation scratch per computing thread of the run's pool, taken
// afresh from the run's state (on the run's thread, before a batch).
std::vector<generator::AsideScratch>& PreparedScratch();

}  // namespace runs
