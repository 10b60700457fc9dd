#include "services/worker_pool.h"

#include <algorithm>
#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace services {
namespace {

// How long a thread with nothing to do watches for the next batch before it
// sleeps: the batches of a run come up to a few milliseconds apart, and
// waking a sleeping thread costs more than most of their items.
constexpr std::chrono::milliseconds kWatchTime{5};
constexpr int kPausesBetweenClockReads = 64;

// A short pause of a thread that waits on a flag another thread sets.
void CpuPause() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#else
  std::this_thread::yield();
#endif
}

}  // namespace

WorkerPool::WorkerPool(int threads) {
  for (int slot = 1; slot < threads; ++slot) workers_.emplace_back([this, slot] { Work(slot); });
}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    published_.store(batch_.id + 1);
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

int WorkerPool::MachineThreads(int limit) {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores, 1, std::max(limit, 1));
}

void WorkerPool::ComputeItems(const Batch& batch, int slot) {
  std::uint64_t ticket = ticket_.load();
  while (ticket >> 32 == batch.id && static_cast<int>(ticket & 0xFFFFFFFFu) < batch.count) {
    if (!ticket_.compare_exchange_weak(ticket, ticket + 1)) continue;
    try {
      (*batch.item)(static_cast<int>(ticket & 0xFFFFFFFFu), slot);
    } catch (...) {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (!failure_) failure_ = std::current_exception();
    }
    done_.fetch_add(1);
    ticket = ticket_.load();
  }
}

void WorkerPool::WatchForBatch(std::uint32_t seen) const {
  const auto until = std::chrono::steady_clock::now() + kWatchTime;
  while (true) {
    for (int i = 0; i < kPausesBetweenClockReads; ++i) {
      if (published_.load(std::memory_order_acquire) != seen) return;
      CpuPause();
    }
    if (std::chrono::steady_clock::now() >= until) return;
  }
}

void WorkerPool::Work(int slot) {
  std::uint32_t seen = 0;
  while (true) {
    WatchForBatch(seen);
    Batch batch;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!stopping_ && batch_.id == seen) {
        ++sleeping_;
        wake_.wait(lock, [&] { return stopping_ || batch_.id != seen; });
        --sleeping_;
      }
      if (stopping_) return;
      batch = batch_;
      seen = batch.id;
    }
    ComputeItems(batch, slot);
  }
}

void WorkerPool::Run(int count, const std::function<void(int index, int slot)>& item) {
  if (workers_.empty() || count <= 1) {
    for (int i = 0; i < count; ++i) item(i, 0);
    return;
  }
  Batch batch;
  bool sleepers = false;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    batch = {batch_.id + 1, count, &item};
    batch_ = batch;
    failure_ = nullptr;
    done_.store(0);
    ticket_.store(std::uint64_t{batch.id} << 32);
    published_.store(batch.id, std::memory_order_release);
    sleepers = sleeping_ > 0;
  }
  if (sleepers) wake_.notify_all();
  ComputeItems(batch, 0);
  // The last items: watched, giving the core up now and then to a worker
  // that the machine stopped in the middle of one.
  for (int i = 1; done_.load(std::memory_order_acquire) < count; ++i) {
    CpuPause();
    if (i % kPausesBetweenClockReads == 0) std::this_thread::yield();
  }
  std::exception_ptr failure;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    failure.swap(failure_);
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace services
