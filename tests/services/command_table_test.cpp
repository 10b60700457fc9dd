// A command table finds the row of a single id or of a run of ids, runs its
// handler with the arguments given, and leaves other ids alone.
#include <gtest/gtest.h>

#include <vector>

#include "services/command_table.h"

namespace {

std::vector<int> ran;

using Handler = void (*)(int id, int extra);
constexpr services::CommandHandler<Handler> kTable[] = {
    {10, [](int id, int extra) { ran.push_back(id * 100 + extra); }},
    {20, [](int id, int extra) { ran.push_back(-(id * 100 + extra)); }, 23},
};

TEST(CommandTable, FindsSingleIdsAndRunsOfIds) {
  struct Case {
    int id;
    bool found;
  };
  for (const Case c : {Case{10, true}, Case{11, false}, Case{9, false}, Case{19, false}, Case{20, true}, Case{22, true},
                       Case{23, true}, Case{24, false}, Case{0, false}}) {
    EXPECT_EQ(services::FindCommandHandler(kTable, c.id) != nullptr, c.found) << c.id;
  }
}

TEST(CommandTable, RunsTheHandlerOfTheRowWithItsArguments) {
  ran.clear();
  EXPECT_TRUE(services::RunCommandHandler(kTable, 10, 10, 7));
  EXPECT_TRUE(services::RunCommandHandler(kTable, 21, 21, 3));
  EXPECT_FALSE(services::RunCommandHandler(kTable, 15, 15, 1));
  EXPECT_EQ(ran, (std::vector<int>{1007, -2103}));
}

}  // namespace
