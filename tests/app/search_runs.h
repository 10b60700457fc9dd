#pragma once
// What the tests of the commands that run a search share: the word of the
// parameter block that limits the search depth, and how long a headless run
// may take before it is given up.
#include <cstdint>

namespace apptest {

constexpr int kDepthWord = 49;
// A search that cannot finish runs until stopped: a minute at most.
constexpr std::uint32_t kSafetyLimit = 60000;

}  // namespace apptest
