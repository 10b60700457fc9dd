// The meeting finder without its windows: which groups are offered, which
// candidates each group keeps, and the search of a cover of the rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meeting_school.h"
#include "model/model.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/os.h"
#include "platform/testing/clock.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/progress_box.h"
#include "services/shell_state.h"
#include "tutorships/meeting_search.h"

namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using meetingtest::kFixedUpperF;
using meetingtest::Placed;
namespace tut = tutorships;


// Builds small schools and checks which groups the finder offers, which candidates it keeps for
// each and how many rows its search covers. Most tests go through Build, which writes the units,
// prepares the finder and fills the candidate lists; the rows are then laid out, usually sorted,
// and searched. Pick bytes, lists, row order and choices live in state shared with the finder, so
// tests read results there and TearDown releases it. The derived fixture adds a four-group search
// that a key press or a moved clock interrupts.
class MeetingSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    school = meetingtest::NewMeetingSchool();
    // Recorded boxes and the stop flag live outside the fixture, so both are reset here before a
    // test reads or relies on them.
    platform::driver::ClearShownMessageBoxes();
    services::ShellState().stopFlag = 0;
  }
  void TearDown() override { tut::ReleaseMeetingFinder(); }

  // G counts from 0 while T and R count from 1: G(0) is 1A, but T(1) is T1 and R(1) is A1.
  int G(int i) const { return school.groups[i]; }
  int T(int i) const { return school.teachers[i - 1]; }
  int R(int i) const { return school.rooms[i - 1]; }
  // A class of one teacher for the groups, not placed.
  UnitSpec Class(int teacher, std::vector<int> groups, int room = 0, int header = model::kNotPlaced, int fix = 0) const {
    // Room 0 leaves the class without a single room, and the tests also pass teacher 0 for a class
    // without teacher.
    return UnitSpec(header, {EntryWords{room, school.maths, teacher, std::move(groups)}}, fix);
  }
  // Writes the units and builds the finder's lists for the chosen groups.
  int Build(const std::vector<UnitSpec>& units, int cell, int item, const std::vector<int>& groups) {
    fixtures::SetUnits(units);
    // The finder is prepared for this cell and item before the groups are picked, and the picks
    // must stand before the occurrences are saved and the lists built. The returned number counts
    // rows, not candidates: a group with three places at the cell adds three.
    tut::PrepareMeetingFinder(tut::kMeetingUnits, cell, item);
    meetingtest::ChooseGroups(groups);
    EXPECT_TRUE(tut::SaveGroupOccurrences());
    return tut::BuildMeetingCandidateLists();
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  meetingtest::MeetingSchool school;
};

// The first argument is the later candidate and the second the one already kept. A negative result
// puts the later in its place, a positive one drops the later, and zero keeps both.
TEST_F(MeetingSearchTest, ComparisonKeepsTheCandidateThatNeedsLess) {
  // Units are numbered from 1 in the order written here, and the cases below name them by those
  // numbers.
  const std::vector<UnitSpec> units = {
      Class(T(1), {G(0)}, R(1)),                                    // 1
      UnitSpec(model::kNotPlaced, {EntryWords{R(1), school.maths, T(1), {G(0)}},
                                   EntryWords{0, school.maths, T(2), {G(0)}}}),  // 2: teachers {1, 2}
      Class(T(1), {G(0)}, R(1)),                                    // 3: as 1
      Class(T(1), {G(0)}, R(1), model::kNotPlaced, kFixedUpperF),   // 4: as 1, fixed, not placed
      Class(T(1), {G(0)}, R(1), meetingtest::kMeetingCell, kFixedUpperF),               // 5: as 1, fixed at the cell
      Class(0, {G(0)}, R(1)),                                       // 6: no teacher
      Class(T(1), {G(1)}, R(1)),                                    // 7: another group
      Class(T(1), {G(0)}, R(2)),                                    // 8: another single room
  };
  fixtures::SetUnits(units);
  const struct {
    int u, v, cell;
    int sign;
    const char* what;
  } cases[] = {
      {1, 2, meetingtest::kMeetingCell, -1, "fewer teachers replace more"},
      {2, 1, meetingtest::kMeetingCell, 1, "more teachers are dropped"},
      {3, 1, meetingtest::kMeetingCell, 1, "equal teachers: the later is dropped"},
      {3, 4, meetingtest::kMeetingCell, -1, "an unfixed later unit replaces a fixed one away from the cell"},
      {3, 4, tut::kNoMeetingCell, 1, "without a cell the later is dropped"},
      {3, 5, meetingtest::kMeetingCell, 1, "a fixed unit at the cell stays"},
      {6, 1, meetingtest::kMeetingCell, 1, "a later candidate without teacher is dropped"},
      {1, 6, meetingtest::kMeetingCell, 1, "a later candidate with teachers is dropped"},
      {7, 1, meetingtest::kMeetingCell, 0, "other groups: both stay"},
      {8, 1, meetingtest::kMeetingCell, 0, "other single room: both stay"},
  };
  for (const auto& c : cases) {
    // The cell belongs to the finder's state, so each case prepares it anew. Units 3 and 4 show
    // why: with the meeting cell the result is negative, without a cell positive.
    tut::PrepareMeetingFinder(tut::kMeetingUnits, c.cell, 0);
    const int r = tut::CompareMeetingCandidates(c.u, c.v);
    // Only the sign is part of the contract, so any size of result is reduced to -1, 0 or 1.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.what;
  }
}

// The meeting uses teachers T3, T4 and T5, room A3 and group 2B through three separate entries.
// Units 2, 4 and 6 each share one of these, so one candidate is left for each chosen group.
TEST_F(MeetingSearchTest, CandidatesNeedingAnElementOfTheMeetingLeaveEveryList) {
  const std::vector<UnitSpec> units = {
      UnitSpec(model::kNotPlaced, {EntryWords{0, school.meeting, T(3), {}}, EntryWords{R(3), school.meeting, T(4), {}},
                                   EntryWords{0, school.meeting, T(5), {G(3)}}}),  // 1: the meeting
      Class(T(3), {G(0)}),            // 2: a meeting teacher
      Class(T(1), {G(0)}),            // 3
      Class(T(2), {G(1)}, R(3)),      // 4: the meeting's room
      Class(T(6), {G(1)}, R(1)),      // 5
      Class(T(7), {G(2), G(3)}),      // 6: the meeting's group
      Class(T(8), {G(2)}),            // 7
  };
  EXPECT_EQ(Build(units, meetingtest::kMeetingCell, 1, {G(0), G(1), G(2)}), 3);
  // ListOf would show a hidden candidate with bit 15 set, so equality with the plain unit number
  // also proves that the candidate is not hidden.
  EXPECT_EQ(meetingtest::ListOf(G(0)), std::vector<int>{3});
  EXPECT_EQ(meetingtest::ListOf(G(1)), std::vector<int>{5});
  EXPECT_EQ(meetingtest::ListOf(G(2)), std::vector<int>{7});
}

TEST_F(MeetingSearchTest, GroupsMarkedAtTheCellAreNotOffered) {
  for (int mark : {model::kMarkQuestion, model::kMarkBang, model::kMarkNo}) {
    fixtures::SetUnits({Class(T(1), {G(0)}), Class(T(2), {G(1)})});
    // Day 1, period 2 is the meeting cell, counted from zero. Only 1A is marked there, so 1B
    // serves as the control that must still be offered.
    model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(G(0))), 1, 2, mark);
    tut::PrepareMeetingFinder(tut::kMeetingUnits, meetingtest::kMeetingCell, 0);
    tut::OfferMeetingGroups();
    EXPECT_EQ(model::ElementMarkArray()[G(0)], 0) << "mark " << mark;
    EXPECT_EQ(model::ElementMarkArray()[G(1)], 1) << "mark " << mark;
    model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(G(0))), 1, 2, model::kMarkBlank);
  }
}

// In the pick bytes 0 means not offered, 1 offered and 3 offered and already chosen.
TEST_F(MeetingSearchTest, OfferLeavesOutTheMeetingsGroupsAndPreselectsFullGroups) {
  // Group 1B is free only at the cell and on Monday's first period, and has
  // two classes: they fill its free cells.
  std::uint8_t* grid = model::AvailabilityGrid(model::GroupRecord(G(1)));
  // All 30 cells are closed first and two opened again, so that the two classes of 1B need exactly
  // the cells it has left.
  for (int d = 0; d < 5; ++d) {
    for (int p = 0; p < 6; ++p) model::SetGridMark(grid, d, p, model::kMarkNo);
  }
  model::SetGridMark(grid, 1, 2, model::kMarkBlank);
  model::SetGridMark(grid, 0, 0, model::kMarkBlank);
  fixtures::SetUnits({UnitSpec(meetingtest::kMeetingCell, {EntryWords{0, school.meeting, T(3), {G(3)}}}), Class(T(1), {G(0)}),
                      Class(T(2), {G(1)}), Class(T(4), {G(1)})});
  tut::PrepareMeetingFinder(tut::kMeetingUnits, meetingtest::kMeetingCell, 1);
  tut::OfferMeetingGroups();
  const std::uint8_t* pick = model::ElementMarkArray();
  // 1A has one class for 30 free cells and 2A has no class at all, so both are offered without
  // being chosen; 2B takes part in the meeting itself.
  EXPECT_EQ(pick[G(0)], 1);
  EXPECT_EQ(pick[G(1)], 3);
  EXPECT_EQ(pick[G(2)], 1);
  EXPECT_EQ(pick[G(3)], 0);
}

TEST_F(MeetingSearchTest, MultipleGroupTakesOneRowPerPlaceInIncreasingListOrder) {
  const int extra = fixtures::MakeMultipleGroup(G(2), 3);
  // The count at the meeting cell is set on the extra record returned for the multiple group, not
  // on the group's own record.
  model::SetGridCount(model::GroupRecord(extra), 1, 2, 3);
  EXPECT_EQ(tut::GroupMeetingCapacity(G(2), meetingtest::kMeetingCell), 3);
  // Nothing was counted on Monday's first period, so no place is free there, while the call
  // without a cell gives the group's full three.
  EXPECT_EQ(tut::GroupMeetingCapacity(G(2), Placed(0, 0)), 0);
  EXPECT_EQ(tut::GroupMeetingCapacity(G(2), tut::kNoMeetingCell), 3);
  EXPECT_EQ(Build({Class(T(1), {G(2)}), Class(T(2), {G(2)}), Class(T(3), {G(2)}), Class(T(4), {G(2)})}, meetingtest::kMeetingCell, 0, {G(2)}), 3);
  meetingtest::PrepareRowsToCover();
  tut::SortMeetingRowsByCandidates();
  EXPECT_EQ(tut::SearchMeetingCover(), 3);
  // The three rows share one list of four candidates. Taking rising positions 0, 1, 2 means that
  // the same set of units is not taken up again in another order.
  EXPECT_EQ(tut::MeetingFinder().rowChoice, (std::vector<std::int16_t>{0, 1, 2}));
}

TEST_F(MeetingSearchTest, LinkedGroupsAreCoveredByOneCandidate) {
  // 1A and 1B are linked both ways; unit 3 teaches both.
  model::GroupRecord(G(0))[152] = static_cast<std::uint8_t>(G(1) + 1);
  // Byte 152 holds the number of the linked group plus one, and each record points to the other.
  model::GroupRecord(G(1))[152] = static_cast<std::uint8_t>(G(0) + 1);
  EXPECT_EQ(Build({Class(T(1), {G(0)}), Class(T(2), {G(1)}), Class(T(3), {G(0), G(1)})}, meetingtest::kMeetingCell, 0, {G(0), G(1)}), 2);
  meetingtest::PrepareRowsToCover();
  tut::SortMeetingRowsByCandidates();
  // The result counts covered rows, not chosen units: unit 3 alone covers both rows.
  EXPECT_EQ(tut::SearchMeetingCover(), 2);
  const auto& s = tut::MeetingFinder();
  std::vector<int> chosen;
  for (int r = 0; r < s.rowCount; ++r) {
    // A row covered through its linked group has no choice of its own and keeps -1. The choice is
    // a position in the list of the group that RowOrder gives for that row.
    if (s.rowChoice[r] >= 0) chosen.push_back(s.lists[s.rowOrder[r]][s.rowChoice[r]]);
  }
  EXPECT_EQ(chosen, std::vector<int>{3});
}

TEST_F(MeetingSearchTest, RowsThatNeedNothingAreCoveredAtOnce) {
  EXPECT_EQ(Build({Class(T(1), {G(0)}), Class(T(1), {G(1)})}, meetingtest::kMeetingCell, 0, {G(0), G(1)}), 2);
  meetingtest::PrepareRowsToCover();
  auto& s = tut::MeetingFinder();
  // With every row marked as not to cover, the shared teacher does not matter and the search
  // reports both rows at once.
  s.rowWork.assign(s.rowCount, tut::kRowNotToCover);
  EXPECT_EQ(tut::SearchMeetingCover(), 2);
  // Both rows to cover: the one teacher cannot stay with both groups.
  meetingtest::PrepareRowsToCover();
  // When no full cover exists the result is the largest number of rows reached, here one of two,
  // and no message is shown.
  EXPECT_EQ(tut::SearchMeetingCover(), 1);
  EXPECT_TRUE(BoxTexts().empty());
}

class MeetingSearchStopTest : public MeetingSearchTest {
 protected:
  // Four groups, each with two classes; 2B's classes share their rooms with
  // classes of 1A and 1B, so the search takes them in an order of its own.
  void BuildSearch() {
    // Units 1 and 7 share room A1, units 3 and 8 share A2, and T8 has both classes of 2B. A full
    // cover is still possible, for instance units 2, 3, 5 and 7, so fewer than four rows means
    // that the search was interrupted.
    Build({Class(T(1), {G(0)}, R(1)), Class(T(5), {G(0)}), Class(T(2), {G(1)}, R(2)), Class(T(6), {G(1)}),
           Class(T(3), {G(2)}, R(3)), Class(T(7), {G(2)}), Class(T(8), {G(3)}, R(1)), Class(T(8), {G(3)}, R(2))},
          meetingtest::kMeetingCell, 0, {G(0), G(1), G(2), G(3)});
    meetingtest::PrepareRowsToCover();
    tut::SortMeetingRowsByCandidates();
  }
  void TearDown() override {
    // A clock left fixed would carry over into later tests; the call also runs after tests that
    // never fixed it.
    platform::driver::ReleaseFixedClock();
    MeetingSearchTest::TearDown();
  }
};

TEST_F(MeetingSearchStopTest, EscapeKeepsTheDeepestCoverWithItsRowOrder) {
  BuildSearch();
  services::ProgressBox progress(platform::kNoWindow, 4486, 569);
  // The key is queued from inside the search, at its third pump of messages, so the search has
  // already begun when it arrives.
  platform::driver::AtLongWorkPump(3, [&progress] { platform::driver::QueueKey(progress.Window(), platform::key::kEscape); });
  const int result = tut::SearchMeetingCover();
  EXPECT_EQ(result & tut::kSearchCancelled, tut::kSearchCancelled);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Cancelado por el usuario"});
  // The result carries the number of rows in its low part and the reason for stopping in separate
  // flag bits, so it has to be masked before use.
  const int rows = result & tut::kSearchRows;
  ASSERT_GE(rows, 1);
  ASSERT_LT(rows, 4);
  const auto& s = tut::MeetingFinder();
  // The choices fit the groups of RowOrder, and no two share a teacher.
  std::vector<int> teachers;
  for (int r = 0; r < rows; ++r) {
    ASSERT_GE(s.rowChoice[r], 0);
    // The search may reorder the rows, so choices and RowOrder must come from the same moment;
    // otherwise a position would be looked up in another group's list.
    const int unit = s.lists[s.rowOrder[r]][s.rowChoice[r]];
    EXPECT_TRUE(model::UnitHasElement(unit, s.rowOrder[r])) << "row " << r;
    for (int t : tut::PartsOf(unit).teachers) {
      EXPECT_EQ(std::count(teachers.begin(), teachers.end(), t), 0);
      teachers.push_back(t);
    }
  }
  // Rows beyond the deepest cover must not keep choices from branches the search tried and left.
  for (int r = rows; r < s.rowCount; ++r) EXPECT_EQ(s.rowChoice[r], -1);
}

TEST_F(MeetingSearchStopTest, PastFifteenSecondsNoSkipsTheCell) {
  BuildSearch();
  platform::driver::SetFixedClock(platform::LocalNow(), 1000);
  services::ProgressBox progress(platform::kNoWindow, 4486, 569);
  // The clock starts at 1000 ms and jumps by 15001 at the first pump, one millisecond past the
  // fifteen seconds, so the test does not have to wait.
  platform::driver::AtLongWorkPump(1, [] { platform::driver::AdvanceFixedClock(15001); });
  auto& s = tut::MeetingFinder();
  s.progress = &progress;
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  const int result = tut::SearchMeetingCover();
  // The progress box is local to this test and is gone before TearDown runs, so the finder must
  // not keep its address.
  s.progress = nullptr;
  EXPECT_EQ(result & tut::kSearchSkipped, tut::kSearchSkipped);
  const std::vector<std::string> texts = BoxTexts();
  ASSERT_EQ(texts.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this compares the opening
  // sentence and leaves the rest of the text free.
  EXPECT_EQ(texts[0].rfind("El análisis del elemento actual puede requerir demasiado tiempo.", 0), 0u) << texts[0];
}

}  // namespace
