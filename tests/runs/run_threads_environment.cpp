// The threads the runs of this program compute with: VAKO_RUN_THREADS when
// it is set (ctest runs the search's choices again with four), else the
// machine's default.
#include <gtest/gtest.h>

#include <cstdlib>

#include "runs/run_threads.h"

namespace {

class RunThreadsFromEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (const char* threads = std::getenv("VAKO_RUN_THREADS")) runs::SetRunThreads(std::atoi(threads));
  }
};

[[maybe_unused]] const ::testing::Environment* const kRunThreadsEnvironment =
    ::testing::AddGlobalTestEnvironment(new RunThreadsFromEnvironment);

}  // namespace
