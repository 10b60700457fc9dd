// The blocks list under a selection: the fold of the criteria left to
// right with the hours that made each block match, the block criteria, the
// text of a selection, the keypad's steps, the sort order and the check of
// block selections read from a file.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "model/model.h"
#include "model/selection/selection.h"
#include "platform/resources.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"

using namespace model;

namespace {

// Or-ed into the value of a code 8 criterion, above the number itself: 2 | 0x10000 asks for a
// session of at most 2 periods, while a plain 3 asks for exactly 3.
constexpr std::int32_t kSessionAtMost = 0x10000;
constexpr int kMarkBit0 = 0x1000;  // header bit 12: mark 0

// One criterion as a test writes it. The joiner ties the slot to the result of the slots before
// it, 'y' for and, 'o' for or; negated turns round this slot alone, before it is joined.
struct BlockSlot {
  int code;
  std::int32_t value;
  char joiner = 'y';
  bool negated = false;
};

// Writes the criteria into the active selection state, which SelectedBlocks then reads. The reset
// comes first so that no criterion, negation or sort key of an earlier call stays behind. Bit n of
// the mask negates slot n and kWholeNegationBit negates the finished fold: a negated second slot
// alone gives mask 0x2.
void SetBlockCriteria(std::initializer_list<BlockSlot> slots, bool wholeNegation = false) {
  std::uint8_t* state = ActiveSelectionState().data();
  ResetSelectionState(state);
  std::uint32_t mask = wholeNegation ? kWholeNegationBit : 0;
  int n = 0;
  for (const BlockSlot& s : slots) {
    state[kCriterionCodesOffset + n] = static_cast<std::uint8_t>(s.code);
    state[kCriterionJoinersOffset + n] = static_cast<std::uint8_t>(s.joiner);
    SetCriterionValue(state, n, s.value);
    if (s.negated) mask |= 1u << n;
    ++n;
  }
  // The mask is gathered over all slots and written once; the reset above would wipe it if it were
  // written earlier.
  services::WriteU32(state + kNegationMaskOffset, mask);
}

// Rebuilds the selection on each call, so it reflects the state as it is now, and the totals
// should be read after it. A missing list comes back as {-1}, which differs from an empty
// selection, {}. Only the first count items belong to the list.
std::vector<int> SelectedBlocks() {
  const SelectionList* list = RebuildBlockSelection();
  if (list == nullptr) return {-1};
  return {list->items.begin(), list->items.begin() + list->count};
}

// The school has 5 days of 6 periods. The two subjects differ in weekly hours, 3 for MAT and 2 for
// LEN, so that a total of hours tells which block was selected.
class BlockSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::LoadResources(), "");
    fixtures::NewSchool(5, 6, 7);
    three_ = fixtures::AddSubject("MAT", {1, 1, 1});
    two_ = fixtures::AddSubject("LEN", {1, 1});
    group_ = fixtures::AddGroup("1A");
    fixtures::AddElement(kRooms, "-", "Sin aula");
    room_ = fixtures::AddElement(kRooms, "A1", "Aula 1");
    fixtures::AddElement(kTeachers, "-", "Sin profesor");
    teacher_ = fixtures::AddElement(kTeachers, "ANA", "Ana");
    ResetSelectionState(ActiveSelectionState().data());
  }
  // Blocks with one entry each of the subjects, the headers given.
  void SetBlocksOf(std::initializer_list<std::pair<int, int>> headerAndSubject) {
    // Blocks are numbered from 1 in the order of the list, which is what the expected lists of the
    // tests refer to.
    std::vector<fixtures::BlockSpec> blocks;
    for (const auto& [header, subject] : headerAndSubject) blocks.push_back({header, {{room_, subject, teacher_, {group_}}}});
    fixtures::SetBlocks(blocks);
  }
  int three_ = 0, two_ = 0, group_ = 0, room_ = 0, teacher_ = 0;
};

struct BlockFoldCase {
  const char* name;
  std::vector<BlockSlot> slots;
  bool wholeNegation;
  std::vector<int> selected;
};

TEST_F(BlockSelection, TheCriteriaFoldLeftToRightWithoutPrecedence) {
  // Block n carries the marks of the bits of n - 1: A = bit 0, B = bit 1, C = bit 2.
  std::vector<fixtures::BlockSpec> blocks;
  // Block 6 gets marks 5, binary 101, so it carries A and C but not B. The eight blocks cover
  // every combination of the three marks.
  for (int marks = 0; marks < 8; ++marks) blocks.push_back({marks * kMarkBit0, {{room_, three_, teacher_, {group_}}}});
  fixtures::SetBlocks(blocks);
  const BlockSlot a{25, 0}, b{25, 1};
  // The first case needs C and one of A or B: marks 5, 6 and 7, so blocks 6, 7 and 8. If 'y' bound
  // tighter than 'o', blocks 2 and 4 would come in through A alone. In the fourth case the
  // negation belongs to A only: B without A is marks 2 and 6, blocks 3 and 7.
  const std::vector<BlockFoldCase> cases = {
      {"A o B y C = (A o B) y C", {a, {25, 1, 'o'}, {25, 2, 'y'}}, false, {6, 7, 8}},
      {"A y B o C, A and B false, C true", {a, {25, 1, 'y'}, {25, 2, 'o'}}, false, {4, 5, 6, 7, 8}},
      {"NO {A}", {a}, true, {1, 3, 5, 7}},
      {"NO A y B", {{25, 0, 'y', true}, b}, false, {3, 7}},
      {"no criteria: every block, whole negation ignored", {}, true, {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const BlockFoldCase& k : cases) {
    SCOPED_TRACE(k.name);
    std::uint8_t* state = ActiveSelectionState().data();
    ResetSelectionState(state);
    // The slots are written here by hand because SetBlockCriteria takes an initializer list, which
    // cannot be made from the vector a case holds.
    int n = 0;
    for (const BlockSlot& s : k.slots) {
      state[kCriterionCodesOffset + n] = static_cast<std::uint8_t>(s.code);
      state[kCriterionJoinersOffset + n] = static_cast<std::uint8_t>(s.joiner);
      SetCriterionValue(state, n, s.value);
      // The mask is read back and extended, so the negation of an earlier slot survives that of a
      // later one.
      if (s.negated) services::WriteU32(state + kNegationMaskOffset, NegationMask(state) | (1u << n));
      ++n;
    }
    if (k.wholeNegation) services::WriteU32(state + kNegationMaskOffset, NegationMask(state) | kWholeNegationBit);
    EXPECT_EQ(SelectedBlocks(), k.selected);
  }
}

// The matched hours are those of the criteria before the whole negation is applied. Block 2 is
// selected precisely because it failed the criterion, so it adds its 2 hours to classHours but
// nothing to the matched totals.
TEST_F(BlockSelection, AWholeNegationKeepsTheMatchedHoursOfTheFoldBeforeIt) {
  SetBlocksOf({{0, three_}, {0, two_}});
  SetBlockCriteria({{0, three_}});
  EXPECT_EQ(SelectedBlocks(), std::vector<int>{1});
  EXPECT_EQ(BlockSelectionTotals().classHours, 3);
  EXPECT_EQ(BlockSelectionTotals().matchedClassHours, 3);
  SetBlockCriteria({{0, three_}}, true);
  EXPECT_EQ(SelectedBlocks(), std::vector<int>{2});
  EXPECT_EQ(BlockSelectionTotals().classHours, 2);
  EXPECT_EQ(BlockSelectionTotals().matchedClassHours, 0);  // block 2 failed the criterion
  EXPECT_EQ(BlockSelectionTotals().matchedBlockHours, 0);
}

TEST_F(BlockSelection, TheBlockCriteriaSelectWhatTheirCodesAskFor) {
  // With the fixture's MAT, the blocks below have 10, 9, 3, 0, 3 and 4 weekly hours in that order.
  // The expected lists follow from these sums and from the single sessions.
  const int ten = fixtures::AddSubject("EF", {2, 2, 2, 2, 2});
  const int nine = fixtures::AddSubject("ING", {3, 3, 3});
  const int empty = fixtures::AddSubject("VAC", {});
  const int triple = fixtures::AddSubject("PLA", {3});
  const int single = fixtures::AddSubject("REL", {1, 3});
  SetBlocksOf({{0, ten}, {0, nine}, {0, three_}, {0, empty}, {0, triple}, {0, single}});
  struct Case {
    const char* name;
    BlockSlot slot;
    std::vector<int> selected;
  };
  // HSem 9 takes in the block of 10 hours as well, whereas HSem 3 is exact and leaves out block 6
  // with its 4. For HSeg one fitting session is enough: block 6, with sessions of 1 and 3, answers
  // both at most 2 and exactly 3. Block 4 has no session at all and so fails at most 2.
  const std::vector<Case> cases = {
      {"HSem 9 is 9 or more", {6, 9}, {1, 2}},
      {"HSem 3", {6, 3}, {3, 5}},
      {">= a number past the blocks", {15, 7}, {}},
      {"<= block 0", {16, 0}, {}},
      {">= block 5", {15, 5}, {5, 6}},
      {"Tarde 0 without afternoons", {11, 0}, {1, 2, 3, 4, 5, 6}},
      {"Tarde 1 without afternoons", {11, 1}, {}},
      {"HSeg at most 2: only a real session", {8, 2 | kSessionAtMost}, {1, 3, 6}},
      {"HSeg exactly 3", {8, 3}, {2, 5, 6}},
      {"an empty format has no class hours", {0, empty}, {}},
      {"Error ignores its value", {63, 12345}, {4}},
      {"Raros: formats outside no common days", {52, 1}, {1, 2, 3, 5, 6}},
      {"As-Pr distintos 4: the one block whose entry has the widest format", {53, 4}, {4}},
      {"an unknown code never selects", {200, 0}, {}},
  };
  // The Error criterion selects the record noted here, block 4, whatever value its slot holds.
  SetCheckErrorRecords(4, 0);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetBlockCriteria({k.slot});
    EXPECT_EQ(SelectedBlocks(), k.selected);
  }
}

TEST_F(BlockSelection, MeetingsIgnoreTheirValue) {
  const int meeting = fixtures::AddSubject("REU", {1});
  // Only the subject of block 1 gets this bit; block 2 keeps an ordinary subject and must stay out
  // for each value tried.
  SubjectRecord(meeting)[145] |= 0x04;
  const int other = fixtures::AddElement(kTeachers, "LUI", "Luis");
  fixtures::SetBlocks({{0, {{0, meeting, teacher_, {group_}}, {0, meeting, other, {group_}}}},
                       {0, {{room_, three_, teacher_, {group_}}}}});
  for (std::int32_t value : {0, 1, 77}) {
    SetBlockCriteria({{43, value}});
    EXPECT_EQ(SelectedBlocks(), std::vector<int>{1}) << value;
  }
}

TEST_F(BlockSelection, TheLongestRecordIsCountedUpTo2048Bytes) {
  // Each group takes a two-byte word, so 1100 groups need 2200 bytes and push the record past the
  // 2048 at which the width stops.
  fixtures::SetBlocks({{0, {{room_, three_, teacher_, std::vector<int>(1100, group_)}}}});
  ASSERT_EQ(SelectedBlocks(), std::vector<int>{1});
  EXPECT_EQ(BlockSelectionTotals().listWidth, 2048);
}

TEST_F(BlockSelection, TheTextOfASelectionAndItsNegation) {
  SetBlocksOf({{kMarkBit0 << 2, three_}, {0, three_}, {0, two_}});  // block 1 carries mark 2
  // Block 3 fails the hours and block 1 fails the negated mark, which leaves block 2. The whole
  // negation below turns this into blocks 1 and 3, and the text then wraps the criteria in braces
  // while the slot keeps its own NO inside them.
  SetBlockCriteria({{6, 3}, {25, 2, 'y', true}});
  EXPECT_EQ(SelectedBlocks(), std::vector<int>{2});
  EXPECT_EQ(BlockSelectionTotals().classHours, 3);
  EXPECT_EQ(DescribeBlockSelection(ActiveSelectionState().data()), " - HSem: 3 y NO Marcado: 2");
  SetBlockCriteria({{6, 3}, {25, 2, 'y', true}}, true);
  EXPECT_EQ(SelectedBlocks(), (std::vector<int>{1, 3}));
  EXPECT_EQ(DescribeBlockSelection(ActiveSelectionState().data()), " - NO {HSem: 3 y NO Marcado: 2}");
  SetBlockCriteria({});
  EXPECT_EQ(DescribeBlockSelection(ActiveSelectionState().data()), "");
}

// The R-mark classification is written in words: "No", then the class.
TEST_F(BlockSelection, TheRMarkClassIsWrittenInWords) {
  // The text is made from the state alone, so the loop below needs no rebuild of the selection.
  SetBlocksOf({{0, three_}});
  const std::vector<std::pair<std::int32_t, std::string>> cases = {
      {0, "No"}, {1, "Alguna"}, {2, "Sin as-pr común"}, {3, "Sin abrev-pr común"}, {4, "Ninguna"}};
  for (const auto& [value, text] : cases) {
    SetBlockCriteria({{53, value}});
    EXPECT_EQ(DescribeBlockSelection(ActiveSelectionState().data()), " - As-Pr distintos: " + text) << value;
  }
}

// The last slot turns first and carries to the one before it only when it wraps. The return value
// is the number of slots that moved.
TEST_F(BlockSelection, TheValuesStepLikeAnOdometer) {
  SetBlocksOf({{0, three_}});
  struct Case {
    std::int32_t mark, hours;
    int direction;
    std::int32_t markAfter, hoursAfter;
    int stepped;
  };
  // Marks run from 0 to 3 and hours from 1 to 9: stepping back from mark 0 and hour 1 therefore
  // ends at 3 and 9.
  const std::vector<Case> cases = {
      {1, 9, '+', 2, 1, 2},  // the hours wrap and carry into the mark
      {1, 5, '+', 1, 6, 1},  // no wrap: only the last steps
      {0, 1, '-', 3, 9, 2},  // backwards both wrap
  };
  for (const Case& k : cases) {
    SetBlockCriteria({{25, k.mark}, {6, k.hours}});
    std::uint8_t* state = ActiveSelectionState().data();
    EXPECT_EQ(StepBlockCriterionValue(k.direction, state), k.stepped);
    EXPECT_EQ(CriterionValue(state, 0), k.markAfter);
    EXPECT_EQ(CriterionValue(state, 1), k.hoursAfter);
  }
  // An Error criterion in a selection stops all stepping: the result is 0 and the mark before it
  // keeps its value.
  SetBlockCriteria({{25, 1}, {63, 0}});
  EXPECT_EQ(StepBlockCriterionValue('+', ActiveSelectionState().data()), 0);
  EXPECT_EQ(CriterionValue(ActiveSelectionState().data(), 0), 1);
}

TEST_F(BlockSelection, TheDefaultOrderIsNumberOrderAndABlockWithoutGroupsSortsLastByTeachersPerGroup) {
  fixtures::SetBlocks({{0, {{room_, three_, teacher_, {}}}},
                       {0, {{room_, three_, teacher_, {group_}}}},
                       {0, {{room_, two_, teacher_, {group_}}}}});
  std::uint8_t* state = ActiveSelectionState().data();
  EXPECT_EQ(SelectedBlocks(), (std::vector<int>{1, 2, 3}));
  // The comparison may give 0 only for a block against itself. Blocks that tie on the sort keys
  // must still have a fixed order, or the list could change from one rebuild to the next.
  for (int a = 1; a <= 3; ++a) {
    for (int b = 1; b <= 3; ++b) EXPECT_EQ(CompareBySortSpec(a, b, kSortBlockList, state) == 0, a == b) << a << b;
  }
  // The two writes swap keys 0 and 7, so that each key still occurs once. Blocks 2 and 3 both have
  // one teacher for one group and stay in number order; block 1 has no group to divide by and goes
  // last.
  state[kSortSpecKeysOffset + 7] = 0;  // teachers per group first
  state[kSortSpecKeysOffset + 0] = 7;
  EXPECT_EQ(SelectedBlocks(), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(FindInSelectionList(kSortBlockList, 1, {}, state), 0);
}

TEST_F(BlockSelection, NewBlocksStandRightAfterTheBlockTheyFollowUntilTheNextRebuild) {
  std::vector<fixtures::BlockSpec> blocks;
  for (int b = 0; b < 13; ++b) blocks.push_back({0, {{room_, three_, teacher_, {group_}}}});
  fixtures::SetBlocks(blocks);
  // Only blocks up to 10 are selected, so blocks 11 to 13 can enter the list by insertion alone.
  SetBlockCriteria({{16, 10}});
  ASSERT_EQ(SelectedBlocks().size(), 10u);
  // Inserts three blocks, from 11 on, behind block 4. Each one goes directly after block 4 and
  // pushes the earlier ones back, which gives 13, 12, 11.
  EXPECT_TRUE(InsertBlocksIntoSelection(kSortBlockList, 11, 4, 3));
  // The list is read as it stands. SelectedBlocks would rebuild it from the criteria and lose the
  // inserted blocks, which do not meet them.
  const SelectionList& list = BlockSelectionList();
  EXPECT_EQ(std::vector<int>(list.items.begin(), list.items.begin() + 7), (std::vector<int>{1, 2, 3, 4, 13, 12, 11}));
  // Block 4 is already in the list and cannot follow itself, so the insertion is refused.
  EXPECT_FALSE(InsertBlocksIntoSelection(kSortBlockList, 4, 4, 1));
}

TEST_F(BlockSelection, StoredBlockCriteriaAreCheckedWhenRead) {
  // An unknown code is dropped together with its value: the record must equal an empty one byte
  // for byte, and it is then used again for the second half.
  SelectionStateBytes record = EmptySelectionState();
  record[kCriterionCodesOffset] = 200;
  SetCriterionValue(record.data(), 0, 99);
  CheckStoredBlockSelection(record.data());
  EXPECT_EQ(record, EmptySelectionState());

  record[kCriterionCodesOffset] = 129;  // a type of the groups
  SetCriterionValue(record.data(), 0, 99);
  // This slot is dropped and the one after it moves up with its code, value and joiner. Values too
  // large for their code are lowered instead: 99 becomes 15 and 500 becomes 62.
  record[kCriterionCodesOffset + 1] = 200;
  record[kCriterionCodesOffset + 2] = 47;  // a post
  SetCriterionValue(record.data(), 2, 500);
  record[kCriterionJoinersOffset + 2] = 'o';
  CheckStoredBlockSelection(record.data());
  EXPECT_EQ(CountCriteria(record.data()), 2);
  EXPECT_EQ(CriterionValue(record.data(), 0), 15);
  EXPECT_EQ(CriterionCode(record.data(), 1), 47);
  EXPECT_EQ(CriterionValue(record.data(), 1), 62);
  EXPECT_EQ(CriterionJoiner(record.data(), 1), 'o');
}

TEST(BlockSelectionDefaults, ANewTimetableParksTheNaturalSortOrder) {
  fixtures::NewSchool(5, 6, 7);
  for (int offset : {kBlockSelectionOffset, kBlockSelection2Offset, kBlockSelection3Offset}) {
    // Each of the three selections kept in the header must start with every sort key at its own
    // place, no sort options and no criterion.
    const auto state = HeaderSelectionState(offset);
    for (int key = 0; key < kSortKeyCount; ++key) EXPECT_EQ(state[8 + key], key) << offset;
    EXPECT_EQ(SortOptions(state.data()), 0u);
    EXPECT_EQ(CriterionCode(state.data(), 0), kNoCriterion);
  }
}

}  // namespace
