// The forced and automatic teacher assignments on small schools whose
// teachers keep free classes, and the group measures with their swaps.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "model/lists/block_lessons.h"
#include "model/lists/teacher_assignment.h"
#include "model/lists/teacher_checks.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "model/records/teacher_conditions.h"
#include "services/random.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

using ClassPairs = std::vector<std::pair<int, int>>;
// A bit of the entry's teacher word above the nine bits that EntryTeachers keeps, so only tests
// that read EntryTeacherWords can see it. A forced teacher is expected as its number with this bit
// set.
constexpr int kZ = 0x2000;

ClassPairs BlockPairsOf(ConstWords list) {
  ClassPairs pairs;
  // A pair is two words, so the step of 4 is in bytes while WordAt counts in words. The mask drops
  // the top bit of the block word, so pairs compare by block number whatever that bit holds.
  for (ConstWords p = list; WordAt(p, 0) != kEndWord; p += 4) pairs.emplace_back(WordAt(p, 0), WordAt(p, 1) & 0x7FFF);
  return pairs;
}

// The teacher words of a block's entries.
std::vector<int> EntryTeacherWords(int block) {
  std::vector<int> words;
  for (ConstWords e = EntriesOfUnitOrBlock(block, kBlockTable); WordAt(e, 0) != kEndWord; e = NextEntry(e)) words.push_back(WordAt(e, 2));
  return words;
}

std::vector<int> EntryTeachers(int block) {
  std::vector<int> teachers;
  // Keeps the low nine bits, the teacher's number, so marks such as kZ do not disturb the
  // comparison.
  for (int w : EntryTeacherWords(block)) teachers.push_back(w & 0x1FF);
  return teachers;
}

// Call this once the blocks and class lists are set, as the build reads both. ASSERT_EQ needs a
// void function and leaves only that function: if the build does not return 1, the two later steps
// are skipped and the calling test still runs on.
void PrepareLists() {
  ASSERT_EQ(BuildTeacherClassLists(), 1);
  PrepareBlockTeacherCheck();
  MarkCompleteSubjects();
}

// Closes whole days from fromDay, counted from 0, to the last one. In a week of five days, 4
// closes only Friday and 0 closes the whole week.
void MakeUnavailable(int kind, int element, int fromDay) {
  for (int d = fromDay; d < DayCount(); ++d) {
    for (int p = 0; p < PeriodsPerDay(); ++p) SetGridMark(AvailabilityGrid(ElementRecordAt(kind, element)), d, p, kMarkNo);
  }
}

struct ForcedSchool {
  int s, g1, g2, t, u;
};

ForcedSchool NewForcedSchool() {
  NewSchool(5, 6, 7);
  ForcedSchool f{};
  f.s = AddSubject("LEN", {1, 1});
  f.g1 = AddGroup("1A");
  f.g2 = AddGroup("1B");
  AddElement(kTeachers, "---", "Sin profesor");
  f.t = AddElement(kTeachers, "TER", "Teresa");
  f.u = AddElement(kTeachers, "UGO", "Ugo");
  return f;
}

TEST(ForcedTeachers, ATeacherHoldingExactlyTheBlocksClassesTakesThemAllWithTheMarkZ) {
  const ForcedSchool f = NewForcedSchool();
  SetBlocks({{2, {{0, f.s, 0, {f.g1}}}}, {2, {{0, f.s, 0, {f.g2}}}}});
  std::vector<ClassPairs> lists(static_cast<std::size_t>(f.t) + 1);
  // Each pair is a subject and a block, where block 0 means a class the teacher holds but no block
  // has yet. The vector is indexed by teacher number, hence its size of f.t + 1.
  lists[static_cast<std::size_t>(f.t)] = {{f.s, 0}, {f.s, 0}};
  SetTeacherClassLists(lists);
  PrepareLists();
  const ForcedOutcome out = AssignForcedTeachers({});
  EXPECT_FALSE(out.problem.has_value());
  EXPECT_EQ(out.written, 2);
  EXPECT_EQ(EntryTeacherWords(1), std::vector<int>{f.t | kZ});
  EXPECT_EQ(EntryTeacherWords(2), std::vector<int>{f.t | kZ});
  // The class list is updated together with the entries: the two pairs that had block 0 now carry
  // blocks 1 and 2.
  EXPECT_EQ(BlockPairsOf(GetTeacherClassList(f.t)), (ClassPairs{{f.s, 1}, {f.s, 2}}));
}

TEST(ForcedTeachers, MoreFreeClassesThanBlocksIsReportedAndNothingIsWritten) {
  const ForcedSchool f = NewForcedSchool();
  // Three open entries let all three free classes survive the rebuild in PrepareLists, but they
  // lie in only two blocks, and entries of one block need different teachers. That leaves 3
  // classes against 2 blocks.
  SetBlocks({{2, {{0, f.s, 0, {f.g1}}, {0, f.s, 0, {f.g2}}}}, {2, {{0, f.s, 0, {f.g2}}}}});
  std::vector<ClassPairs> lists(static_cast<std::size_t>(f.t) + 1);
  lists[static_cast<std::size_t>(f.t)] = {{f.s, 0}, {f.s, 0}, {f.s, 0}};
  SetTeacherClassLists(lists);
  PrepareLists();
  const ForcedOutcome out = AssignForcedTeachers({});
  // Ends the test when there is no report, as the lines below dereference the optional.
  ASSERT_TRUE(out.problem.has_value());
  EXPECT_NE(out.problem->message.find("más veces que el número de bloques"), std::string::npos);
  EXPECT_NE(out.problem->message.find("Teresa"), std::string::npos);
  EXPECT_EQ(out.problem->subject, -1) << "the report does not move the list to the subject's blocks";
  EXPECT_EQ(out.problem->block, 0);
  EXPECT_EQ(out.written, 0);
  EXPECT_EQ(EntryTeachers(1), (std::vector<int>{0, 0}));
  EXPECT_EQ(EntryTeachers(2), std::vector<int>{0});
}

// Two blocks, two teachers with one free class each: while both fit, no
// choice is forced; once Ugo has no free cell, Teresa is forced into the
// first block and the second block is reported, as nobody is left for it.
TEST(ForcedTeachers, AnEntryTwoTeachersFitStaysWithoutTeacherUntilOnlyOneFits) {
  for (bool ugoAvailable : {true, false}) {
    const ForcedSchool f = NewForcedSchool();
    SetBlocks({{2, {{0, f.s, 0, {f.g1}}}}, {2, {{0, f.s, 0, {f.g2}}}}});
    std::vector<ClassPairs> lists(static_cast<std::size_t>(f.u) + 1);
    lists[static_cast<std::size_t>(f.t)] = {{f.s, 0}};
    lists[static_cast<std::size_t>(f.u)] = {{f.s, 0}};
    SetTeacherClassLists(lists);
    // Ugo keeps his free class but has no cell left to teach it in, so his availability alone
    // rules him out.
    if (!ugoAvailable) MakeUnavailable(kTeachers, f.u, 0);
    PrepareLists();
    const ForcedOutcome out = AssignForcedTeachers({});
    EXPECT_EQ(out.problem.has_value(), !ugoAvailable);
    if (out.problem) {
      // Block 1 has its teacher by then and keeps it: a report about a later block does not undo
      // what was already written.
      EXPECT_EQ(out.problem->block, 2);
    }
    EXPECT_EQ(EntryTeacherWords(1), std::vector<int>{ugoAvailable ? 0 : f.t | kZ}) << ugoAvailable;
    EXPECT_EQ(EntryTeacherWords(2), std::vector<int>{0}) << ugoAvailable;
  }
}

// ---- The automatic assignment ----

// Four subjects, each taught by ten teachers with one free class: a block
// with the four subjects (10,000 combinations of equal score) and nine
// single blocks per subject for the other classes.
struct WideSchool {
  std::vector<int> subjects;
  std::vector<std::vector<int>> teachers;  // per subject
};

// Makes 1 + 4 * (teachersPerSubject - 1) blocks: 9 for three teachers, 37 for ten. Each subject
// then has as many open entries as free classes, so neither side runs short.
WideSchool NewWideSchool(int teachersPerSubject) {
  NewSchool(5, 8, 9);
  WideSchool w;
  AddElement(kTeachers, "---", "Sin profesor");
  std::vector<int> groups;
  for (int i = 0; i < 4; ++i) {
    w.subjects.push_back(AddSubject("AS" + std::to_string(i), {1, 1}));
    groups.push_back(AddGroup("G" + std::to_string(i)));
  }
  std::vector<BlockSpec> blocks;
  std::vector<EntryWords> wide;
  for (int i = 0; i < 4; ++i) wide.push_back({0, w.subjects[static_cast<std::size_t>(i)], 0, {groups[static_cast<std::size_t>(i)]}});
  // Goes in first so that the wide block is number 1, the one the tests look at.
  blocks.push_back({2, wide});
  std::vector<ClassPairs> lists;
  for (int i = 0; i < 4; ++i) {
    w.teachers.emplace_back();
    for (int k = 0; k < teachersPerSubject; ++k) {
      const int t = AddElement(kTeachers, "P" + std::to_string(i * 10 + k), "Profesor " + std::to_string(i * 10 + k));
      w.teachers.back().push_back(t);
      lists.resize(static_cast<std::size_t>(t) + 1);
      lists[static_cast<std::size_t>(t)] = {{w.subjects[static_cast<std::size_t>(i)], 0}};
      // The first teacher of each subject is matched by an entry of the wide block, so only the
      // others add a single block.
      if (k > 0) blocks.push_back({2, {{0, w.subjects[static_cast<std::size_t>(i)], 0, {groups[static_cast<std::size_t>(i)]}}}});
    }
  }
  SetBlocks(blocks);
  SetTeacherClassLists(lists);
  return w;
}

// Copies the slot's whole capacity, so the bytes outlive the next school and the space past the
// last list or block is compared as well.
std::vector<std::uint8_t> SlotBytes(int slot) { return {TableData(slot), TableData(slot) + TableCapacity(slot)}; }

// The class lists come first, then the tables, and the seed last, so that no draw made while
// preparing can shift the sequence the assignment sees. The tables stay allocated: the caller
// frees them after reading the results.
void RunAutomatic(std::uint32_t seed) {
  PrepareLists();
  BuildAutoAssignTables();
  services::SeedRandomWith(seed);
  EXPECT_FALSE(AssignBlocksTeachers({}).has_value());
}

TEST(AutomaticTeachers, TheSameSeedGivesTheSameBlocksAndClassLists) {
  std::vector<std::vector<std::uint8_t>> runs;
  for (int run = 0; run < 2; ++run) {
    // Three teachers per subject give 3 * 3 * 3 * 3 = 81 combinations for block 1, far below the
    // 10,000 of the next test, where the seed has no influence.
    NewWideSchool(3);
    RunAutomatic(77);
    runs.push_back(SlotBytes(kBlockTable));
    const std::vector<std::uint8_t> lists = SlotBytes(kTeacherClassListTable);
    runs.back().insert(runs.back().end(), lists.begin(), lists.end());
    for (int b = 1; b <= BlockCount(); ++b) {
      // Without this check, two runs that both left every entry open would also compare equal.
      for (int t : EntryTeachers(b)) EXPECT_NE(t, 0) << b;
    }
    FreeAutoAssignTables(true);
  }
  EXPECT_EQ(runs[0], runs[1]);
}

TEST(AutomaticTeachers, PastTenThousandCombinationsTheFirstBestIsTakenWhateverTheSeed) {
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    const WideSchool w = NewWideSchool(10);
    RunAutomatic(seed);
    std::vector<int> first;
    for (const std::vector<int>& t : w.teachers) first.push_back(t.front());
    // With equal scores the first best combination is the first one tried, which gives each
    // subject its first teacher, in the order of the entries.
    EXPECT_EQ(EntryTeachers(1), first) << seed;
    FreeAutoAssignTables(true);
  }
}

// Entries the assignment leaves alone: a block with an S entry, a tutorship
// subject, and with "only forced" a subject of two teachers.
TEST(AutomaticTeachers, LinkedBlocksTutorshipsAndSharedSubjectsUnderOnlyForcedKeepNoTeacher) {
  const ForcedSchool f = NewForcedSchool();
  const int tutorship = AddSubject("TUT", {1, 1});
  // Bit 0x10 of byte 145 in the subject's record marks it as a tutorship.
  SubjectRecord(tutorship)[145] |= 0x10;
  const int single = AddSubject("MUS", {1, 1});
  const int linked = AddSubject("LNK", {1, 1});
  SetBlocks({{2, {{0, single, 0, {f.g1}}, {0, f.s, 0, {f.g2}}}},
             {2, {{0, linked, 0, {f.g2}}, {0, linked, kS, {f.g1}}}},
             {2, {{0, tutorship, 0, {f.g1}}}},
             {2, {{0, f.s, 0, {f.g1}}}}});
  std::vector<ClassPairs> lists(static_cast<std::size_t>(f.u) + 1);
  // Teresa and Ugo together hold six free classes for the six open entries, two of them for the
  // linked block, so the zeros expected below come from the rules and not from a lack of teachers.
  lists[static_cast<std::size_t>(f.t)] = {{f.s, 0}, {single, 0}, {tutorship, 0}, {linked, 0}, {linked, 0}};
  lists[static_cast<std::size_t>(f.u)] = {{f.s, 0}};
  SetTeacherClassLists(lists);
  PrepareLists();
  EXPECT_TRUE(ScanBlocksForAutoAssign().linked);
  BuildAutoAssignTables();
  // Needs the tables just built and must run before the assignment. LEN has two teachers and drops
  // out; MUS has only Teresa and stays.
  KeepOnlySingleTeacherSubjects();
  EXPECT_FALSE(AssignBlocksTeachers({}).has_value());
  // One block can end up half filled: the restriction goes by subject, so MUS gets Teresa while
  // LEN beside it stays open.
  EXPECT_EQ(EntryTeachers(1), (std::vector<int>{f.t, 0}));
  EXPECT_EQ(EntryTeachers(2), (std::vector<int>{0, 0}));
  EXPECT_EQ(EntryTeachers(3), std::vector<int>{0});
  EXPECT_EQ(EntryTeachers(4), std::vector<int>{0});
  FreeAutoAssignTables(true);
}

// ---- Group measures ----

TEST(GroupAssignStats, HalfDayNeedsCountOnlyTheAfternoonsASecondShiftHas) {
  struct Case {
    int firstAfternoon;
    int afternoonNeed;
  };
  // In a day of six periods a first afternoon period of 7 means no afternoon at all, while 4 makes
  // periods 4 to 6 the afternoon.
  for (const Case c : {Case{7, 0}, Case{4, 2}}) {
    NewSchool(5, 6, c.firstAfternoon);
    AddElement(kTeachers, "---", "Sin profesor");
    const int t = AddElement(kTeachers, "TER", "Teresa");
    SetTeacherCondition(t, 89, 2);
    SetTeacherCondition(t, 91, 3);
    MakeUnavailable(kTeachers, t, 4);
    BuildAutoAssignTables();
    // Conditions 89 and 91 ask for 2 free mornings and 3 free afternoons. The closed Friday
    // already gives one of each, so 2 - 1 = 1 and 3 - 1 = 2 are still needed; without afternoons
    // the second need is 0.
    EXPECT_EQ(AutoAssign().halfDayNeed[static_cast<std::size_t>(t)], (HalfDayNeed{1, c.afternoonNeed})) << c.firstAfternoon;
    FreeAutoAssignTables(true);
  }
}

TEST(GroupAssignStats, UnavailableCellsStay255AndAGroupWithoutClassesKeepsMinimumZero) {
  const ForcedSchool f = NewForcedSchool();
  const int idle = AddGroup("1C");
  MakeUnavailable(kGroups, f.g1, 4);
  SetBlocks({{2, {{0, f.s, f.t, {f.g1}}}}});
  PrepareLists();
  BuildAutoAssignTables();
  ComputeGroupAssignStats();
  const GroupAssignRecord& busy = AutoAssign().stats[static_cast<std::size_t>(f.g1)];
  EXPECT_EQ(busy.cells[0], 2);
  // Cells are indexed by day * periods + period, so this is the first cell of the closed Friday.
  EXPECT_EQ(busy.cells[static_cast<std::size_t>(4 * PeriodsPerDay())], kUnavailableCell);
  EXPECT_EQ(busy.current.minimum, 2);
  const GroupAssignRecord& none = AutoAssign().stats[static_cast<std::size_t>(idle)];
  EXPECT_EQ(none.current.minimum, 0);
  // The number of cells at the minimum is stored as 255 minus that number. All 30 cells of the
  // idle group are at 0, so the field holds 225.
  EXPECT_EQ(255 - none.current.countComplement, CellsPerWeek());
  FreeAutoAssignTables(true);
}

TEST(GroupAssignStats, AReplacementNeverTakesTheFreeHalfDaysBelowZero) {
  const ForcedSchool f = NewForcedSchool();
  SetTeacherCondition(f.t, 89, 3);
  BuildAutoAssignTables();
  GroupAssignRecord r;
  r.current.mornings = 1;
  // Works on the record passed in and returns a changed one, so no blocks are needed. Taking
  // Teresa's need of 3 from the recorded 1 would give -2; the result stops at 0, and the key with
  // it.
  const GroupAssignRecord changed = StatsWithTeacherReplaced(r, 2, f.s, 0, f.g1, f.t, f.u);
  EXPECT_EQ(changed.current.mornings, 0);
  EXPECT_EQ(changed.current.halfDayKey, 0);
  FreeAutoAssignTables(true);
}

TEST(GroupAssignStats, WorseSummaryIsTheLowerValueThenTheLargerHalfDayKey) {
  const GroupSummary low{250, 1, 0, 0, 0};
  const GroupSummary high{250, 2, 0, 0, 0};
  const GroupSummary busier{250, 2, 5, 0, 5};
  // Addresses are compared because the function returns one of its arguments by reference. Here 1
  // against 2 decides; in the next line those values tie and the key 5 outweighs 0.
  EXPECT_EQ(&WorseGroupStats(low, high), &low);
  EXPECT_EQ(&WorseGroupStats(high, busier), &busier);
  EXPECT_EQ(&WorseGroupStats(high, high), &high);
}

// Teresa can only teach on Friday, Ugo all week; 1B can only have classes
// on Friday. Giving Teresa to 1B lifts 1A without lowering 1B below it;
// with 1B free all week the swap would leave the worse group as it was.
TEST(GroupAssignStats, TeachersAreSwappedOnlyWhenTheWorseGroupGains) {
  for (bool onlyFriday : {true, false}) {
    const ForcedSchool f = NewForcedSchool();
    // MakeUnavailable runs through to the last day and cannot close Monday to Thursday alone, so
    // the whole week is closed and Friday, day 4, is opened again.
    MakeUnavailable(kTeachers, f.t, 0);
    for (int p = 0; p < PeriodsPerDay(); ++p) SetGridMark(AvailabilityGrid(ElementRecordAt(kTeachers, f.t)), 4, p, kMarkBlank);
    if (onlyFriday) {
      MakeUnavailable(kGroups, f.g2, 0);
      for (int p = 0; p < PeriodsPerDay(); ++p) SetGridMark(AvailabilityGrid(ElementRecordAt(kGroups, f.g2)), 4, p, kMarkBlank);
    }
    const int one = AddSubject("UNA", {1});
    // With Teresa, 1A has 0 in the cells from Monday to Thursday, so its minimum is 0. After a
    // swap Ugo raises it to 1. A 1B limited to Friday keeps 1 with Teresa, but a 1B open all week
    // would fall to 0, so the worse group would gain nothing.
    SetBlocks({{1, {{0, one, f.t, {f.g1}}}}, {1, {{0, one, f.u, {f.g2}}}}});
    PrepareLists();
    BuildAutoAssignTables();
    ComputeGroupAssignStats();
    // Must come after the measures are computed and before the swaps, so that previous keeps the
    // starting minimum 0 while current moves to 1.
    KeepPreviousSummaries();
    ImproveGroupAssignment({});
    EXPECT_EQ(EntryTeachers(1), std::vector<int>{onlyFriday ? f.u : f.t}) << onlyFriday;
    EXPECT_EQ(EntryTeachers(2), std::vector<int>{onlyFriday ? f.t : f.u}) << onlyFriday;
    if (onlyFriday) {
      EXPECT_EQ(AutoAssign().stats[static_cast<std::size_t>(f.g1)].current.minimum, 1);
      EXPECT_EQ(AutoAssign().stats[static_cast<std::size_t>(f.g1)].previous.minimum, 0);
    }
    FreeAutoAssignTables(true);
  }
}

}  // namespace
