/*
 * Holds the thread count, worker pool and scratch of a run in one function-local static shared by
 * the functions here. A scope's constructor makes the pool and its destructor drops it, so a
 * pointer from RunWorkers must not outlive the scope.
 */
#include "runs/run_threads.h"

#include <algorithm>
#include <memory>

#include "generator/aside_evaluation.h"
#include "services/worker_pool.h"

namespace runs {
namespace {

constexpr int kMostThreads = 16;

struct Threads {
  int chosen = 0;  // 0: the machine's
  std::unique_ptr<services::WorkerPool> pool;
  std::vector<generator::AsideScratch> scratch;
};

Threads& RunThreadState() {
  static Threads threads;
  return threads;
}

}  // namespace

int RunThreads() {
  const int chosen = RunThreadState().chosen;
  return chosen > 0 ? std::min(chosen, kMostThreads) : services::WorkerPool::MachineThreads(kMostThreads);
}

void SetRunThreads(int threads) { RunThreadState().chosen = threads; }

RunThreadsScope::RunThreadsScope() {
  Threads& t = RunThreadState();
  // The pool takes its size here; a later SetRunThreads leaves an existing pool unchanged.
  if (RunThreads() > 1) t.pool = std::make_unique<services::WorkerPool>(RunThreads());
}

RunThreadsScope::~RunThreadsScope() {
  Threads& t = RunThreadState();
  t.pool.reset();
  t.scratch.clear();
}

services::WorkerPool* RunWorkers() { return RunThreadState().pool.get(); }

std::vector<generator::AsideScratch>& PreparedScratch() {
  Threads& t = RunThreadState();
  // Sized by the pool itself, not by RunThreads, which may have changed since.
  t.scratch.resize(t.pool != nullptr ? static_cast<std::size_t>(t.pool->Threads()) : 1);
  for (generator::AsideScratch& s : t.scratch) generator::PrepareAside(s);
  return t.scratch;
}

}  // namespace runs
