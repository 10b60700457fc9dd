// The walk over combinations of candidate groups that the group trials
// share: sizes from 2 in increasing order, the combinations of a size in
// increasing order, prefixes the reach rules out never extended (and each
// asked once), a size with a finding the last one, a stop at once.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "runs/group_findings.h"

namespace {

using Groups = std::vector<int>;

struct Walk {
  Groups findingAt;
  Groups stopAt;
  std::vector<Groups> analysed;
  std::map<Groups, int> asked;  // prefix -> times reach was asked

  int Run(const Groups& candidates) {
    return runs::ForEachCandidateCombination(
        candidates,
        [this](const Groups& sure, const Groups& possible) {
          ++asked[sure];
          // Every completion of the prefix lies among the later candidates.
          EXPECT_EQ(Groups(possible.begin(), possible.begin() + static_cast<long>(sure.size())), sure);
          return sure.front() != 11;
        },
        [this](const Groups& chosen) {
          analysed.push_back(chosen);
          if (chosen == stopAt) return runs::kTrialStop;
          return chosen == findingAt ? runs::kGroupFindingShown : runs::kTrialGoOn;
        });
  }
};

TEST(CandidateCombinations, PrefixesRuledOutAreNotExtendedAndEachIsAskedOnce) {
  Walk walk;
  EXPECT_EQ(walk.Run({10, 11, 12, 13}), runs::kTrialGoOn);
  const std::vector<Groups> expected = {{10, 11}, {10, 12}, {10, 13}, {12, 13},          // 11 first: ruled out
                                        {10, 11, 12}, {10, 11, 13}, {10, 12, 13},        // size 3
                                        {10, 11, 12, 13}};
  EXPECT_EQ(walk.analysed, expected);
  for (const auto& [prefix, times] : walk.asked) EXPECT_EQ(times, 1) << testing::PrintToString(prefix);
  EXPECT_EQ(walk.asked.count(Groups{11}), 1u);
}

TEST(CandidateCombinations, AFindingEndsTheWalkAfterItsSizeAndAStopAtOnce) {
  struct Case {
    Groups findingAt, stopAt;
    int result;
    std::size_t analysed;
  };
  for (const Case& c : {Case{{10, 12}, {}, runs::kGroupFindingShown, 4}, Case{{}, {10, 12}, runs::kTrialStop, 2}}) {
    Walk walk;
    walk.findingAt = c.findingAt;
    walk.stopAt = c.stopAt;
    EXPECT_EQ(walk.Run({10, 11, 12, 13}), c.result);
    EXPECT_EQ(walk.analysed.size(), c.analysed);
  }
}

}  // namespace
