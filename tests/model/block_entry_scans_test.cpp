// The periods an element takes on each common day of a block, and the count
// of block entries carrying the teacher marks "v" and "z".
#include "model/lists/block_entry_scans.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/model.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

// Bits of the teacher word above the element number, so they are combined with a teacher by OR.
constexpr int kMarkV = 0x1000;
constexpr int kMarkZ = 0x2000;

class BlockEntryScansTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NewSchool(5, 8, 9);
    a = AddSubject("AAA", {2, 1, 0, 1});
    b = AddSubject("BBB", {1, 2});
    c = AddSubject("CCC", {3});
    t1 = AddElement(kTeachers, "T1", "Uno");
    t2 = AddElement(kTeachers, "T2", "Dos");
    g1 = AddElement(kGroups, "1A", "Primero A");
    g2 = AddElement(kGroups, "1B", "Primero B");
  }
  // The teacher word may carry letters and marks as well as the number. An empty group list is
  // replaced by 1A, so this helper cannot make an entry without groups.
  EntryWords Entry(int subject, int teacherWord, std::vector<int> groups = {}) const {
    if (groups.empty()) groups = {g1};
    return {0, subject, teacherWord, groups};
  }

  int a = 0, b = 0, c = 0, t1 = 0, t2 = 0, g1 = 0, g2 = 0;
};

TEST_F(BlockEntryScansTest, TheElementsPeriodsFollowTheEntriesBeforeIt) {
  struct Case {
    const char* what;
    int header;
    std::vector<EntryWords> entries;
    int kind;
    int element;
    int days;
    std::vector<std::uint64_t> masks;  // days 0 to 3
  };
  // Bit p of a mask is period p, and bit d of days is a day with periods. On day 0 BBB lasts 1
  // period and AAA 2, so AAA after it (S) takes periods 1 and 2, 0b110; joined (W) it starts at 0,
  // 0b11. After BBB joined with CCC, which lasts 3, it starts at period 3: 0b11000. AAA's session
  // on day 3 appears only with four common days.
  const std::vector<Case> cases = {
      {"alone: from the first period, the common days only", 3, {Entry(a, t1)}, kTeachers, t1, 0b11, {0b11, 0b1, 0, 0}},
      {"after an entry it follows (S)", 3, {Entry(b, t2), Entry(a, t1 | kS)}, kTeachers, t1, 0b11, {0b110, 0b100, 0, 0}},
      {"joined (W): the periods of the entry before", 3, {Entry(b, t2), Entry(a, t1 | kW)}, kTeachers, t1, 0b11, {0b11, 0b1, 0, 0}},
      {"S after a joined pair: after the longer of the two", 3, {Entry(b, t2), Entry(c, t2 | kW), Entry(a, t1 | kS)},
       kTeachers, t1, 0b11, {0b11000, 0b100, 0, 0}},
      {"an element in two entries takes both", 3, {Entry(b, t1), Entry(a, t1 | kS)}, kTeachers, t1, 0b11, {0b111, 0b111, 0, 0}},
      {"a group among the entry's groups", 4, {Entry(a, t2, {g1, g2})}, kGroups, g2, 0b1011, {0b11, 0b1, 0, 0b1}},
      {"no common days: nothing", 0, {Entry(a, t1)}, kTeachers, t1, 0, {0, 0, 0, 0}},
      {"element 0 takes nothing", 3, {Entry(a, 0)}, kTeachers, 0, 0, {0, 0, 0, 0}},
      {"a subject", 3, {Entry(b, t2), Entry(a, t1 | kS)}, kSubjects, b, 0b11, {0b1, 0b11, 0, 0}},
  };
  for (const Case& k : cases) {
    SetBlocks({{k.header, k.entries}});
    DayPeriodMasks masks;
    // Starts with all bits set, so the zeros expected for unused days must have been written by
    // the call.
    masks.fill(~std::uint64_t{0});
    EXPECT_EQ(ElementPeriodMasksInBlock(k.kind, k.element, 1, masks), k.days) << k.what;
    EXPECT_EQ(std::vector<std::uint64_t>(masks.begin(), masks.begin() + 4), k.masks) << k.what;
  }
  DayPeriodMasks masks;
  EXPECT_EQ(ElementPeriodMasksInBlock(kTeachers, t1, 2, masks), 0) << "no such block";
}

// Mode 1 counts z and mode 2 counts v. Up to four entries give 0, and the count stops at 5, so 7 v
// and 6 z both return 5.
TEST_F(BlockEntryScansTest, MoreThanFourMarkedEntriesCount) {
  struct Case {
    int v;
    int z;
    int mode1;
    int mode2;
  };
  for (const Case& k : {Case{4, 4, 0, 0}, Case{5, 0, 0, 5}, Case{0, 5, 5, 0}, Case{7, 6, 5, 5}}) {
    std::vector<EntryWords> first;
    std::vector<EntryWords> second;
    // The marked entries alternate between two blocks, so neither holds more than four of a mark:
    // 5 v split as 3 and 2 pass the limit only when added over both.
    for (int i = 0; i < k.v; ++i) (i % 2 ? first : second).push_back(Entry(a, t1 | kMarkV));
    for (int i = 0; i < k.z; ++i) (i % 2 ? second : first).push_back(Entry(b, t2 | kMarkZ));
    // An unmarked entry in each block, which must not be counted.
    first.push_back(Entry(c, t2));
    second.push_back(Entry(c, t1));
    SetBlocks({{0, first}, {0, second}});
    EXPECT_EQ(CountEntriesWithTeacherFlag(1), k.mode1) << k.v << " v, " << k.z << " z";
    EXPECT_EQ(CountEntriesWithTeacherFlag(2), k.mode2) << k.v << " v, " << k.z << " z";
  }
}

}  // namespace
