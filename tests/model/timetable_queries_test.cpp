// The output filter of the timetable outputs, the numbering of unit
// clusters and the small unit and teacher queries of the working timetable.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "model/model.h"
#include "model/selection/level63_blocks.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

class OutputFilter : public KeptModelTest {
 protected:
  void TearDown() override {
    Output() = OutputOptions{};
    KeptModelTest::TearDown();
  }
};
class UnitClusters : public KeptModelTest {};
class TimetableQueries : public KeptModelTest {};

// Units without entries of note, one per relation list given.
void UnitsWithRelations(const std::vector<std::vector<int>>& relations) {
  const auto [s, a, b] = NewMathSchool();
  (void)b;
  const int t = AddElement(kTeachers, "ANA", "Ana");
  std::vector<UnitSpec> units;
  for (const std::vector<int>& r : relations) units.emplace_back(kNotPlaced, std::vector<EntryWords>{{0, s, t, {a}}}, 0, -1, r);
  SetUnits(units);
}

std::vector<int> Clusters(int* count) {
  *count = NumberUnitClusters();
  std::vector<int> numbers;
  for (int u = 1; u <= UnitCount(); ++u) numbers.push_back(UnitClusterNumber(u));
  return numbers;
}

TEST_F(OutputFilter, LevelSixtyThreeAndTermChoices) {
  const auto [s, a, b] = NewMathSchool();
  SetLevel(GroupRecord(b), kFictitiousLevel);
  EXPECT_EQ(IsElementPrintable(kGroups, a), 1);
  EXPECT_EQ(IsElementPrintable(kGroups, b), 0);
  Output().level63Kinds = 1 << (kGroups + 1);
  EXPECT_EQ(IsElementPrintable(kGroups, b), 1);
  EXPECT_EQ(PassesLevel63Filter(kGroups, b), 1);

  // Filter, subject term, printable.
  struct Case {
    int filter, term, printable;
  };
  const Case cases[] = {{1, 8, 0}, {1, 9, 1}, {1, 10, 1}, {1, 1, 1}, {2, 5, 0}, {3, 4, 0},
                        {8, 7, 0}, {0, 8, 1}, {11, 2, 1}, {15, 3, 1}, {4, 3, 0}, {4, 2, 1}};
  for (const Case& c : cases) {
    SubjectRecord(s)[157] = static_cast<std::uint8_t>(c.term << 4);
    Output().termFilter = c.filter;
    EXPECT_EQ(IsElementPrintable(kSubjects, s), c.printable) << c.filter << " " << c.term;
    EXPECT_EQ(SubjectPassesTermFilter(s), c.printable);
  }
}

TEST_F(OutputFilter, AUnitCountsThroughItsOutputEntries) {
  const auto [s, a, b] = NewMathSchool();
  const int hidden = AddElement(kTeachers, "FIC", "Ficticio");
  const int t = AddElement(kTeachers, "ANA", "Ana");
  SetLevel(TeacherRecord(hidden), kFictitiousLevel);
  // An entry without groups shares the output mark of the run it opens; the
  // mark is reset after an entry with groups.
  SetUnits({UnitSpec(MakePlacement(0, 0), {{0, s, t, {}}, {0, s, hidden, {a}}}),
            UnitSpec(MakePlacement(0, 1), {{0, s, hidden, {a}}, {0, s, t, {}}}),
            UnitSpec(MakePlacement(0, 2), {{0, s, hidden, {b}}})});
  EXPECT_EQ(UnitHasElementForOutput(kGroups, a, 1), 1);
  EXPECT_EQ(UnitHasElementForOutput(kGroups, a, 2), 0);
  EXPECT_EQ(UnitHasElementForOutput(kTeachers, t, 1), 1);
  EXPECT_EQ(UnitHasElementForOutput(kTeachers, hidden, 1), 0);
  EXPECT_EQ(UnitHasElementForOutput(kSubjects, s, 3), 0);
  EXPECT_EQ(IsElementBusyAtCell(kGroups, a, 0, 0), 1);
  EXPECT_EQ(IsElementBusyAtCell(kGroups, a, 0, 1), 0);
  EXPECT_EQ(IsElementBusyAtCell(kGroups, b, 0, 2), 0);
  Output().level63Kinds = 1 << (kTeachers + 1);
  EXPECT_EQ(IsElementBusyAtCell(kGroups, b, 0, 2), 1);
  EXPECT_EQ(EntryIsPrintable(EntriesOfUnitOrBlock(3, 6)), 1);
}

TEST_F(OutputFilter, RoomsThroughMultipleRoomsAndRoomZero) {
  const auto [s, a, b] = NewMathSchool();
  (void)b;
  const int none = 0;  // the rooms and teachers 0 of a new school stand for none
  const int small = AddElement(kRooms, "A1", "Aula 1");
  const int middle = AddElement(kRooms, "A2", "Aula 2");
  const int multiple = AddElement(kRooms, "GIM", "Gimnasio");
  const int associated = AddElement(kRooms, "PAT", "Patio");
  const int noTeacher = 0;
  const int t = AddElement(kTeachers, "ANA", "Ana");
  RoomRecord(multiple)[150] = 3;
  RoomRecord(middle)[151] = static_cast<std::uint8_t>(multiple);
  RoomRecord(small)[151] = static_cast<std::uint8_t>(middle);
  RoomRecord(associated)[147] = static_cast<std::uint8_t>(multiple);
  SetUnits({UnitSpec(MakePlacement(0, 0), {{multiple, s, t, {a}}}),
            UnitSpec(MakePlacement(0, 1), {{associated, s, t, {a}}}),
            UnitSpec(MakePlacement(0, 2), {{none, s, t, {a}}}),
            UnitSpec(MakePlacement(0, 3), {{none, s, noTeacher, {a}}})});
  for (int room : {multiple, middle, small}) EXPECT_EQ(UnitHasElementForOutput(kRooms, room, 1), 1) << room;
  EXPECT_EQ(UnitHasElementForOutput(kRooms, associated, 1), 0);
  EXPECT_EQ(UnitHasElementForOutput(kRooms, multiple, 2), 1);
  EXPECT_EQ(UnitHasElementForOutput(kRooms, associated, 2), 1);
  EXPECT_EQ(UnitHasElementForOutput(kRooms, none, 3), 1);
  EXPECT_EQ(UnitHasElementForOutput(kRooms, none, 4), 0);  // not placeable without a teacher
}

TEST_F(OutputFilter, BlocksAndUnitsWithElementsOfLevel63) {
  const auto [s, a, b] = NewMathSchool();
  const int t = AddElement(kTeachers, "ANA", "Ana");
  SetLevel(GroupRecord(b), kFictitiousLevel);
  SetBlocks({BlockSpec{0, {{0, s, t, {a}}}}, BlockSpec{0, {{0, s, t, {a}}, {0, s, t, {b}}}}});
  SetUnits({UnitSpec(kNotPlaced, {{0, s, t, {a, b}}}), UnitSpec(kNotPlaced, {{0, s, t, {a}}})});
  EXPECT_EQ(BlockHasLevel63Element(1), 0);
  EXPECT_EQ(BlockHasLevel63Element(2), 1);
  EXPECT_EQ(BlockHasLevel63Element(3), 0);
  EXPECT_EQ(UnitHasLevel63Element(1), 1);
  EXPECT_EQ(UnitHasLevel63Element(2), 0);
}

TEST_F(UnitClusters, ChainsAndRelationWords) {
  // dropFrom: the unit whose relation words are taken away once the tables
  // are built (the build refuses a relation kept on one side only).
  struct Case {
    std::vector<std::vector<int>> relations;
    int dropFrom;
    int count;
    std::vector<int> numbers;
  };
  const Case cases[] = {
      {{{}, {}, {}}, 0, 3, {1, 2, 3}},                   // no relations: unit i is cluster i
      {{{3}, {}, {1}}, 0, 2, {1, 2, 1}},                 // units 1 and 3 related, 2 alone
      {{{2}, {1}, {}}, 2, 2, {1, 1, 2}},                 // kept by unit 1 only, met first: joins
      {{{2}, {1}, {}}, 1, 3, {1, 2, 3}},                 // kept by unit 2 only: not renumbered
      {{{0x8000 | 3}, {}, {0x8000 | 1}}, 0, 2, {1, 2, 1}},  // a split relation joins too
      {{{}, {3}, {2, 4}, {3}}, 0, 2, {1, 2, 2, 2}},     // reached through a later unit
  };
  for (const Case& c : cases) {
    UnitsWithRelations(c.relations);
    Loaded loaded(false);
    ASSERT_EQ(loaded.result, 0) << ::testing::PrintToString(c.numbers);
    if (c.dropFrom != 0) {
      Words record = UnitRelationRecordAt(c.dropFrom);
      SetWordAt(record, 0, WordAt(record, 0) & ~0xFF);
    }
    int count = 0;
    EXPECT_EQ(Clusters(&count), c.numbers);
    EXPECT_EQ(count, c.count);
  }
}

TEST_F(TimetableQueries, GroupsRoomsAndLoneUnits) {
  const auto [s, a, b] = NewMathSchool();
  const int together = AddElement(kSubjects, "REC", "Recreo");
  SubjectRecord(together)[145] |= 0x04;
  const int none = 0;
  const int room = AddElement(kRooms, "A1", "Aula 1");
  const int noTeacher = 0;
  const int t = AddElement(kTeachers, "ANA", "Ana");
  SetUnits({UnitSpec(kNotPlaced, {{none, s, t, {a, b}}}),            // 1: needs a room
            UnitSpec(kNotPlaced, {{room, s, t, {b, a}}}),            // 2
            UnitSpec(kNotPlaced, {{none, together, t, {a}}}),        // 3: a subject apart
            UnitSpec(kNotPlaced, {{none, s, noTeacher, {a}}}),       // 4: no teacher
            UnitSpec(kNotPlaced, {{room, s, t, {}}}),                // 5: no group
            UnitSpec(kNotPlaced, {{room, s, t, {a}}, {room, s, t, {b}}}),  // 6: two classes
            UnitSpec(kNotPlaced, {{room, s, t, {}}}, 0, -1, {5})});  // 7: related
  const int needsRoom[] = {1, 0, 0, 0, 0, 0, 0};
  const int lone[] = {0, 0, 1, 0, 1, 0, 0};
  for (int u = 1; u <= 7; ++u) {
    EXPECT_EQ(HasEntryWithoutRoom(u), needsRoom[u - 1]) << u;
    EXPECT_EQ(IsLoneSingleClassUnit(u), lone[u - 1]) << u;
  }
  EXPECT_EQ(HaveSameGroups(1, 2), 1);
  EXPECT_EQ(HaveSameGroups(1, 3), 0);
  EXPECT_EQ(HaveSameGroups(1, 6), 1);
  EXPECT_EQ(HaveSameGroups(5, 5), 1);
  EXPECT_EQ(HaveSameGroups(5, 99), 0);
}

TEST_F(TimetableQueries, HourTypeRanks) {
  NewMathSchool();
  const int types[] = {1, 1, 2, 1, 3};
  for (int p = 0; p < 5; ++p) Parameters()[kPeriodOptionOffset + p] = static_cast<std::uint8_t>(types[p]);
  const int ranks[] = {0, 0, 1, 0, 2};
  for (int p = 0; p < 5; ++p) EXPECT_EQ(FirstEarlierPeriodChar(p), ranks[p]) << p;
}

TEST_F(TimetableQueries, TeacherTakenAndLinkedCells) {
  const auto [s, a, b] = NewMathSchool();
  (void)b;
  const int t = AddElement(kTeachers, "ANA", "Ana");
  SetNonSimultaneousEntry(1, 16, 2);      // period 2 may not be taken with period 1
  SetNonSimultaneousEntry(1, 40, 4);      // teacher set 4 links period 4 to period 1
  SetNonSimultaneousEntry(1, 41, 2);      // ... and period 2, already marked
  TeacherRecord(t)[145] |= 1 << 2;        // the teacher has set 4
  SetParameterWord(2 * 63, 7);            // the school uses the teacher sets
  SetUnits({UnitSpec(MakePlacement(1, 1), {{0, s, t, {a}}})});
  Loaded loaded(false);
  ASSERT_EQ(loaded.result, 0);
  std::vector<std::uint8_t> cells(CellsPerWeek(), 0);
  MarkTeacherColumnCells(t, cells.data());
  const int periods = PeriodsPerDay();
  std::vector<std::uint8_t> expected(CellsPerWeek(), 0);
  expected[periods + 1] = 2;
  expected[periods + 2] = 3;
  expected[periods + 4] = 5;
  EXPECT_EQ(cells, expected);
}

}  // namespace
