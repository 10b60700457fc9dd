// Block and unit lists: offset tables, accessors and entry walks.
#include <gtest/gtest.h>

#include "model/model.h"
#include "platform/testing/message_boxes.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

const auto& Boxes() { return platform::driver::ShownMessageBoxes(); }

}  // namespace

TEST(UnitList, EmptyListGivesZeroOffsetsAndNoMessage) {
  NewSchool(5, 6, 7);
  ASSERT_NE(RebuildUnitIndex(), nullptr);
  ASSERT_GE(OffsetTables().unitEntries.size(), 2u);
  EXPECT_EQ(OffsetTables().unitEntries[0], 0);
  EXPECT_EQ(OffsetTables().unitEntries[1], 0);
  EXPECT_EQ(OffsetTables().unitRelations[1], 0);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(CountUnitEntries(1), 0);
  EXPECT_EQ(GetUnitPlacementWord(1), 254);
}

TEST(UnitList, OffsetsEntriesAndUnpacking) {
  NewSchool(7, 48, 49);
  SetUnits({
      {0x062F, {{3, 0x2005, 0x0102, {}}, {0, 7, 0, {4, 5}}}},
      {0x10FE, {{0, 2, 0, {}}}},
  });
  const auto& offsets = OffsetTables().unitEntries;
  EXPECT_EQ(offsets[1], 0);
  EXPECT_EQ(offsets[2], 2 * (1 + 4 + 6 + 1));
  EXPECT_EQ(offsets[3], offsets[2] + 2 * (1 + 4 + 1));
  EXPECT_EQ(Model().selectionRowCount, 2);
  EXPECT_EQ(OffsetTables().unitRelations[2], 4);

  ConstWords e = EntriesOfUnitOrBlock(1, 6);
  UnpackedUnitEntry u;
  ASSERT_EQ(UnpackUnitEntry(e, &u), 1);
  EXPECT_EQ(u.subject, 5);
  EXPECT_EQ(u.firstGroup, 0xFFFF);  // an entry without groups is four words
  EXPECT_EQ(u.room, 3);
  EXPECT_EQ(u.teacher, 0x102);
  EXPECT_EQ(u.flags, 0x2000 | 0x01);  // teacher's ninth bit shows as 0x01
  e = NextEntry(e);
  ASSERT_EQ(UnpackUnitEntry(e, &u), 1);
  EXPECT_EQ(u.firstGroup, 4);
  EXPECT_EQ(UnpackUnitEntry(NextEntry(e), &u), 0);

  EXPECT_EQ(GetUnitPlacementWord(1), 0x062F);
  EXPECT_EQ(CellOfPlacementWord(0x062F), 6 * 48 + 47);
  EXPECT_EQ(CellOfPlacementWord(0xF8FE), 254);  // bits 0-10 = 254: not placed
  EXPECT_EQ(CountUnitEntries(1), 2);
  EXPECT_EQ(CountUnitEntries(3), 0);
  EXPECT_EQ(IsUnitInvalid(2), 0x1000);
  EXPECT_EQ(CountUnitEntriesWithoutTeacher(), 1);  // the invalid unit does not count
  EXPECT_EQ(UnitHasElement(1, 5), 1);
  EXPECT_EQ(UnitHasElement(1, 6), 0);
  EXPECT_EQ(UnitHasElement(7, 5), 0);  // no unit 7: not unit 1's groups
  EXPECT_EQ(FindUnitEntryList(2), UnitEntryListAt(2));
  EXPECT_EQ(UnitEntryListAt(9), UnitEntryListAt(1));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_NE(CheckUnitInvalid(2), 0);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "La unidad es no válida");
}

TEST(UnitList, EntriesWithoutGroupsShareTheNextGroups) {
  NewSchool(5, 6, 7);
  const int fict = AddElement(kGroups, "FIC", "Ficticio");
  const int multi = AddElement(kGroups, "MUL", "Múltiple");
  const int plain = AddElement(kGroups, "1A", "Primero A");
  GroupRecord(fict)[kLevelByteOffset] = kFictitiousLevel;
  GroupRecord(multi)[148] = 2;
  SetUnits({{0x0FE, {{0, 1, 0, {}}, {0, 2, 0, {}}, {0, 3, 0, {fict, multi, plain}}}},
            {0x0FE, {{0, 1, 0, {}}, {0, 2, 0, {fict}}}}});
  Words first = EntriesOfUnitOrBlock(1, 6);
  Words groups = FirstEntryWithGroups(first);
  EXPECT_EQ(groups, first + 2 * (4 + 4 + 3));
  Words firstMet = nullptr;
  EXPECT_EQ(FindFirstIncludedGroup(first, &firstMet), groups + 2);
  EXPECT_EQ(firstMet, groups);
  EXPECT_EQ(FindFirstOrdinaryGroup(first), plain);
  // The first entry has no groups of its own: it shares the next entry's list.
  EXPECT_EQ(ListContainsWord(plain, first), 1);
  EXPECT_EQ(ListContainsWord(fict, first), 1);
  EXPECT_EQ(ListContainsWord(plain + 1, first), 0);
  Words second = EntriesOfUnitOrBlock(2, 6);
  EXPECT_EQ(FindFirstOrdinaryGroup(second), 0xFFFF);
  // Every group fictitious: the word before the record's end.
  Words end = FindFirstIncludedGroup(second, &firstMet);
  EXPECT_EQ(services::ReadU16(end), 0xFFFF);
  EXPECT_EQ(services::ReadU16(end + 2), 0xFFFF);
  // No groups at all: the 0xFFFF ending the last group list.
  SetUnits({{0x0FE, {{0, 1, 0, {}}, {0, 2, 0, {}}}}});
  Words none = FirstEntryWithGroups(EntriesOfUnitOrBlock(1, 6));
  EXPECT_EQ(none, EntriesOfUnitOrBlock(1, 6) + 2 * 7);
  EXPECT_EQ(ListContainsWord(fict, EntriesOfUnitOrBlock(1, 6)), 0);
}

TEST(UnitList, EntriesDifferIgnoresTheHeader) {
  NewSchool(5, 6, 7);
  SetUnits({{0x0102, {{1, 2, 3, {4}}}}, {0x0FE, {{1, 2, 3, {4}}}}, {0x0FE, {{1, 2, 3, {5}}}},
            {0x0FE, {{1, 2, 3, {4, 5}}}}});
  EXPECT_EQ(UnitEntriesDiffer(1, 2), 0);
  EXPECT_NE(UnitEntriesDiffer(1, 3), 0);
  EXPECT_NE(UnitEntriesDiffer(1, 4), 0);
}

TEST(UnitList, CountMismatchAndDamageAreReportedNotFollowed) {
  NewSchool(5, 6, 7);
  SetUnits({{0x0FE, {{0, 1, 0, {}}}}});
  SetElementCount(kCountUnits, 3);
  platform::driver::ClearShownMessageBoxes();
  ASSERT_NE(RebuildUnitIndex(), nullptr);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Error de datos");
  EXPECT_EQ(UnitEntryListAt(3), TableData(kUnitTable) + 2 * 6);  // the list's end, inside the table

  // A list with no end word at all: every walk stops at the table's end.
  std::uint8_t* list = TableData(kUnitTable);
  std::fill(list, list + TableCapacity(kUnitTable), 0x00);
  SetElementCount(kCountUnits, 1);
  platform::driver::ClearShownMessageBoxes();
  ASSERT_NE(RebuildUnitIndex(), nullptr);
  EXPECT_EQ(CountUnitEntries(1), 1);
  EXPECT_EQ(UnitHasElement(1, 7), 0);
  EXPECT_EQ(UnitHasElement(1, 0), 1);
  UpdateEntryFlagBits(6);

  // A hostile count never sizes the tables beyond what the list can hold.
  SetElementCount(kCountUnits, 0x7FFFFFFF);
  ASSERT_NE(RebuildUnitIndex(), nullptr);
  EXPECT_LE(OffsetTables().unitEntries.size(), static_cast<std::size_t>(TableCapacity(kUnitTable)));
  NewSchool(5, 6, 7);  // a test that keeps the model as it finds it must not start from that count
}

TEST(BlockList, OffsetsAndSecondRecords) {
  NewSchool(5, 6, 7);
  std::vector<int> list = fixtures::RecordWords(0x1003, {{0, 1, 0, {2}}});
  const std::vector<int> second = fixtures::RecordWords(0x00A7, {{0, 1, 0, {}}, {0, 2, 0, {}}});
  list.insert(list.end(), second.begin(), second.end());
  list.push_back(0xFFFF);
  fixtures::WriteWords(kBlockTable, list);
  fixtures::WriteWords(kBlockSecondTable, {0x4001, 2, 0x8000});
  SetElementCount(kCountBlocks, 2);
  ASSERT_NE(BuildBlockOffsets(), nullptr);
  EXPECT_EQ(CountBlockEntries(1), 1);
  EXPECT_EQ(CountBlockEntries(2), 2);
  EXPECT_EQ(CountBlockEntries(3), 0);
  EXPECT_EQ(GetBlockSecondRecordCount(1), 1);
  EXPECT_EQ(GetBlockSecondRecordCount(2), 0);
  EXPECT_EQ(GetBlockSecondRecordCountByWalk(2), 0);
  EXPECT_EQ(GetBlockSecondRecordCountByWalk(1), 1);
  EXPECT_EQ(BlockSecondRecordContains(1, 2), 1);
  EXPECT_EQ(BlockSecondRecordContains(2, 1), 0);
  EXPECT_EQ(BlockSecondRecordContains(1, 3), 0);
  EXPECT_EQ(OffsetTables().blockSeconds[3], 6);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(BlockSecondRecordAt(5), BlockSecondRecordAt(1));
  EXPECT_EQ(Boxes().size(), 1u);

  struct Letters {
    int header;
    const char* text;
  };
  const Letters cases[] = {{0x0000, "  "}, {0x0020, "AT"}, {0x0040, "TA"}, {0x0080, "NT"},
                           {0x03E0, "3A"}, {0x0BC0, "3a"}, {0x08C0, "NA"}};
  for (const Letters& c : cases) {
    char letters[2];
    BlockIncompatibilityLetters(c.header, letters);
    EXPECT_EQ(std::string(letters, 2), c.text) << c.header;
  }
}

TEST(EntryFlags, TutorClassBitFollowsTeachersAndSubjects) {
  NewSchool(5, 6, 7);
  const int g = AddElement(kGroups, "1A", "Primero A");
  const int g2 = AddElement(kGroups, "1B", "Primero B");
  const int tutor = AddElement(kTeachers, "ANA", "Ana");
  const int coTutor = AddElement(kTeachers, "LUI", "Luis");
  AddElement(kSubjects, "MAT", "Matemáticas");
  const int tutoring = AddElement(kSubjects, "TUT", "Tutoría");
  SetTeacherTutorGroup(TeacherRecord(tutor), g);
  TeacherRecord(coTutor)[kTeacherCoTutorOffset + 1] = static_cast<std::uint8_t>(g2 + 1);
  SubjectRecord(tutoring)[145] = 0x10;
  SetUnits({{0x0FE,
             {{0, 0x4000, tutor, {}},     // shares the groups of the next entry
              {0, 0, tutor, {g2}},        // tutor of another group
              {0, 0, coTutor, {g2}},      // co-tutor of the group
              {0, tutoring, 0, {g}},      // teacher 0: only the subject counts
              {0, 0x8000, 0, {g2}}}}});   // nothing: the bit is cleared, bit 15 kept
  UpdateEntryFlagBits(6);
  ConstWords e = EntriesOfUnitOrBlock(1, 6);
  const int expected[] = {0x0000, 0x0000, 0x4000, 0x4000, 0x8000};
  // The first entry takes its groups from the second (g2), which Ana does not tutor.
  for (int w1 : expected) {
    EXPECT_EQ(WordAt(e, 1) & 0xF000, w1);
    e = NextEntry(e);
  }
}

TEST(UnitList, GrowingAddsTheUsedLengthFromTheOffsets) {
  NewSchool(5, 6, 7);
  SetUnits({{0x0FE, {{0, 1, 0, {2}}}}, {0x0FE, {{0, 1, 0, {}}}}});
  const int used = OffsetTables().unitEntries[3];  // offset of the list's end word
  EXPECT_EQ(used, 2 * (7 + 6));
  EXPECT_EQ(TableUsedLength(kUnitTable), used + 16);
  EXPECT_EQ(TableUsedLength(kUnitRelationTable), 2 * 4 + 16);
  fixtures::WriteWords(kDistributionPairTable, {3, 4, 5, 6, 0xFFFF});
  EXPECT_EQ(TableUsedLength(kDistributionPairTable), 10);
  const int capacity = TableCapacity(kUnitTable);
  GrowTable(kUnitTable, capacity - used - 16 + 1, 1);
  EXPECT_EQ(TableCapacity(kUnitTable), capacity + 1 + 40 * 400);
}
