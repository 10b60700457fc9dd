// Subject formats, block lessons and the expansion of one period of a block.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/lists/block_lessons.h"
#include "model/model.h"
#include "model/relations/multiple_rooms_marking.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

// The subjects of the entries of the last expansion.
std::vector<int> ListedSubjects() {
  std::vector<int> subjects;
  for (const EntryWords& e : ReadEntries(BlockSessionList())) subjects.push_back(e.subject & 0xFFF);
  return subjects;
}

ConstWords FirstEntry(int block) { return EntriesOfUnitOrBlock(block, 4); }

}  // namespace

TEST(SubjectFormat, ReadersOfTheLessonNibbles) {
  NewSchool(5, 6, 7);
  const int s = AddElement(0, "MAT", "Matemáticas");
  SubjectRecord(s)[148] = 0x12;
  SubjectRecord(s)[149] = 0x01;
  std::uint8_t lengths[kFormatLessons];
  EXPECT_EQ(ReadSubjectFormat(s, lengths), 4);
  EXPECT_EQ(lengths[0], 2);
  EXPECT_EQ(lengths[1], 1);
  EXPECT_EQ(lengths[2], 1);
  EXPECT_EQ(SumSubjectFormat(s), 4);
  EXPECT_EQ(CountFormatSessions(s), 3);
  EXPECT_EQ(FormatSessionMask(SubjectRecord(s), 16), 0b111);
  EXPECT_EQ(FormatSessionMask(SubjectRecord(s), 2), 0b11);
  SubjectRecord(s)[172] = 0x21;
  SubjectRecord(s)[173] = 0x03;
  SubjectRecord(s)[174] = 0x54;  // day 4 = 4; the high nibble is day 5, outside a 5-day week
  std::uint8_t days[7] = {};
  EXPECT_EQ(ReadSubjectFormatAt(s, days, 172), 1 + 2 + 3 + 0 + 4);
  EXPECT_EQ(SumFormatNibbles(s, 172), 15);
}

TEST(BlockLessons, JoinedAndFollowingEntriesShareTheCommonLessons) {
  NewSchool(5, 6, 7);
  const int a = AddSubject("A", {2, 1});
  const int b = AddSubject("B", {1, 1});
  const int c = AddSubject("C", {1, 0});
  SetBlocks({{2, {{0, a, 0, {}}, {0, b, kW, {}}, {3, c, kS | 1, {0}}}}});
  LessonLengths lengths{};
  EXPECT_EQ(CombineBlockFormats(FirstEntry(1), lengths), 1);
  EXPECT_EQ(lengths[0], 3);
  EXPECT_EQ(lengths[1], 1);
  EXPECT_EQ(CombineBlockFormats(NextEntry(FirstEntry(1)), lengths), 0);
  int own = 0;
  EXPECT_EQ(ComputeBlockFormat(BlockRecordAt(1), lengths, &own), 2);
  EXPECT_EQ(own, 0);

  struct Case {
    int lesson, period;
    std::vector<int> subjects;
  };
  for (const Case& k : std::vector<Case>{{0, 0, {a, b}}, {0, 1, {a}}, {0, 2, {c}}, {1, 0, {a, b}}}) {
    const int length = ExpandBlockSessions(FirstEntry(1), k.lesson, k.period, 0, kSessionMaskClearFlags);
    EXPECT_LT(length, kSessionListLimit);
    EXPECT_EQ(ListedSubjects(), k.subjects) << "lesson " << k.lesson << " period " << k.period;
  }
  // C is written with its room fixed, its teacher without the letters; the
  // entries without groups before it share its group list.
  ExpandBlockSessions(FirstEntry(1), 0, 2, 0, kSessionMaskClearFlags);
  const std::vector<EntryWords> listed = ReadEntries(BlockSessionList());
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].subject, c | kEntryRoomFixed);
  EXPECT_EQ(listed[0].teacher, 1);
  EXPECT_EQ(listed[0].groups, std::vector<int>{0});
}

TEST(BlockLessons, SegmentsAreTogetherInCommonLessonsAndAloneInTheirOwn) {
  NewSchool(5, 6, 7);
  const int a = AddSubject("A", {1, 2});
  const int b = AddSubject("B", {1, 1});
  SetBlocks({{1, {{0, a, 0, {0}}, {0, b, 0, {1}}}}});
  ExpandBlockSessions(FirstEntry(1), 0, 0, 0, kSessionMaskClearFlags);
  EXPECT_EQ(ListedSubjects(), (std::vector<int>{a, b}));
  ExpandBlockSessions(FirstEntry(1), 1, -1, 1, kSessionMaskClearFlags);
  EXPECT_EQ(ListedSubjects(), std::vector<int>{a});
  LessonLengths lengths{};
  int own = 0;
  EXPECT_EQ(ComputeBlockFormat(BlockRecordAt(1), lengths, &own), 1);
  EXPECT_EQ(own, 2);  // lesson 1 of each segment
  // A period that a longer segment does not reach is an internal fault.
  SetBlocks({{0, {{0, a, 0, {0}}, {0, b, kS, {1}}}}});
  EXPECT_EQ(ExpandBlockSessions(FirstEntry(1), 1, -1, 2, kSessionMaskClearFlags), 2 * (4 + 1 + 1));
  EXPECT_EQ(ListedSubjects(), std::vector<int>{b});
  EXPECT_EQ(ExpandBlockSessions(FirstEntry(1), 1, -1, 3, kSessionMaskClearFlags), kSessionSegmentExhausted);
}

TEST(BlockLessons, EntryWithoutGroupsIsWrittenAsFourWords) {
  NewSchool(5, 6, 7);
  const int a = AddSubject("A", {1});
  const int b = AddSubject("B", {1});
  SetBlocks({{1, {{2, a, 0, {}}, {0, b, kW, {4, 5}}}}});
  const int length = ExpandBlockSessions(FirstEntry(1), 0, 0, 0, kSessionMaskClearFlags);
  // a: 3 words + end; b: 3 words + 2 groups + end; final end.
  EXPECT_EQ(length, 2 * (4 + 6 + 1));
  const std::vector<EntryWords> listed = ReadEntries(BlockSessionList());
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_TRUE(listed[0].groups.empty());
  EXPECT_EQ(listed[1].groups, (std::vector<int>{4, 5}));
}

TEST(BlockLessons, SessionCountsAndFormatChecks) {
  NewSchool(5, 6, 7);
  const int a = AddSubject("A", {1, 1, 1});
  const int b = AddSubject("B", {1, 0, 1});
  SetBlocks({{2, {{0, a, 0, {0}}}}, {3, {{0, a, 0, {0}}, {0, b, 0, {0}}}}, {0x80 | 2, {{0, a, 0, {0}}}}});
  EXPECT_EQ(GetBlockSessionCount(1), 16);  // one entry: every lesson of its format
  EXPECT_EQ(CheckBlockFormat(1), 3);
  EXPECT_EQ(GetBlockSessionCount(2), 3);
  EXPECT_EQ(CheckBlockFormat(2), 2);       // lesson 1 is missing in B
  EXPECT_EQ(GetBlockSessionCount(3), 2);   // bit 7: the common days count
  EXPECT_EQ(CheckBlockFormat(3), 1);
}

TEST(BlockLessons, FreeCellsCountDaysNotCells) {
  NewSchool(5, 6, 7);
  std::vector<std::uint8_t> mask(254, 1);
  for (int p = 0; p < 6; ++p) mask[0 * 6 + p] = 0;  // day 0 all free
  mask[3 * 6 + 2] = 0;                              // one cell on day 3
  EXPECT_EQ(HasFreeCells(0, 2, mask.data()), 1);
  EXPECT_EQ(HasFreeCells(0, 3, mask.data()), 0);
  EXPECT_EQ(HasFreeCells(0, 0, mask.data()), 1);
  const int t = AddElement(3, "PEP", "Pepe");
  SetGridMark(AvailabilityGrid(TeacherRecord(t)), 3, 2, kMarkNo);
  EXPECT_EQ(HasFreeCells(t, 2, mask.data()), 0);  // the teacher cannot use day 3's cell
}

TEST(BlockLessons, TeacherClassListHelpers) {
  NewSchool(5, 6, 7);
  const int a = AddSubject("A", {1});
  const int b = AddSubject("B", {1});
  // Teacher 0: (a, block 3), (b, none); teacher 1: (a, block 1 fixed); the rest empty.
  SetTeacherClassLists({{{a, 3}, {b, 0}}, {{a, 0x8001}}});
  TeacherCounts counts{};
  EXPECT_EQ(CountSubjectInTeacherLists(a, counts), 2);
  EXPECT_EQ(counts[0], 1);
  EXPECT_EQ(counts[1], 1);
  EXPECT_EQ(counts[510], 2);
  EXPECT_EQ(WordAt(GetTeacherClassList(1), 1), 0x8001);
  EXPECT_EQ(WordAt(GetTeacherClassList(600), 0), 0xFFFF);  // beyond the lists: empty

  // Subject-teacher index: subject a has (1, none), (2, block 5), (3, block 3 fixed).
  std::vector<int> index = {1, 0, 2, 5, 3, 0x8003, 0xFFFF};
  index.resize(index.size() + 4091, 0xFFFF);
  WriteWords(kSubjectTeacherIndexTable, index);
  EXPECT_EQ(FindNextTeacherClassPair(a, 0, 0), 1);
  EXPECT_EQ(FindNextTeacherClassPair(a, 1, 0), 0);
  EXPECT_EQ(FindNextTeacherClassPair(a, 1, 1), 2);
  EXPECT_EQ(FindNextTeacherClassPair(b, 0, 1), 0);
  SetTeacherClassPairValue(a, 1, 0, 7);
  SetTeacherClassPairValue(a, 2, 9, 8);  // no such pair: nothing changes
  EXPECT_EQ(WordAt(SubjectTeachersAt(a), 1), 7);
  EXPECT_EQ(WordAt(SubjectTeachersAt(a), 3), 5);
  SetBlocks({{1, {{0, a, 1, {0}}, {0, a, 2, {0}}}}, {1, {{0, a, 1, {0}}, {0, b, 0, {0}}}}});
  EXPECT_EQ(CountSubjectTeachersInBlocks(a, counts), 3);
  EXPECT_EQ(counts[1], 2);
  EXPECT_EQ(counts[2], 1);
}

TEST(BlockLessons, MarkedSubjectsOfEntriesWithoutTeacher) {
  NewSchool(5, 6, 7);
  const int a = AddSubject("A", {1, 1});
  const int b = AddSubject("B", {0, 1});
  SetBlocks({{2, {{0, a, 1, {0}}, {0, b, 0, {0}}}}, {2, {{0, a, 0, {0}}, {0, b, kS, {0}}}}});
  std::uint8_t* marks = ElementMarkArray();
  std::fill(marks, marks + kElementMarkArraySize, 0);
  marks[a] = 2;  // a has a teacher in block 1: not looked at
  marks[b] = 2;
  EXPECT_EQ(TestMarkedSubjectsFormat(FirstEntry(1), 1), 0);  // B has no lesson 0
  EXPECT_EQ(TestMarkedSubjectsFormat(FirstEntry(1), 2), 1);
  marks[b] = 1;                                              // only bit 1 marks
  EXPECT_EQ(TestMarkedSubjectsFormat(FirstEntry(1), 2), 0);
  marks[b] = 2;
  EXPECT_EQ(TestMarkedSubjectsFormat(FirstEntry(2), 2), 0);  // a letter S: not tested
}
