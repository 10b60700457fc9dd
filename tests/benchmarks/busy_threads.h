#pragma once
// Threads that keep cores busy for as long as they live, standing for the
// other programs of a loaded desktop, so that a benchmark measures how its
// work slows down beside them. Each spins without a pause or a system call;
// the scheduler spreads them over the CPUs the process may run on.
#include <atomic>
#include <thread>
#include <vector>

namespace bench {

class BusyThreads {
 public:
  explicit BusyThreads(int count) {
    for (int i = 0; i < count; ++i) {
      threads_.emplace_back([this] {
        while (!stop_.load(std::memory_order_relaxed)) {
        }
      });
    }
  }
  ~BusyThreads() {
    stop_.store(true);
    for (std::thread& t : threads_) t.join();
  }
  BusyThreads(const BusyThreads&) = delete;
  BusyThreads& operator=(const BusyThreads&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

}  // namespace bench
