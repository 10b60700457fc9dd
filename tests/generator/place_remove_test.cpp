// Placing a unit with its chain and removing it again: the two are exact
// inverses over the working timetable's rows and counters, the chain takes
// the next usable periods of its shift, a ring of rooms gives the class the
// room it finds free, and a chain with a unit placed already is not entered.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "generator/engine_tables.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"
#include "tests/generator/engine_week.h"
#include "tests/generator/working_counters.h"

using namespace engine_test;

namespace {

class PlaceRemove : public fixtures::KeptModelTest {
 protected:
  // The run state is global, so a relaxCredit, saveMode or gapMode set by one test would still be
  // in force in the next. It goes back to a default RunState before the base fixture does its own
  // teardown.
  void TearDown() override {
    generator::Run() = generator::RunState{};
    KeptModelTest::TearDown();
  }
};

// The cells where the unit can start without displacing anything.
std::vector<int> FreeCells(int unit) {
  // The codes start at 0xFF, so a cell that the evaluation leaves unwritten is not taken for a
  // free one. Only a code of exactly 0 counts as free below.
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(model::Working().cellsPerWeek), 0xFF);
  generator::EvaluatePossibleSlots(unit, codes.data(), model::kNoCell, 0, model::Working().cellsPerWeek,
                                   generator::kLevelAllCells, 0, nullptr);
  std::vector<int> cells;
  for (int c = 0; c < static_cast<int>(codes.size()); ++c) {
    if (codes[c] == 0) cells.push_back(c);
  }
  return cells;
}

// Reads the room from the unit's entry as it stands now. In a ring of rooms PlaceUnit may have
// written another room there than the one the class was created with.
int Room(int unit) { return model::EntryRoom(model::EntriesOfUnitOrBlock(unit, 6)); }

// Random trials on one timetable that is never rebuilt: a placed unit is taken out and put back,
// an unplaced one is put in a free cell and taken out. Both ways end where they began, so the
// counters taken before and after a trial must be equal. The fixed seed makes a failing trial
// repeatable.
TEST_F(PlaceRemove, PlacingThenRemovingBringsEveryCounterBack) {
  fixtures::BuildSchool(fixtures::SmallSchool());
  generator::RegisterEngineServices();
  fixtures::Loaded loaded(true, 2, 0x20);
  ASSERT_EQ(loaded.result, 0);
  std::mt19937 random(20261212);
  const int units = model::Working().units;
  int placings = 0;
  int removals = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const int unit = 1 + static_cast<int>(random() % static_cast<unsigned>(units));
    // Only the leading unit of a chain is tried. PlaceUnit lays the chain out from the cell it is
    // given, and the removal hands back the leading unit, so starting elsewhere would break the
    // comparison of entry with unit below.
    if (!model::IsValidUnit(unit) || model::LeadingUnitOfChain(unit) != unit) continue;
    const WorkingCounters before = TakeCounters();
    const std::string context = "unit " + std::to_string(unit) + " trial " + std::to_string(trial);
    // RemoveUnit takes its argument by reference and overwrites it with the leading unit of the
    // chain, so it works on a copy and unit stays as it was chosen.
    int entry = unit;
    if (generator::UnitCell(unit) != model::kNoCell) {
      // A unit the load entered: taken out and put back.
      const int cell = generator::RemoveUnit(entry);
      ASSERT_NE(cell, model::kNoCell);
      bool entered = false;
      generator::PlaceUnit(entry, cell, &entered);
      ASSERT_TRUE(entered) << context;
      ++removals;
    } else {
      const std::vector<int> cells = FreeCells(unit);
      if (cells.empty()) continue;
      // One of the free cells is drawn at random, so the trials reach different days and periods
      // and not just the first free cell of each unit.
      const int cell = cells[random() % cells.size()];
      generator::PlaceUnit(unit, cell);
      EXPECT_EQ(generator::UnitCell(unit), cell) << context;
      EXPECT_EQ(generator::RemoveUnit(entry), cell) << context;
      EXPECT_EQ(entry, unit);
      ++placings;
    }
    ExpectSameCounters(before, TakeCounters(), context);
    // Later trials build on the tables this one leaves behind. After a mismatch they would only
    // repeat the same error, so the test ends at the first.
    if (HasFailure()) return;
  }
  // Trials may be skipped for an invalid unit, a unit that does not lead its chain or a lack of
  // free cells. These lower limits keep the test from passing with hardly anything placed or
  // removed.
  EXPECT_GT(placings, 50);
  EXPECT_GT(removals, 10);
}

// The class costs the teacher one free morning whether its period counts once or twice. The credit
// must therefore go from 1 to 0 on placing and back to 1, not 2, on removal, in both rounds of the
// loop.
TEST_F(PlaceRemove, RelaxedFreeMorningsGetOneCreditBackPerUnit) {
  for (const bool doublePeriod : {false, true}) {
    EngineWeek week;
    const int t = week.teacher1;
    // The number asked stands in the upper three bits of the byte, hence the shift by 5.
    model::TeacherRecord(t)[148] = 5 << 5;  // five free mornings asked: every morning
    // The top bit of the second period's value makes that period count twice. It is the period
    // used below, Cell(0, 1).
    if (doublePeriod) model::Parameters()[model::kPeriodValuesOffset + 1] |= 0x80;
    const int unit = week.Add({{EngineWeek::Class(0, t, {week.groupA})}});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    generator::RunState& run = generator::Run();
    run.relaxedKind = 1 << 2;  // free mornings
    run.relaxCredit = 1;
    const std::uint32_t word0 = generator::PlaceUnit(unit, Cell(0, 1));
    // Bit 8 still reports the free morning as unmet, while bit 0, the refusal, stays clear because
    // the credit was spent on it.
    EXPECT_TRUE(word0 & (1u << 8));
    EXPECT_EQ(word0 & 1u, 0u) << "the credit pays for it";
    EXPECT_EQ(run.relaxCredit, 0);
    int u = unit;
    generator::RemoveUnit(u);
    EXPECT_EQ(run.relaxCredit, 1) << (doublePeriod ? "double period" : "single period");
  }
}

// With a selection active the chain enters the group rows and lowers the group's unit count, but
// the teacher and room rows, the teacher counts and the chain counts compared below stay as they
// were. The removal must undo just that part, or the teacher and room tables would lose classes
// they never received.
TEST_F(PlaceRemove, SelectedCellsEnterOnlyTheGroupsOfAChainInside) {
  EngineWeek week;
  // The last value is the unit this one links to. Units are numbered from 1 in the order they are
  // added, so first is 1 and links to 2, and second links back to 1, which closes the chain.
  const int first = week.Add({{EngineWeek::Class(week.roomA, week.teacher1, {week.groupA})}, -1, ' ', 2});
  const int second = week.Add({{EngineWeek::Class(week.roomA, week.teacher1, {week.groupA})}, -1, ' ', 1});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  // Marks the two cells the chain will take, periods 0 and 1 of day 1, so that both units lie
  // inside the selection.
  for (int p : {0, 1}) model::Model().header[model::kCellChoiceMarksOffset + Cell(1, p)] |= 0x01;
  generator::Run().selectedClassCells = 2;
  const WorkingCounters before = TakeCounters();
  generator::PlaceUnit(first, Cell(1, 0));
  const WorkingCounters after = TakeCounters();
  EXPECT_EQ(after.base.matrix[model::kGroups][week.groupA * model::Working().cellsPerWeek + Cell(1, 0)], first);
  EXPECT_EQ(after.base.matrix[model::kGroups][week.groupA * model::Working().cellsPerWeek + Cell(1, 1)], second);
  // The group's count falls by one for each unit entered, so by 2 for the whole chain.
  EXPECT_EQ(after.base.groupUnitCounts[week.groupA], before.base.groupUnitCounts[week.groupA] - 2);
  EXPECT_TRUE(after.base.matrix[model::kTeachers] == before.base.matrix[model::kTeachers]);
  EXPECT_TRUE(after.base.matrix[model::kRooms] == before.base.matrix[model::kRooms]);
  EXPECT_TRUE(after.base.teacherHalfDayCounts[0] == before.base.teacherHalfDayCounts[0]);
  EXPECT_TRUE(after.base.teacherLimitedCounts == before.base.teacherLimitedCounts);
  EXPECT_TRUE(after.base.unplacedChainCounts[2] == before.base.unplacedChainCounts[2]);
  // The removal starts from the second unit and still takes out both, as the comparison with the
  // counters from before the placing shows.
  int unit = second;
  generator::RemoveUnit(unit);
  ExpectSameCounters(before, TakeCounters(), "selection");
}

TEST_F(PlaceRemove, AChainTakesTheNextUsablePeriodsOfItsShift) {
  EngineWeek week;
  // The links run 1 to 2, 2 to 3 and 3 back to 1. The order of the chain comes from these numbers,
  // so adding a unit before these three would break it.
  const int first = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, -1, ' ', 2});
  const int second = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, -1, ' ', 3});
  const int third = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, -1, ' ', 1});
  const int alone = week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupB})}});
  // The pair is entered from both sides, and the day tables are rebuilt afterwards so that the
  // placing sees it. A chain that starts at period 0 then skips period 1 and goes on to periods 2
  // and 3.
  model::SetNonSimultaneousEntry(0, 16, 1);  // the first two periods may not hold a class together
  model::SetNonSimultaneousEntry(1, 16, 0);
  model::BuildDayTables();
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  EXPECT_EQ(generator::PlaceUnit(first, Cell(2, 0)) & 0xFF, 0u);
  EXPECT_EQ(generator::UnitCell(first), Cell(2, 0));
  EXPECT_EQ(generator::UnitCell(second), Cell(2, 2));
  EXPECT_EQ(generator::UnitCell(third), Cell(2, 3));
  // Removing from the middle unit takes out the whole chain. The call returns the cell of the
  // leading unit, not that of the unit passed in, and sets the argument to the leading unit.
  int unit = second;
  EXPECT_EQ(generator::RemoveUnit(unit), Cell(2, 0));
  EXPECT_EQ(unit, first);
  for (int u : {first, second, third}) EXPECT_EQ(generator::UnitCell(u), model::kNoCell);

  // Entered at the third period the chain finds no third period in the
  // morning: it stops there, refused, and the removal takes out the two.
  const WorkingCounters before = TakeCounters();
  // Bit 0 reports the refusal, yet the units entered before it stay in the timetable. The first is
  // at period 2 and the second at period 3, the last of the morning, so the caller has to remove
  // them.
  EXPECT_EQ(generator::PlaceUnit(first, Cell(2, 2)) & 1u, 1u);
  EXPECT_EQ(generator::UnitCell(second), Cell(2, 3));
  EXPECT_EQ(generator::UnitCell(third), model::kNoCell) << "a morning chain never continues into the afternoon";
  // The third unit has no cell of its own here, but a removal started from it still follows the
  // chain and finds the two that were entered.
  unit = third;
  EXPECT_EQ(generator::RemoveUnit(unit), Cell(2, 2));
  ExpectSameCounters(before, TakeCounters(), "stopped chain");

  // A unit outside any chain is the last of its chain at once.
  generator::PlaceUnit(alone, Cell(0, 0));
  unit = alone;
  EXPECT_EQ(generator::RemoveUnit(unit), Cell(0, 0));
  EXPECT_EQ(unit, alone);
  // Removing a unit that is not placed returns kNoCell, so a caller can tell that nothing was
  // taken out.
  EXPECT_EQ(generator::RemoveUnit(unit), model::kNoCell);
}

TEST_F(PlaceRemove, ARingOfRoomsGivesTheClassTheRoomItFindsFree) {
  EngineWeek week;
  const int unit = week.Add({{EngineWeek::Class(week.roomR, week.teacher1, {week.groupA})}});
  // Five classes occupy the ring on day 0. R is taken at periods 0, 1 and 2, S and T only at
  // period 2. The marks set below close S and T at period 1, and day 1 stays free.
  week.Add({{EngineWeek::Class(week.roomR, week.teacher2, {week.groupB})}, Cell(0, 0)});
  week.Add({{EngineWeek::Class(week.roomR, week.teacher2, {week.groupB})}, Cell(0, 1)});
  week.Add({{EngineWeek::Class(week.roomR, week.teacher2, {week.groupB})}, Cell(0, 2)});
  week.Add({{EngineWeek::Class(week.roomS, week.teacher3, {week.groupC})}, Cell(0, 2)});
  week.Add({{EngineWeek::Class(week.roomT, week.teacher4, {week.linkedB})}, Cell(0, 2)});
  for (int room : {week.roomS, week.roomT}) model::SetGridMark(model::AvailabilityGrid(model::RoomRecord(room)), 0, 1, 1);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  struct Case {
    int cell;
    int room;
    const char* what;
  };
  const Case cases[] = {
      {Cell(1, 0), week.roomR, "R free"},
      {Cell(0, 0), week.roomS, "R taken, S free"},
      {Cell(0, 1), week.roomT, "R taken, S and T marked: the last marked"},
      {Cell(0, 2), week.roomR, "all taken"},
  };
  std::uint8_t* entry = model::EntriesOfUnitOrBlock(unit, 6);
  for (const Case& c : cases) {
    // A placing writes the room it found into the entry and the removal leaves it there. The low
    // byte is set back to R so that each case starts from R and not from the previous case's room,
    // while the high byte is kept.
    model::SetWordAt(entry, 0, (model::WordAt(entry, 0) & 0xFF00) | week.roomR);
    generator::PlaceUnit(unit, c.cell);
    EXPECT_EQ(Room(unit), c.room) << c.what;
    int u = unit;
    generator::RemoveUnit(u);
    EXPECT_EQ(Room(unit), c.room) << "the entry keeps the room: " << c.what;
  }
}

TEST_F(PlaceRemove, AMultipleRoomTakesAsManyClassesAsItsMaximum) {
  EngineWeek week;
  std::vector<int> units;
  // The three classes have different groups and no teacher, so the room is all they share. The
  // first two are accepted in the same cell and the third gets bit 0, which makes the maximum 2
  // here.
  for (int g : {week.groupA, week.groupB, week.groupC}) {
    units.push_back(week.Add({{EngineWeek::Class(week.multipleRoom, 0, {g})}}));
  }
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  const WorkingCounters before = TakeCounters();
  EXPECT_EQ(generator::PlaceUnit(units[0], Cell(3, 3)) & 1u, 0u);
  EXPECT_EQ(generator::PlaceUnit(units[1], Cell(3, 3)) & 1u, 0u);
  EXPECT_EQ(generator::PlaceUnit(units[2], Cell(3, 3)) & 1u, 1u);
  for (int u : units) generator::RemoveUnit(u);
  ExpectSameCounters(before, TakeCounters(), "multiple room");
}

TEST_F(PlaceRemove, AChainWithAUnitPlacedIsNotEnteredAtAll) {
  EngineWeek week;
  const int first = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, -1, ' ', 2});
  const int second = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, -1, ' ', 1});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  // The second unit follows by itself to Cell(1, 3), so the whole chain is placed before the
  // refused calls.
  generator::PlaceUnit(first, Cell(1, 2));
  const WorkingCounters before = TakeCounters();
  // Starts as true so that the test sees the call write false. The returned 0 alone would not do,
  // since a placing without any unmet condition returns 0 as well.
  bool entered = true;
  EXPECT_EQ(generator::PlaceUnit(first, Cell(0, 0), &entered), 0u);
  EXPECT_FALSE(entered);
  ExpectSameCounters(before, TakeCounters(), "refused chain");
  // Starting from the other unit of the chain changes nothing either: a placed member anywhere in
  // the chain is enough to stop the entry.
  EXPECT_EQ(generator::TryPlaceUnit(second, Cell(0, 0)), generator::kNothingEntered);
  EXPECT_EQ(generator::UnitCell(first), Cell(1, 2)) << "the members placed before stay";
  EXPECT_EQ(generator::UnitCell(second), Cell(1, 3));
  ExpectSameCounters(before, TakeCounters(), "place-and-test step");
}

TEST_F(PlaceRemove, AClassInANestedMultipleRoomCountsInTheLargerRoomsWhenLoadedAndWhenPlaced) {
  EngineWeek week;
  model::RoomRecord(week.roomA)[150] = 1;  // a multiple room of one class inside the gym
  model::RoomRecord(week.roomA)[151] = static_cast<std::uint8_t>(week.multipleRoom);
  const int unit = week.Add({{EngineWeek::Class(week.roomA, week.teacher1, {week.groupA})}, Cell(1, 1)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  EXPECT_EQ(generator::CellOf(model::kRooms, week.roomA, Cell(1, 1)), 1);
  EXPECT_EQ(generator::CellOf(model::kRooms, week.multipleRoom, Cell(1, 1)), 1) << "the loader counts the larger room";
  // The counters as the loader made them are the reference. Taking the class out and placing it
  // again must lead to the same values in the inner and the larger room.
  const WorkingCounters loaded = TakeCounters();
  int u = unit;
  ASSERT_EQ(generator::RemoveUnit(u), Cell(1, 1));
  EXPECT_LE(generator::CellOf(model::kRooms, week.multipleRoom, Cell(1, 1)), 0);
  generator::PlaceUnit(unit, Cell(1, 1));
  ExpectSameCounters(loaded, TakeCounters(), "nested multiple room");
}

TEST_F(PlaceRemove, ASnapshotGivesBackTheRoomsOfARing) {
  EngineWeek week;
  model::SetNonSimultaneousEntry(4, 16, 5);  // periods in use that may not hold classes together
  model::SetNonSimultaneousEntry(5, 16, 4);
  model::BuildDayTables();
  const int unit = week.Add({{EngineWeek::Class(week.roomR, week.teacher1, {week.groupA})}, Cell(0, 0)});
  week.Add({{EngineWeek::Class(week.roomR, week.teacher2, {week.groupB})}, Cell(2, 0)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  // Without equivalent rooms the class could not move from R to S below, and the check of the
  // restored room would prove nothing.
  ASSERT_GT(model::EquivalentRoomCount(), 0);
  generator::SaveTimetableSnapshot(3);
  const WorkingCounters saved = TakeCounters();
  int u = unit;
  // The unit moves from Cell(0, 0) to Cell(2, 0), where the other class already holds R, so its
  // entry now names S. The restore has to bring back the room as well as the cell.
  generator::RemoveUnit(u);
  generator::PlaceUnit(unit, Cell(2, 0));
  ASSERT_EQ(Room(unit), week.roomS) << "R is taken there";
  generator::RestoreTimetableSnapshot(3);
  EXPECT_EQ(generator::UnitCell(unit), Cell(0, 0));
  EXPECT_EQ(Room(unit), week.roomR);
  ExpectSameCounters(saved, TakeCounters(), "restored snapshot");
}

// Built for the editor, the snapshot keeps the entries themselves: going
// back gives the class its room again and the room rows are made anew from
// the entries, as the load makes them.
TEST_F(PlaceRemove, BuiltForTheEditorASnapshotGivesBackTheEntriesWithTheirRoomRows) {
  EngineWeek week;
  model::SetNonSimultaneousEntry(4, 16, 5);
  model::SetNonSimultaneousEntry(5, 16, 4);
  model::BuildDayTables();
  // Closes S at Cell(1, 1). Because the room rows are made anew on restore, this mark must show up
  // again as -1 in the row of S.
  model::SetGridMark(model::AvailabilityGrid(model::RoomRecord(week.roomS)), 1, 1, 1);
  const int unit = week.Add({{EngineWeek::Class(week.roomR, week.teacher1, {week.groupA})}, Cell(0, 0)});
  const int other = week.Add({{EngineWeek::Class(week.roomR, week.teacher2, {week.groupB})}, Cell(2, 0)});
  constexpr int kEditorBuild = 0x81;
  BuiltWeek built(week, kEditorBuild);
  ASSERT_EQ(built.result, 0);
  generator::SaveTimetableSnapshot(3);
  const WorkingCounters saved = TakeCounters();
  int u = unit;
  generator::RemoveUnit(u);
  generator::PlaceUnit(unit, Cell(2, 0));
  ASSERT_EQ(Room(unit), week.roomS);
  generator::RestoreTimetableSnapshot(3);
  EXPECT_EQ(generator::UnitCell(unit), Cell(0, 0));
  EXPECT_EQ(Room(unit), week.roomR);
  EXPECT_EQ(generator::CellOf(model::kRooms, week.roomR, Cell(0, 0)), unit);
  EXPECT_EQ(generator::CellOf(model::kRooms, week.roomR, Cell(2, 0)), other);
  EXPECT_EQ(generator::CellOf(model::kRooms, week.roomS, Cell(1, 1)), -1) << "the room's mark is back";
  ExpectSameCounters(saved, TakeCounters(), "restored editor snapshot");
  // An entry changed in place comes back too.
  std::uint8_t* entry = model::EntriesOfUnitOrBlock(unit, 6);
  // Only the room in the entry is changed, with no placing or removal. The second restore from the
  // same slot must undo it, which also shows that a snapshot can be used more than once.
  model::SetWordAt(entry, 0, (model::WordAt(entry, 0) & 0xFF00) | week.roomS);
  generator::RestoreTimetableSnapshot(3);
  EXPECT_EQ(Room(unit), week.roomR);
}

TEST_F(PlaceRemove, ARemovalMarksItsTeachersWhileTheRunSavesResults) {
  for (const int saveMode : {0, 2}) {
    EngineWeek week;
    const int unit = week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupA})}, Cell(0, 3)});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    generator::Run().saveMode = saveMode;
    int u = unit;
    generator::RemoveUnit(u);
    const auto& touched = generator::Run().touchedTeachers;
    // The size is checked first, because the list may be shorter than the teacher's number when
    // nothing was marked.
    const bool marked = touched.size() > static_cast<std::size_t>(week.teacher2) && touched[week.teacher2] == 1;
    EXPECT_EQ(marked, saveMode != 0) << saveMode;
  }
}

// A chain removed from its second unit: the teacher's gap-limit state is
// judged once the whole chain is out, at the unit whose link leads back to
// the unit the removal started from.
TEST_F(PlaceRemove, AChainRemovedFromItsSecondUnitJudgesTheGapLimitWithTheChainOut) {
  EngineWeek week;
  const int t = week.teacher1;
  week.Add({{EngineWeek::Class(0, t, {week.groupB})}, Cell(0, 0)});
  const int first = week.Add({{EngineWeek::Class(0, t, {week.groupA})}, Cell(0, 2), ' ', 3});
  const int second = week.Add({{EngineWeek::Class(0, t, {week.groupA})}, Cell(0, 3), ' ', 2});
  // The links above are written as the numbers 3 and 2, so these checks make sure that the units
  // really received those numbers.
  ASSERT_EQ(first, 2);
  ASSERT_EQ(second, 3);
  model::TeacherRecord(t)[158] = 0;  // no gap allowed in the week
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  generator::RunState& run = generator::Run();
  run.placingPhase = 1;
  run.gapMode = 1;
  run.weakEssentialBudget = 1;
  model::Model().runParameters.values[2] = 1;  // gaps counted strictly
  // The state and the total are set by hand and have to agree: one teacher over the limit, a total
  // of 1. The removal lowers both together.
  generator::Placement().teacherGapLimitState[t] = 1;  // over its limit: the gap at period 1
  run.gapLimitTotal = 1;
  int unit = second;
  generator::RemoveUnit(unit);
  EXPECT_EQ(unit, first);
  EXPECT_EQ(generator::Placement().teacherGapLimitState[t], 0);
  EXPECT_EQ(run.gapLimitTotal, 0);
}

}  // namespace
