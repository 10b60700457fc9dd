// Entering classes into the working timetable: equivalent rooms, parts of a
// multiple group, clashes, double periods, and the clash text.
#include <gtest/gtest.h>

#include <string>

#include "model/working/enter_class.h"
#include "model/model.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

// Names run from P0, as the clash text test shows.
int AddTeachers(int count) { return AddNumbered(kTeachers, count, "P", "Profesor"); }

const std::string kClash = "Clases repetidas u horas incompatibles:";

// Looks for the text only at the very start of a box, so callers can check a heading or first line
// without fixing the rest of the message.
bool ShownStartsWith(const std::string& start) {
  for (const auto& box : platform::driver::ShownMessageBoxes()) {
    if (box.text.rfind(start, 0) == 0) return true;
  }
  return false;
}

}  // namespace

class EnterClass : public fixtures::KeptModelTest {};

TEST_F(EnterClass, TakenRoomMovesAlongItsEquivalentRing) {
  NewSchool(5, 6, 7);
  const int s = AddElement(kSubjects, "MAT", "Matemáticas");
  std::vector<int> groups;
  for (int i = 0; i < 4; ++i) groups.push_back(AddGroup("G" + std::to_string(i)));
  AddTeachers(4);
  const int a1 = AddElement(kRooms, "A1", "Aula 1");
  const int a2 = AddElement(kRooms, "A2", "Aula 2");
  const int a3 = AddElement(kRooms, "A3", "Aula 3");
  // Byte 146 of a room record names the next equivalent room; the three links close the ring A1,
  // A2, A3, A1.
  RoomRecord(a1)[146] = static_cast<std::uint8_t>(a2);
  RoomRecord(a2)[146] = static_cast<std::uint8_t>(a3);
  RoomRecord(a3)[146] = static_cast<std::uint8_t>(a1);
  std::vector<UnitSpec> units;
  // Each unit asks for A1 in cell 0 but has its own teacher and group, so only the room can
  // collide.
  for (int u = 0; u < 3; ++u) units.emplace_back(MakePlacement(0, 0), std::vector<EntryWords>{{a1, s, u + 1, {groups[u]}}});
  SetUnits(units);
  {
    // The inner scope ends this Built before the units are replaced and a second one is made.
    Built built;
    ASSERT_EQ(built.result, 0);
    EXPECT_EQ(GetElementTimetableRow(kRooms, a1)[0], 1);
    EXPECT_EQ(GetElementTimetableRow(kRooms, a2)[0], 2);
    EXPECT_EQ(GetElementTimetableRow(kRooms, a3)[0], 3);
    EXPECT_EQ(EntryRoom(EntriesOfUnitOrBlock(3, 6)), a3);  // the entry names the room that took it
    EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
  }
  // The fourth unit finds all three rooms of the ring taken, so the build answers 1 and the
  // message names A1, the room asked for. Cell 0 is shown counted from one, as D:1 H:1.
  units.emplace_back(MakePlacement(0, 0), std::vector<EntryWords>{{a1, s, 4, {groups[3]}}});
  SetUnits(units);
  Built built;
  EXPECT_EQ(built.result, 1);
  EXPECT_TRUE(ShownStartsWith(kClash + "\nA1    D:1  H:1"));
  EXPECT_FALSE(IsWorkingTimetableBuilt());
}

TEST_F(EnterClass, FourthClassOfAThreePartGroupClashes) {
  NewSchool(5, 6, 7);
  const int s = AddElement(kSubjects, "ING", "Inglés");
  const int m = AddGroup("M");
  AddTeachers(4);
  MakeMultipleGroup(m, 3);
  GroupRecord(m)[147] = 48;
  std::vector<UnitSpec> units;
  for (int u = 0; u < 3; ++u) units.emplace_back(MakePlacement(1, 2), std::vector<EntryWords>{{0, s, u + 1, {m}}});
  // Left unplaced so that the build succeeds with three classes in three parts; the test then
  // enters this unit by hand.
  units.emplace_back(kNotPlaced, std::vector<EntryWords>{{0, s, 4, {m}}});
  SetUnits(units);
  Built built;
  ASSERT_EQ(built.result, 0);
  // A cell is day * periods per day + period, so this is 8, the same place as MakePlacement(1, 2).
  const int cell = 1 * 6 + 2;
  EXPECT_EQ(GetElementTimetableRow(kGroups, m)[cell], 3);  // the main row counts the classes
  // An entry's words are room, subject, teacher and then the groups, so word 3 is the first group.
  Words groupWord = EntriesOfUnitOrBlock(4, 6) + 3 * kWordBytes;
  EXPECT_EQ(EnterClassElement(4, groupWord, kGroups, cell, 0), 1);
  EXPECT_TRUE(ShownStartsWith(kClash));
  EXPECT_EQ(Working().load.conflictUnits[0], 4);
  // The clash is reported but the class is still counted: the main row goes from 3 to 4.
  EXPECT_EQ(GetElementTimetableRow(kGroups, m)[cell], 4);
}

TEST_F(EnterClass, DoublePeriodCountsTwiceForTheTeacher) {
  NewSchool(5, 6, 7);
  const int s = AddElement(kSubjects, "EF", "Educación Física");
  const int g = AddGroup("1A");
  const int t = AddTeachers(1);
  // Gives period 2 double weight; the unit in period 4 of the same day keeps the weight of one.
  Parameters()[kPeriodValuesOffset + 2] = 0x80;
  SetUnits({UnitSpec(MakePlacement(3, 2), {{0, s, t, {g}}}), UnitSpec(MakePlacement(3, 4), {{0, s, t, {g}}})});
  Built built;
  ASSERT_EQ(built.result, 0);
  const BaseTables& b = Working().base;
  // Each teacher has 16 counters, two to a day, so 2 * 3 is the first half of day 3. Slot 14 lies
  // after seven days of pairs and holds the mornings still free.
  EXPECT_EQ(b.teacherHalfDayCounts[0][16 * t + 2 * 3], 3);  // 2 for the double period, 1 for the other
  EXPECT_EQ(b.teacherLimitedCounts[16 * t + 2 * 3], 3);
  EXPECT_EQ(b.teacherNonMeetingCounts[16 * t + 2 * 3], 2);  // not weighted
  EXPECT_EQ(b.teacherHalfDayCounts[0][16 * t + 14], 4);     // one morning of five is used
  Parameters()[kPeriodValuesOffset + 2] = 0;
}

TEST_F(EnterClass, SameUnitTwiceInACellOnlyWithTheOption) {
  NewSchool(5, 6, 7);
  const int s = AddElement(kSubjects, "MAT", "Matemáticas");
  const int g = AddGroup("1A");
  const int t = AddTeachers(1);
  const int room = AddElement(kRooms, "A1", "Aula 1");
  SetUnits({UnitSpec(MakePlacement(0, 0), {{room, s, t, {g}}})});
  Built built;
  ASSERT_EQ(built.result, 0);
  Words entry = EntriesOfUnitOrBlock(1, 6);
  Words teacherWord = entry + 2 * kWordBytes;
  // The teacher's repeat answers 1, as a clash does, while the room's repeat answers 2 even before
  // the option is set.
  EXPECT_EQ(EnterClassElement(1, teacherWord, kTeachers, 0, 0), 1);
  EXPECT_EQ(EnterClassElement(1, entry, kRooms, 0, 0), 2);
  Parameters()[1193] = 0xC0;  // a teacher and a room may hold the same unit twice
  EXPECT_EQ(EnterClassElement(1, teacherWord, kTeachers, 0, 0), 2);
  EXPECT_EQ(EnterClassElement(1, entry, kRooms, 0, 0), 2);
  EXPECT_EQ(EnterClassElement(1, teacherWord, kTeachers, kNoCell, 1), 2);  // unplaced: only counted
  // Counters come in pairs per element; this is the second of the teacher's pair.
  EXPECT_EQ(Working().base.elementUnplacedCounts[kTeachers][2 * t + 1], 1);
}

TEST_F(EnterClass, ClashText) {
  NewSchool(5, 6, 7);
  const int t = AddTeachers(1);
  std::string text;
  // Cell 8 is day 1, period 2 counted from zero, and the text adds one to both. A last argument of
  // 0 leaves out the unit number.
  FormatUnitPositionText(text, 0, t, kTeachers, 1 * 6 + 2, 0);
  EXPECT_EQ(text, "P0    D:2  H:3");
  // A label that differs from the period's number is put before it, giving R-3.
  Parameters()[kPeriodLabelOffset + 2] = 'R';
  FormatUnitPositionText(text, 0, t, kTeachers, 1 * 6 + 2, 7);
  EXPECT_EQ(text, "P0    D:2  H:R-3 - NU: 7");
  FormatUnitPositionText(text, 0, t, kTeachers, kNoCell, 0);
  EXPECT_EQ(text, "P0    D:0  H:0");
  // The digit matches the period's own number, so no later text gets the R prefix.
  Parameters()[kPeriodLabelOffset + 2] = '3';
}
