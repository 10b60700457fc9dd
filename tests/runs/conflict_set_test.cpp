// The largest set of flagged units that need pairwise different cells:
// identical units weighted together, what does not count as a shared
// element, and the question that abandons a long analysis.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "platform/testing/clock.h"
#include "platform/testing/message_boxes.h"
#include "runs/conflict_set.h"
#include "runs/panel_surface.h"
#include "runs/run_frame.h"
#include "services/polling.h"
#include "services/shell_state.h"
#include "tests/runs/recording_panel.h"
#include "tests/runs/search_week.h"

using namespace search_test;

namespace {

class ConflictSet : public CommandTest {};

// The flags are indexed by unit number and units count from 1, so the vector has one slot more
// than there are units and slot 0 is cleared to stand for no unit. For two units it is 0, flagged,
// flagged.
std::vector<std::uint8_t> AllFlagged(int units) {
  std::vector<std::uint8_t> flags(static_cast<std::size_t>(units + 1), setup::kConflictFlagged);
  flags[0] = 0;
  return flags;
}

// Tests the one bit and ignores the others, so a unit that still carries its flagged bit counts as
// in the set too.
bool InSet(const std::vector<std::uint8_t>& flags, int unit) { return (flags[unit] & setup::kConflictInSet) != 0; }

// A panel whose first drawing (the run clock) lets 31 seconds pass.
class SlowPanel final : public runs::PanelSurface {
 public:
  // The object puts itself in place as the drawing surface and the destructor takes it out again,
  // so it has to live for the whole analysis. Copying is deleted because the surface registered is
  // this very object, and a copy going out of scope would unregister it.
  SlowPanel() { runs::UsePanelSurface(this); }
  ~SlowPanel() override { runs::UsePanelSurface(nullptr); }
  SlowPanel(const SlowPanel&) = delete;
  SlowPanel& operator=(const SlowPanel&) = delete;
  int Text(int column, int, std::string_view text, int, bool) override {
    // Only the first drawing moves the clock. The jump is 31 seconds in all, however many texts
    // the analysis draws afterwards.
    if (!advanced_) platform::driver::AdvanceFixedClock(31000);
    advanced_ = true;
    return column + static_cast<int>(text.size());
  }
  // Goes through Text so that clearing a box also counts as the first drawing, whichever of the
  // two comes first.
  void ClearBox(int, int, int, int) override { Text(0, 0, "", 0, false); }
  void HorizontalLine(int) override {}
  int Columns() override { return 100; }

 private:
  bool advanced_ = false;
};

// The five units differ in groups and room, so they are not identical and only the shared teacher
// ties them together. The sixth shares groupA with units 1 and 5 but nothing with 2, 3 and 4, so
// it cannot join them; the best set holding it is 1, 5 and 6, of weight 3.
TEST_F(ConflictSet, FiveUnitsOfOneTeacherFormASetOfWeightFive) {
  SearchWeek week;
  const int t = week.teacher1;
  week.Add({{SearchWeek::Class(t, {week.groupA})}});
  week.Add({{SearchWeek::Class(t, {week.groupB})}});
  week.Add({{SearchWeek::Class(t, {})}});
  week.Add({{SearchWeek::Class(t, {}, week.room)}});
  week.Add({{SearchWeek::Class(t, {week.groupA, week.groupB})}});
  const int other = week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}});
  week.Write();
  std::vector<std::uint8_t> flags = AllFlagged(6);
  int weight = -1;
  EXPECT_EQ(runs::FindLargestConflictSet(flags, 0, &weight), 1);
  EXPECT_EQ(weight, 5);
  for (int u = 1; u <= 5; ++u) EXPECT_TRUE(InSet(flags, u)) << u;
  EXPECT_FALSE(InSet(flags, other));
}

TEST_F(ConflictSet, IdenticalUnitsCountByTheirNumber) {
  SearchWeek week;
  for (int i = 0; i < 3; ++i) week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
  week.Add({{SearchWeek::Class(week.teacher2, {week.groupB})}});
  week.Write();
  std::vector<std::uint8_t> flags = AllFlagged(4);
  flags[4] = 0;  // not flagged: neither counted nor marked
  int weight = 0;
  EXPECT_EQ(runs::FindLargestConflictSet(flags, 0, &weight), 1);
  EXPECT_EQ(weight, 3);
  EXPECT_TRUE(InSet(flags, 1) && InSet(flags, 2) && InSet(flags, 3));
  EXPECT_FALSE(InSet(flags, 4));
  // A unit left out keeps the mark its caller gave it.
  flags = AllFlagged(4);
  // Unit 4 now comes in with the set bit but without the flagged bit. The whole byte is compared
  // afterwards, so the call may neither clear the mark nor add another.
  flags[4] = setup::kConflictInSet;
  EXPECT_EQ(runs::FindLargestConflictSet(flags, 0, &weight), 1);
  EXPECT_EQ(flags[4], setup::kConflictInSet);
}

// Units sharing only a multiple group, or a room of a ring of equivalent
// rooms, may share a cell; units that name no counted element weigh 0.
TEST_F(ConflictSet, ElementsThatDoNotMakeAConflict) {
  struct Case {
    const char* name;
    int shared;  // 0 multiple group, 1 equivalent room, 2 nothing counted
    int weight;
  };
  // The expected weight is 1 in the first two cases because each unit still names its own teacher,
  // so one unit alone forms a set. In the last case not even a single unit weighs anything.
  for (const Case c : {Case{"multiple group", 0, 1}, Case{"equivalent room", 1, 1}, Case{"nothing", 2, 0}}) {
    SCOPED_TRACE(c.name);
    SearchWeek week;
    const int other = fixtures::AddElement(model::kRooms, "A2", "Aula 2");
    if (c.shared == 0) {
      fixtures::MakeMultipleGroup(week.groupA, 2);
      week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
      week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}});
    } else if (c.shared == 1) {
      // Two links close the ring: week.room leads to the other room and that one back to
      // week.room.
      model::SetRoomEquivalentNext(model::RoomRecord(week.room), other);
      model::SetRoomEquivalentNext(model::RoomRecord(other), week.room);
      week.Add({{SearchWeek::Class(week.teacher1, {}, week.room)}});
      week.Add({{SearchWeek::Class(week.teacher2, {}, week.room)}});
    } else {
      week.Add({{SearchWeek::Class(0, {})}});
      week.Add({{SearchWeek::Class(0, {})}});
    }
    week.Write();
    std::vector<std::uint8_t> flags = AllFlagged(2);
    int weight = -1;
    runs::FindLargestConflictSet(flags, 0, &weight);
    EXPECT_EQ(weight, c.weight);
    // Which of the two units is marked stays open; only both at once would be wrong.
    EXPECT_FALSE(InSet(flags, 1) && InSet(flags, 2));
  }
}

// The two units share a teacher, so the full answer is a set of weight 2. Yes lets the analysis
// deliver it with result 1; No gives result 0, weight 0 and no mark on unit 1.
TEST_F(ConflictSet, TheLongAnalysisQuestion) {
  for (const int answer : {platform::kAnswerNo, platform::kAnswerYes}) {
    SCOPED_TRACE(answer);
    SearchWeek week;
    week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
    week.Add({{SearchWeek::Class(week.teacher1, {week.groupB})}});
    week.Write();
    platform::driver::SetFixedClock({}, 1000);
    SlowPanel panel;
    // Emptied in each round, so that the count of one box below belongs to this answer alone.
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({answer});
    std::vector<std::uint8_t> flags = AllFlagged(2);
    int weight = -1;
    const int result = runs::FindLargestConflictSet(flags, 0, &weight);
    // Released before the first ASSERT, which leaves the test at once when it fails and would
    // otherwise leave the clock fixed for later tests.
    platform::driver::ReleaseFixedClock();
    ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
    EXPECT_NE(platform::driver::ShownMessageBoxes()[0].text.find("demasiado tiempo"), std::string::npos);
    EXPECT_EQ(result, answer == platform::kAnswerYes ? 1 : 0);
    EXPECT_EQ(weight, answer == platform::kAnswerYes ? 2 : 0);
    EXPECT_EQ(InSet(flags, 1), answer == platform::kAnswerYes);
    EXPECT_EQ(services::ShellState().programFlags & 0x400u, 0u);
  }
}

// The clock of a long analysis stands on line 21 from column 9, seconds
// four cells wide, whatever run is active, once per second.
TEST_F(ConflictSet, TheAnalysisClockStandsOnLine21InEveryRun) {
  for (const int mode : {runs::kRunPlaceChange, runs::kRunRemoveGaps}) {
    SCOPED_TRACE(mode);
    runs_test::RecordingPanel panel;
    generator::RunState& run = generator::Run();
    run.runMode = mode;
    run.timers[0] = services::RunClockNow() - 3700 * 1000;  // 1 h 1 min 40 s
    // No second of the clock equals -1, so the first call has to draw.
    run.searchClockSecond = -1;
    runs::DrawTrialRunClock();
    ASSERT_EQ(panel.texts.size(), 3u);
    const std::vector<std::pair<std::string, int>> fields = {{"1", 9}, {"1", 17}, {"40", 25}};
    for (std::size_t i = 0; i < fields.size(); ++i) {
      EXPECT_EQ(panel.texts[i].text, fields[i].first);
      EXPECT_EQ(panel.texts[i].column, fields[i].second);
      EXPECT_EQ(panel.texts[i].line, 21);
    }
    runs::DrawTrialRunClock();
    EXPECT_EQ(panel.texts.size(), 3u);  // the same second
  }
  // Keeps the mode and the shifted timer from reaching later tests.
  generator::Run() = generator::RunState{};
}

TEST_F(ConflictSet, StoredMarksFollowTheSetBit) {
  SearchWeek week;
  week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
  week.Add({{SearchWeek::Class(week.teacher1, {week.groupB})}});
  week.Write();
  model::RebuildUnitIndex();
  // Unit 2 starts with the bit set by hand, so the store has to clear a stale mark as well as set
  // a new one. Its flagged bit alone must not keep the mark.
  model::SetWordAt(model::UnitEntryListAt(2), 0, model::WordAt(model::UnitEntryListAt(2), 0) | 0x8000);
  setup::StoreUnitMarkBits({0, setup::kConflictInSet | setup::kConflictFlagged, setup::kConflictFlagged});
  EXPECT_NE(model::WordAt(model::UnitEntryListAt(1), 0) & 0x8000, 0);
  EXPECT_EQ(model::WordAt(model::UnitEntryListAt(2), 0) & 0x8000, 0);
}

// On small random sets of units the weight found is the largest number of
// units that pairwise share a group or a teacher, as counting every subset
// finds it, and the units marked form such a set.
TEST_F(ConflictSet, TheWeightIsTheLargestSetOnRandomUnits) {
  // The fixed seed yields the same numbers in each run, so a failing round can be repeated.
  std::mt19937 random(11);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    SearchWeek week;
    const int teachers[] = {week.teacher1, week.teacher2, week.teacher3, week.teacher4};
    // Between 6 and 11 units, which keeps the count over subsets below to at most 2047.
    const int n = 6 + static_cast<int>(random() % 6);
    std::vector<std::pair<int, int>> units;  // teacher, group (-1 none)
    for (int u = 0; u < n; ++u) {
      const int teacher = teachers[random() % 4];
      const int pick = static_cast<int>(random() % 3);
      const int group = pick == 0 ? week.groupA : pick == 1 ? week.groupB : -1;
      units.emplace_back(teacher, group);
      week.Add({{SearchWeek::Class(teacher, group < 0 ? std::vector<int>{} : std::vector<int>{group})}});
    }
    week.Write();
    const auto shares = [&](int a, int b) {
      // Without the test for a negative group, two units with no group would seem to share group
      // -1.
      return units[a].first == units[b].first || (units[a].second >= 0 && units[a].second == units[b].second);
    };
    int best = 0;
    for (unsigned subset = 1; subset < (1u << n); ++subset) {
      bool clique = true;
      for (int a = 0; a < n && clique; ++a) {
        for (int b = a + 1; b < n && clique; ++b) {
          // A pair breaks the subset only when both units are in it and share nothing. Bit a
          // stands for unit a + 1 of the week.
          clique = !((subset >> a) & 1) || !((subset >> b) & 1) || shares(a, b);
        }
      }
      if (clique) best = std::max(best, std::popcount(subset));
    }
    std::vector<std::uint8_t> flags = AllFlagged(n);
    int weight = 0;
    EXPECT_EQ(runs::FindLargestConflictSet(flags, 0, &weight), 1);
    EXPECT_EQ(weight, best);
    std::vector<int> marked;
    for (int u = 1; u <= n; ++u) {
      // Back from unit numbers, which start at 1, to positions in the units vector.
      if (InSet(flags, u)) marked.push_back(u - 1);
    }
    EXPECT_EQ(static_cast<int>(marked.size()), best);
    // The right number of marks does not prove the right units, so each marked pair is checked as
    // well.
    for (std::size_t a = 0; a < marked.size(); ++a) {
      for (std::size_t b = a + 1; b < marked.size(); ++b) EXPECT_TRUE(shares(marked[a], marked[b]));
    }
  }
}

}  // namespace
