// The entries of a block or unit cut down to chosen subjects, groups, rooms
// and teachers, run by run.
#include "model/lists/entry_pruning.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

// Closes each entry: room, subject, teacher, any groups, then this word.
constexpr int kEnd = 0xFFFF;

// Teacher A is 1 and teacher B is 2; both entries have subject 5 and no room.
const std::vector<int> kTwoTeacherRun = {0, 5, 1, kEnd, 0, 5, 2, 1, 2, kEnd};

// Marks are indexed by element number with one bit per kind, so teacher 2 and group 2 share a
// byte; OR keeps both. Indexes must stay below 400, which leaves room for the group 256 case.
std::vector<std::uint8_t> MarksOf(std::initializer_list<std::pair<int, int>> chosen) {
  std::vector<std::uint8_t> marks(400, 0);
  for (const auto& [index, bit] : chosen) marks[static_cast<std::size_t>(index)] |= static_cast<std::uint8_t>(bit);
  return marks;
}

struct PruningCase {
  std::string what;
  std::vector<int> entries;
  std::vector<std::uint8_t> marks;
  std::vector<int> kept;
};

// A run is a series of entries without groups up to and including the first that has them, and all
// its entries share those groups. A chosen room, subject or teacher keeps its own entry and, by
// itself, all the run's groups. A chosen group keeps every entry of the run but, by itself, only
// the chosen groups. With both kinds chosen, nothing is cut.
TEST(EntryPruning, RunsKeepTheirChosenEntriesAndGroups) {
  const std::vector<PruningCase> cases = {
      {"teacher A: B's groups pass to A and stay, the run being chosen directly", kTwoTeacherRun,
       MarksOf({{1, model::kChosenTeacher}}), {0, 5, 1, 1, 2, kEnd}},
      {"group 2: both entries stay, group 1 goes", kTwoTeacherRun, MarksOf({{2, model::kChosenGroup}}),
       {0, 5, 1, kEnd, 0, 5, 2, 2, kEnd}},
      {"teacher A and group 2: everything stays", kTwoTeacherRun,
       MarksOf({{1, model::kChosenTeacher}, {2, model::kChosenGroup}}), kTwoTeacherRun},
      {"teacher B: A, first of the run, goes alone", kTwoTeacherRun, MarksOf({{2, model::kChosenTeacher}}),
       {0, 5, 2, 1, 2, kEnd}},
      {"a run of one not chosen goes with its groups; the next run stays",
       {3, 5, 1, 1, kEnd, 4, 6, 2, 2, kEnd}, MarksOf({{4, model::kChosenRoom}}), {4, 6, 2, 2, kEnd}},
      {"subject 6 of the middle entry of a run of three", {0, 5, 1, kEnd, 0, 6, 2, kEnd, 0, 7, 3, 1, kEnd},
       MarksOf({{6, model::kChosenSubject}}), {0, 6, 2, 1, kEnd}},
      {"group 256 and above is never a group chosen", {0, 5, 1, 256, 2, kEnd},
       MarksOf({{2, model::kChosenGroup}, {256, model::kChosenGroup}}), {0, 5, 1, 2, kEnd}},
      {"trailing entries without a group list", {0, 5, 1, kEnd, 0, 6, 2, kEnd}, MarksOf({{2, model::kChosenTeacher}}),
       {0, 6, 2, kEnd}},
  };
  // Both functions must agree: each case keeps something, so its entries must also count as
  // related.
  for (const PruningCase& c : cases) {
    EXPECT_TRUE(model::EntriesRelated(c.entries, c.marks)) << c.what;
    EXPECT_EQ(model::PruneEntryRuns(c.entries, c.marks), c.kept) << c.what;
  }
}

TEST(EntryPruning, EntriesWithNothingChosenAreNotRelated) {
  // Room 1 is marked on purpose: the run has a teacher 1 and a group 1 but no room, so the number
  // matches and the kind does not.
  const std::vector<std::uint8_t> marks = MarksOf({{3, model::kChosenTeacher}, {9, model::kChosenGroup}, {1, model::kChosenRoom}});
  EXPECT_FALSE(model::EntriesRelated(kTwoTeacherRun, marks));
  // With nothing related, the group list goes too and not even an end word is left.
  EXPECT_TRUE(model::PruneEntryRuns(kTwoTeacherRun, marks).empty());
  // Bits of another kind at the element's index do not count.
  EXPECT_FALSE(model::EntriesRelated(kTwoTeacherRun, MarksOf({{1, model::kChosenSubject | model::kChosenRoom}, {5, model::kChosenTeacher | model::kChosenGroup}})));
}

}  // namespace
