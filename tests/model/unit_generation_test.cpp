// Units made from a block: their entry lists, chains, relation records and
// generating block, and the unit list left as it was when a block fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/lists/block_append.h"
#include "model/lists/generating_blocks.h"
#include "model/lists/unit_generation.h"
#include "model/model.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

// The top bit of a relation word marks a split partner; the other 15 bits are the unit number.
constexpr int kSplit = 0x8000;

// A relation record read back word by word: word 0, the chain link and the
// relation words, unit numbers made relative to the units before.
std::vector<int> RelationWords(int unit, int before) {
  const ConstWords r = UnitRelationRecordAt(unit);
  std::vector<int> words = {WordAt(r, 0), WordAt(r, 1) - before};
  // Only the low byte of word 0 counts the relation words. Its higher bits stay in the result, so
  // 0x2003 means three relations plus a flag.
  for (int i = 0; i < (WordAt(r, 0) & 0xFF); ++i) {
    const int w = WordAt(r, 2 + i);
    // The split bit is taken off before the subtraction and put back after it: 0x8003 with one
    // unit before becomes 0x8002.
    words.push_back(((w & 0x7FFF) - before) | (w & kSplit));
  }
  return words;
}

// The unit's entries as words: room, subject, teacher and groups of each.
std::vector<int> UnitClasses(int unit) {
  std::vector<int> words;
  // Skips word 0, the placement, which is not part of the entries.
  for (const EntryWords& e : ReadEntries(UnitEntryListAt(unit) + kWordBytes)) {
    words.insert(words.end(), {e.room, e.subject, e.teacher});
    words.insert(words.end(), e.groups.begin(), e.groups.end());
  }
  return words;
}

// Each test starts with one unplaced unit, two groups and a teacher. Generated units therefore
// begin at number 2, which shows up any unit number written without counting the units before.
class UnitGenerationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NewSchool(5, 6, 7);
    g1 = AddElement(kGroups, "1A", "Primero A");
    g2 = AddElement(kGroups, "1B", "Primero B");
    t1 = AddElement(kTeachers, "T1", "Uno");
    other = AddSubject("OTR", {1});
    // One unit before the generation, so that numbers are relative.
    SetUnits({UnitSpec(kNotPlaced, {{0, other, t1, {g1}}})});
    platform::driver::ClearShownMessageBoxes();
  }
  // No room and group 1A; the teacher is optional.
  EntryWords Entry(int subject, int teacher = 0) const { return {0, subject, teacher, {g1}}; }

  int g1 = 0, g2 = 0, t1 = 0, other = 0;
};

// Generates one block per case and compares each new unit's relation record. In the second case
// the lesson of two periods becomes units 1 and 2, linked to each other; unit 1 carries the
// relations to 3 and 4, and unit 2 has none.
TEST_F(UnitGenerationTest, UnitsChainsAndRelationsFollowTheHeader) {
  struct Case {
    const char* what;
    std::vector<std::vector<int>> formats;  // one entry per format
    int header;
    std::vector<std::vector<int>> relations;  // per new unit, relative
  };
  const std::vector<Case> cases = {
      {"two common lessons, all incompatible, one own lesson", {{1, 1, 1}, {1, 1}}, 0x0002,
       {{2, 1, 2, 3}, {2, 2, 1, 3}, {2, 3, 1, 2}}},
      {"no common lessons: a chain of two, all lessons incompatible", {{2, 1, 1}}, 0x0000,
       {{2, 2, 3, 4}, {0, 1}, {2, 3, 1, 4}, {2, 4, 1, 3}}},
      {"common lessons with N and no split are not related", {{2, 1, 1}}, 0x0083,
       {{0, 2}, {0, 1}, {0, 3}, {0, 4}}},
      {"split of two: the common lessons are split partners", {{1, 1}}, 0x0282,
       {{0x1001, 1, 2 | kSplit}, {0x1001, 2, 1 | kSplit}}},
      {"double split of six single lessons: the fixed pairing", {{1, 1, 1, 1, 1, 1}}, 0x0B86,
       {{0x2003, 1, 3, 5, 2 | kSplit}, {0x2003, 2, 4, 6, 1 | kSplit}, {0x2003, 3, 1, 6, 4 | kSplit},
        {0x2003, 4, 2, 5, 3 | kSplit}, {0x2003, 5, 1, 4, 6 | kSplit}, {0x2003, 6, 2, 3, 5 | kSplit}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts a new school for each case, so that subjects and units of the case before do not
    // shift the numbers.
    SetUp();
    std::vector<EntryWords> entries;
    for (const auto& format : c.formats) entries.push_back(Entry(AddSubject("S" + std::to_string(entries.size()), format)));
    // The third value sets the mark of a block still to be generated, which a successful run must
    // clear.
    SetBlocks({{c.header, entries, 0x8000}});
    // Cleared so that the check at the end sees only bits set by the generation.
    Model().modifiedFlags = 0;
    ASSERT_EQ(GenerateBlockUnits(1), kGenerationDone);
    ASSERT_EQ(UnitCount(), 1 + static_cast<int>(c.relations.size()));
    for (std::size_t k = 0; k < c.relations.size(); ++k) {
      const int unit = 2 + static_cast<int>(k);
      EXPECT_EQ(RelationWords(unit, 1), c.relations[k]) << "unit " << k + 1;
      EXPECT_EQ(WordAt(UnitEntryListAt(unit), 0), kNotPlaced);
      EXPECT_EQ(GeneratingBlockOf(unit), 1);
    }
    EXPECT_EQ(GeneratingBlockOf(1), 0);
    EXPECT_EQ(WordAt(BlockSecondRecordAt(1), 0) & kBlockMarkM, 0);
    // Each bit of 0x3FB has to be set; the bit of value 4 is left out of the check.
    EXPECT_EQ(Model().modifiedFlags & 0x3FB, 0x3FB);
  }
}

TEST_F(UnitGenerationTest, EachUnitHoldsTheClassesOfItsPeriod) {
  const int a = AddSubject("A", {1, 1});
  const int b = AddSubject("B", {1, 1, 1});
  // Two common lessons, of which A has 2 and B has 3. That gives two units with both classes and a
  // third with B alone.
  SetBlocks({{0x0002, {{0, a, t1 | kS, {g1}}, {0, b, 0, {g2}}}}});
  ASSERT_EQ(GenerateBlockUnits(1), kGenerationDone);
  // The first entry loses its S; common lessons hold both classes, the own
  // lesson only B's.
  EXPECT_EQ(WordAt(BlockRecordAt(1) + kWordBytes, 2), t1);
  const std::vector<int> both = {0, a, t1, g1, 0, b, 0, g2};
  EXPECT_EQ(UnitClasses(2), both);
  EXPECT_EQ(UnitClasses(3), both);
  EXPECT_EQ(UnitClasses(4), (std::vector<int>{0, b, 0, g2}));
  // Units appended later still find the list's end.
  ASSERT_EQ(GenerateBlockUnits(1), kGenerationDone);
  // The second run adds three more units and does not replace the first three: 1 + 3 + 3 = 7.
  EXPECT_EQ(UnitCount(), 7);
  EXPECT_EQ(UnitClasses(7), (std::vector<int>{0, b, 0, g2}));
  EXPECT_NE(RebuildUnitIndex(), nullptr);
}

TEST_F(UnitGenerationTest, OwnUnitsLeaveTheCommonOnesWhenTheBlockHasTooManyLessons) {
  // One common lesson, 15 own lessons for each of 17 entries: 256 fit;
  // one more own lesson makes 257.
  const int full = AddSubject("FUL", std::vector<int>(16, 1));
  const int two = AddSubject("DOS", {1, 1});
  for (const bool over : {false, true}) {
    SCOPED_TRACE(over);
    SetUnits({UnitSpec(kNotPlaced, {{0, other, t1, {g1}}})});
    // Each of the 17 entries has 16 lessons, one common and 15 own, so the block has 1 + 17 * 15 =
    // 256 units.
    std::vector<EntryWords> entries(17, Entry(full));
    if (over) entries.push_back(Entry(two));
    SetBlocks({{0x0001, entries}});
    ASSERT_EQ(GenerateBlockUnits(1), kGenerationDone);
    // Unit 2 is the common lesson. With 256 units it relates to the other 255, the largest number
    // the low byte of word 0 can hold; with 257 it gets no relations at all.
    EXPECT_EQ(WordAt(UnitRelationRecordAt(2), 0), over ? 0 : 255);
    const ConstWords own = UnitRelationRecordAt(3);
    // Unit 3 is an own lesson: 14 others of the same entry, plus the common one when the block
    // fits.
    EXPECT_EQ(WordAt(own, 0), over ? 14 : 15);
    int withCommon = 0;
    // Counts relations to unit 2, so the missing one is known to be the common lesson and not an
    // own one.
    for (int i = 0; i < (WordAt(own, 0) & 0xFF); ++i) withCommon += WordAt(own, 2 + i) == 2 ? 1 : 0;
    EXPECT_EQ(withCommon, over ? 0 : 1);
  }
}

TEST_F(UnitGenerationTest, AUnitTooLongDropsTheBlocksUnits) {
  const int a = AddSubject("A", {1, 1, 1});
  EntryWords wide = Entry(a);
  // 4100 group words make each unit with this entry too long, while the first entry alone would
  // fit.
  wide.groups.assign(4100, g1);
  SetBlocks({{0x0002, {Entry(a), wide}}});
  // Given known contents, so that a change left behind by the failed generation would be seen.
  Model().generatingBlockMap.assign(10, 0);
  const std::vector<std::uint8_t> map = Model().generatingBlockMap;
  platform::driver::ScriptMessageBoxAnswers({});
  EXPECT_EQ(GenerateBlockUnits(1), kGenerationUnitTooLong);
  // Only the unit from SetUp is left; no part of the block stays in the list.
  EXPECT_EQ(UnitCount(), 1);
  EXPECT_EQ(Model().generatingBlockMap, map);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "Unidad demasiado larga o error al generarla");
  EXPECT_NE(RebuildUnitIndex(), nullptr);
  // The old unit must still read the same, since the new units were to be added behind it.
  EXPECT_EQ(UnitClasses(1), (std::vector<int>{0, other, t1, g1}));
}

TEST_F(UnitGenerationTest, NoMemoryLeavesTheUnitListAsBefore) {
  const int a = AddSubject("A", {1, 1, 1});
  SetBlocks({{0x0000, {Entry(a)}, 0x8000}});
  const std::vector<std::uint8_t> map = Model().generatingBlockMap;
  // Makes the growth of the relation table fail, so the generation has to give back whatever it
  // had already added elsewhere.
  InjectTableGrowthFault(kUnitRelationTable);
  EXPECT_EQ(GenerateBlockUnits(1), kGenerationNoMemory);
  // Switches the fault off; without this the second attempt below would fail as well.
  InjectTableGrowthFault(-1);
  EXPECT_EQ(UnitCount(), 1);
  EXPECT_EQ(Model().generatingBlockMap, map);
  EXPECT_NE(WordAt(BlockSecondRecordAt(1), 0) & kBlockMarkM, 0);  // still to generate
  ASSERT_EQ(GenerateBlockUnits(1), kGenerationDone);
  // The block has three lessons and none in common, so three units join the one that was there.
  EXPECT_EQ(UnitCount(), 4);
  EXPECT_EQ(WordAt(BlockSecondRecordAt(1), 0) & kBlockMarkM, 0);
}

TEST_F(UnitGenerationTest, CountsOfTheSameSubjectAndOwnLessonVariants) {
  const int ab = AddSubject("AB", {1, 1, 0, 1});
  // AB has lessons 0, 1 and 3 and C has 2 and 4. They do not overlap, and together they fill
  // lessons 0 to 4.
  const int c = AddSubject("C", {0, 0, 1, 0, 1});
  SetBlocks({{0x0003, {Entry(ab), Entry(c), {0, ab, kW, {g2}}}}});
  const ConstWords entries = BlockRecordAt(1) + kWordBytes;
  int mask = 0;
  EXPECT_EQ(CountSameSubjectCommonDays(entries, 0, 3, &mask), 1);
  // Bits 0, 1 and 3 are the lessons of AB.
  EXPECT_EQ(mask, 0b01011);
  EXPECT_EQ(CountSameSubjectCommonDays(entries, 2, 3, &mask), 0);
  EXPECT_EQ(CountSameSubjectCommonDays(entries, 2, 0, &mask), 0);
  // Without common lessons the mask is 0, so the earlier value does not stay behind.
  EXPECT_EQ(mask, 0);
  // The segment of C joined with AB holds lessons 0-4, two of them own.
  EXPECT_EQ(CountOwnDaysOfGroupsWithDay(entries, 0, 3), 1 + 2);
  EXPECT_EQ(CountOwnDaysOfGroupsWithDay(entries, 2, 3), 2);
  // AB and C are joined, although neither has consecutive entries in the sense of the next check.
  EXPECT_EQ(BlockHasJoinedEntries(1), 1);
  EXPECT_EQ(BlockHasConsecutiveEntries(1), 0);
}

}  // namespace
