#pragma once
// A fixed set of worker threads that compute the items of a batch side by
// side with the thread that hands the batch over. That thread computes items
// too and returns once every item is done, so that nothing an item reads
// changes while one is computed and nothing of a batch outlives it; a worker
// that wakes late finds the batch taken and waits for the next. A worker
// with nothing to do watches for the next batch for a short while before it
// sleeps, and the handing thread wakes only sleeping ones: the batches of a
// run come milliseconds apart, and a wake costs more than most items. Items run
// nothing but their own work: no window, no polling. An exception an item
// throws is thrown again on the handing thread once every item is done.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace services {

class WorkerPool {
 public:
  // threads: the threads that compute a batch, the handing one included
  // (1 or less: no worker, every item on the handing thread).
  explicit WorkerPool(int threads);
  // Stops and joins the workers.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int Threads() const { return static_cast<int>(workers_.size()) + 1; }
  // Calls item(index, slot) once for every index in [0, count), in no fixed
  // order: slot is the computing thread (0 the handing thread, 1.. the
  // workers), so that each may use scratch memory of its own.
  void Run(int count, const std::function<void(int index, int slot)>& item);

  // The threads a machine's cores give: at least 1, at most `limit`.
  static int MachineThreads(int limit);

 private:
  struct Batch {
    std::uint32_t id = 0;
    int count = 0;
    const std::function<void(int, int)>* item = nullptr;
  };
  void Work(int slot);
  // Watches for a batch other than `seen` (or the pool's stop) for a short
  // while before the thread sleeps.
  void WatchForBatch(std::uint32_t seen) const;
  // Takes and computes items of the batch until none is left.
  void ComputeItems(const Batch& batch, int slot);

  std::mutex mutex_;
  std::condition_variable wake_;
  Batch batch_;
  bool stopping_ = false;
  int sleeping_ = 0;  // workers waiting on wake_
  // The id of the last batch handed over (or one past it when the pool
  // stops), which the watching workers read without the lock.
  std::atomic<std::uint32_t> published_{0};
  // The batch's id (high half) and its next item (low half): a thread takes
  // an item only of the batch it was woken for.
  std::atomic<std::uint64_t> ticket_{0};
  std::atomic<int> done_{0};  // items of the batch computed
  std::exception_ptr failure_;
  std::vector<std::thread> workers_;
};

}  // namespace services
