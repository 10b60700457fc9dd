// The teachers' windows of the gap-removal runs: built from the classes of
// each half-day, tight or loose by the routine and the teacher's gaps, one
// window over the whole day for a teacher with two shifts; placing and
// removing a class in a routine keep the window and move the gap allowances,
// as exact inverses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/engine_tables.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "tests/fixtures/built_tables.h"
#include "tests/generator/engine_week.h"

using namespace engine_test;

namespace {

// Tests change the engine's global run state, so the fixture has to put it back for the tests that
// follow.
class TeacherWindows : public fixtures::KeptModelTest {
 protected:
  void TearDown() override {
    // A default RunState clears the routine, the phase and both gap allowances. TearDown runs once
    // per test, not per case, so each loop below must set the fields it depends on.
    generator::Run() = generator::RunState{};
    KeptModelTest::TearDown();
  }
};

// Both ends are inclusive periods of the day. An empty window has its first period after its last,
// as in {5, 4}.
struct Window {
  int first, last;
};

// The ends are copied out, so a result kept from before a placement can be compared with the
// window after it.
Window Stored(int teacher, int day, int half) {
  const generator::HalfDayWindow w = generator::TeacherWindow(teacher, day, half);
  return {w.first, w.last};
}

void ExpectWindow(Window got, Window want, const std::string& what) {
  EXPECT_EQ(got.first, want.first) << what;
  EXPECT_EQ(got.last, want.last) << what;
}

// The week's teacher 1 with classes on Monday at the given periods.
int AddMondayClasses(EngineWeek& week, const std::vector<int>& periods) {
  // With no periods the loop adds nothing and the result is 0; otherwise it is what Add returned
  // for the last class.
  int last = 0;
  for (int p : periods) last = week.Add({{EngineWeek::Class(0, week.teacher1, {})}, Cell(0, p)});
  return last;
}

// The morning holds periods 0-3, the afternoon 4-5 (at most three periods).
TEST_F(TeacherWindows, AreBuiltFromTheClassesOfEachHalfDay) {
  struct Case {
    const char* what;
    std::vector<int> periods;
    int routine;
    int gaps;  // the teacher's current gaps, against word 70 = 2
    bool twoShifts;
    Window morning, afternoon;
  };
  // Loose or tight shows best with classes at 1 and 2: three gaps exceed the limit of 2 and give
  // {1, 2}, while no gaps leave the default {0, 3}.
  const Case cases[] = {
      {"routine 0: tight, and an empty afternoon after a morning with classes", {1, 2}, 0, 0, false, {1, 2}, {5, 4}},
      {"a later routine, few gaps: the default windows stay", {1, 2}, 2, 0, false, {0, 3}, {4, 5}},
      {"a later routine, more gaps than word 70: tight", {1, 2}, 2, 3, false, {1, 2}, {5, 4}},
      {"the last class in the exit band closes the first side", {1, 3}, 2, 0, false, {1, 3}, {4, 5}},
      {"no class: the half-days' class periods", {}, 0, 0, false, {0, 3}, {4, 5}},
      {"two shifts: one window over the whole day in both halves", {1, 4}, 0, 0, true, {1, 4}, {1, 4}},
  };
  for (const Case& c : cases) {
    EngineWeek week;
    if (c.twoShifts) model::TeacherRecord(week.teacher1)[145] |= 0x02;
    AddMondayClasses(week, c.periods);
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    model::SetCondition(model::kWordAdjustmentRoutines, 1);
    model::SetCondition(model::kWordAdjustmentMaxGaps, 2);
    generator::Run().gapRemovalMode = c.routine;
    // The gap count is written over after the week is built, so a case can claim three gaps that
    // its classes do not have. It must be in place before the windows are built.
    generator::Placement().teacherGapCount[static_cast<std::size_t>(week.teacher1)] = static_cast<std::uint8_t>(c.gaps);
    generator::BuildTeacherWindows();
    ExpectWindow(Stored(week.teacher1, 0, 0), c.morning, std::string("morning: ") + c.what);
    ExpectWindow(Stored(week.teacher1, 0, 1), c.afternoon, std::string("afternoon: ") + c.what);
    generator::HalfDayWindow w{};
    // The range search reports whether it found a class, 1 or 0; the range it writes to w is not
    // checked.
    EXPECT_EQ(generator::FindTeacherHalfDayRange(week.teacher1, 0, 0, c.twoShifts, w), c.periods.empty() ? 0 : 1) << c.what;
  }
}

TEST_F(TeacherWindows, PlacingAndRemovingAClassMoveTheAllowancesAsInverses) {
  struct Case {
    const char* what;
    std::vector<int> periods;  // the teacher's classes before
    int cell;
    // What the teacher's allowance loses the shared pool gains, so their sum stays constant. With
    // a class at 3, placing at 1 widens {3, 3} to {1, 3}: the teacher goes to -2 and the pool from
    // -3 to -1.
    int moved;  // from the teacher's allowance to the global one while placed
    Window placedMorning;
  };
  const Case cases[] = {
      {"a class alone in its half-day costs one", {}, Cell(0, 1), 1, {1, 1}},
      {"a class next to the teacher's class encloses one step", {1}, Cell(0, 2), 1, {1, 2}},
      {"two periods before the class: two steps", {3}, Cell(0, 1), 2, {1, 3}},
      {"inside the window: nothing", {0, 3}, Cell(0, 1), 0, {0, 3}},
      {"in the other half-day: its own window only", {1}, Cell(0, 4), 1, {1, 1}},
  };
  for (const Case& c : cases) {
    EngineWeek week;
    AddMondayClasses(week, c.periods);
    // Added without a cell, the unit stays out of the first windows until PlaceUnit gives it one.
    const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    generator::RunState& run = generator::Run();
    model::SetCondition(model::kWordAdjustmentRoutines, 9);  // routine 1 keeps tight windows
    run.gapRemovalMode = 1;
    run.placingPhase = 0;
    run.teacherExtraGaps.assign(static_cast<std::size_t>(model::ElementCountOfKind(model::kTeachers)) + 1, 0);
    // Starting from a value other than zero shows that placing adds to the pool and does not
    // overwrite it.
    run.sharedGapPool = -3;
    generator::BuildTeacherWindows();
    const Window morning = Stored(week.teacher1, 0, 0);
    const Window afternoon = Stored(week.teacher1, 0, 1);
    generator::PlaceUnit(unit, c.cell);
    // If the unit did not land in its cell, the checks after this would say nothing, so the test
    // stops here.
    ASSERT_EQ(generator::UnitCell(unit), c.cell) << c.what;
    EXPECT_EQ(run.teacherExtraGaps[static_cast<std::size_t>(week.teacher1)], -c.moved) << c.what;
    EXPECT_EQ(run.sharedGapPool, -3 + c.moved) << c.what;
    ExpectWindow(Stored(week.teacher1, 0, 0), c.placedMorning, c.what);
    int u = unit;
    generator::RemoveUnit(u);
    EXPECT_EQ(run.teacherExtraGaps[static_cast<std::size_t>(week.teacher1)], 0) << c.what;
    EXPECT_EQ(run.sharedGapPool, -3) << c.what;
    ExpectWindow(Stored(week.teacher1, 0, 0), morning, c.what);
    // The afternoon matters in the last case, where the class at period 4 opened that window and
    // its removal must empty it again.
    ExpectWindow(Stored(week.teacher1, 0, 1), afternoon, c.what);
  }
}

TEST_F(TeacherWindows, OutsideARoutineOrWhilePlacingNothingMoves) {
  // Phase 0 runs with no routine active; phase 1 runs inside routine 2 but with the placing phase
  // on. Either condition alone must hold the allowances and the window still.
  for (const int phase : {0, 1}) {
    EngineWeek week;
    AddMondayClasses(week, {3});
    const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    generator::RunState& run = generator::Run();
    run.gapRemovalMode = phase == 0 ? 0 : 2;
    run.placingPhase = phase;
    run.teacherExtraGaps.assign(static_cast<std::size_t>(model::ElementCountOfKind(model::kTeachers)) + 1, 0);
    generator::BuildTeacherWindows();
    const Window before = Stored(week.teacher1, 0, 0);
    // Period 0 is three before the class at 3, so a tight window that did follow the placement
    // would grow from {3, 3} to {0, 3} and move three steps.
    generator::PlaceUnit(unit, Cell(0, 0));
    EXPECT_EQ(run.sharedGapPool, 0) << phase;
    EXPECT_EQ(run.teacherExtraGaps[static_cast<std::size_t>(week.teacher1)], 0) << phase;
    ExpectWindow(Stored(week.teacher1, 0, 0), before, "unchanged");
  }
}

}  // namespace
