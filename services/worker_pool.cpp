#include "services/worker_pool.h"

#include <algorithm>

namespace services {

WorkerPool::WorkerPool(int threads) {
  for (int slot = 1; slot < threads; ++slot) workers_.emplace_back([this, slot] { Work(slot); });
}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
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

void WorkerPool::Work(int slot) {
  std::uint32_t seen = 0;
  while (true) {
    Batch batch;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || batch_.id != seen; });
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
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    batch = {batch_.id + 1, count, &item};
    batch_ = batch;
    failure_ = nullptr;
    done_.store(0);
    ticket_.store(std::uint64_t{batch.id} << 32);
  }
  wake_.notify_all();
  ComputeItems(batch, 0);
  while (done_.load() < count) std::this_thread::yield();
  std::exception_ptr failure;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    failure.swap(failure_);
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace services
