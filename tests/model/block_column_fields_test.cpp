// A block read as a column of rows, and the room and teacher words that the
// choosers of those rows write.
#include <gtest/gtest.h>

#include <vector>

#include "model/lists/block_column_fields.h"
#include "model/model.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

// A row asked of block 1 and what it should give. Entry 0 stands for the header row; entries count
// from 1, and a row past the end reports the last entry.
struct RowCase {
  int row;
  bool groupsAtEnd;
  int code;
  int value;
  int entry;
};

// An entry takes a subject, a teacher and a room row, then one row per group. With two groups the
// first entry fills rows 1 to 5, so the second starts at 6 and the column ends at 10. With
// groupsAtEnd set, group rows take no place between entries: the second starts at 4 and the end is
// at 7.
TEST(BlockColumnFields, EachRowNamesItsFieldAndEntry) {
  NewSchool(5, 6, 7);
  const int mat = AddSubject("MAT", {1});
  const int len = AddSubject("LEN", {1});
  const int a = AddGroup("1A");
  const int b = AddGroup("1B");
  const int room = AddElement(kRooms, "AU1", "Aula 1");
  const int ana = AddElement(kTeachers, "ANA", "Ana");
  SetBlocks({{0x0002, {{room | 0x0100, mat | kEntryTeacherFixed, ana, {a, b}}, {0, len, 0, {b}}}}});
  const std::vector<RowCase> cases = {
      {0, false, kColumnHeader, 0x0002, 0}, {1, false, kColumnSubject, mat, 1}, {2, false, kColumnTeacher, ana, 1},
      {3, false, kColumnRoom, room, 1},     {4, false, kColumnGroup, a, 1},     {5, false, kColumnGroup, b, 1},
      {6, false, kColumnSubject, len, 2},   {9, false, kColumnGroup, b, 2},     {10, false, kColumnPastEnd, kEndWord, 2},
      {4, true, kColumnSubject, len, 2},    {7, true, kColumnPastEnd, kEndWord, 2},
  };
  for (const RowCase& c : cases) {
    const BlockColumnCell cell = BlockColumnField(1, c.row, c.groupsAtEnd);
    EXPECT_EQ(cell.code, c.code) << c.row << " " << c.groupsAtEnd;
    EXPECT_EQ(cell.value, c.value) << c.row;
    EXPECT_EQ(cell.entry, c.entry) << c.row;
  }
  // The cell's value is the bare room number, but its word pointer leads to the stored word, flags
  // included.
  EXPECT_EQ(WordAt(BlockColumnField(1, 3, false).word, 0), room | 0x0100);
  EXPECT_EQ(BlockColumnField(2, 0, false).code, kColumnPastEnd);
  EXPECT_EQ(BlockColumnField(2, 0, false).word, nullptr);
}

TEST(BlockColumnFields, NewTeacherAndRoomWordsKeepOnlyTheirOwnFlags) {
  NewSchool(5, 6, 7);
  const int mat = AddSubject("MAT", {1});
  const int ana = AddElement(kTeachers, "ANA", "Ana");
  const int luis = AddElement(kTeachers, "LUI", "Luis");
  SetBlocks({{0, {{0xA300 | 1, mat | 0xC000, ana | 0x3200, {}}}}});
  const Words entry = EntriesOfUnitOrBlock(1, kBlockTable);

  // The setter receives the teacher word, 4 bytes into the entry, yet also changes the subject
  // word just before it, so the pointer must lie inside a whole entry.
  SetEntryTeacher(entry + 4, luis);
  EXPECT_EQ(WordAt(entry, 1), mat | kEntryRoomFixed);  // P and T gone, "p" set
  EXPECT_EQ(WordAt(entry, 2), luis | 0x3200);

  // The first call cleared these subject flags; they are put back so that the call with teacher 0
  // has something to clear.
  SetWordAt(entry, 1, mat | 0xC000);
  SetEntryTeacher(entry + 4, 0);
  EXPECT_EQ(WordAt(entry, 1), mat);  // no "p" for no teacher
  EXPECT_EQ(WordAt(entry, 2), 0x0200);  // v and z cleared, bit 9 kept

  SetEntryRoom(entry, 2);
  EXPECT_EQ(WordAt(entry, 0), 0xA000 | 2);  // bits 8-11 cleared, 12-15 kept
}

TEST(BlockColumnFields, OnlyTeachersAndRoomsTheBlockCanTakeAreChoosable) {
  NewSchool(5, 6, 7);
  const int mat = AddSubject("MAT", {1});
  const int len = AddSubject("LEN", {1});
  const int g = AddGroup("1A");
  const int r1 = AddElement(kRooms, "AU1", "Aula 1");
  const int r2 = AddElement(kRooms, "AU2", "Aula 2");
  const int ana = AddElement(kTeachers, "ANA", "Ana");
  const int luis = AddElement(kTeachers, "LUI", "Luis");
  // Two classes of the block's one common day: the second cannot take the
  // first's teacher or room.
  SetBlocks({{1, {{r1, mat, ana, {g}}, {0, len, 0, {g}}}}});
  const Words second = NextEntry(EntriesOfUnitOrBlock(1, kBlockTable));
  MarkChoosableTeachers(1, second + 4);
  // Index 0 means no teacher and remains choosable, even though the first entry has taken Ana for
  // the common day.
  EXPECT_EQ(ElementMarkArray()[0], 1);
  EXPECT_EQ(ElementMarkArray()[ana], 0);
  EXPECT_EQ(ElementMarkArray()[luis], 1);
  EXPECT_EQ(EntryTeacher(second), 0);  // put back
  // The room is the first word of an entry, so the entry pointer itself is passed, without the 4
  // bytes used for the teacher.
  MarkChoosableRooms(1, second);
  EXPECT_EQ(ElementMarkArray()[r1], 0);
  EXPECT_EQ(ElementMarkArray()[r2], 1);
  EXPECT_EQ(EntryRoom(second), 0);
}

}  // namespace
