// Free cells of an element with the non-simultaneous sets and half-day
// options, invalid cells and the even daily load.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "model/fields/free_cells.h"
#include "model/model.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

constexpr int kGeneralSetColumn = 16;

// Five days of six periods, the afternoon from the fourth period.
void NewWeek() {
  NewSchool(5, 6, 4);
  ClearNonSimultaneousSets();
}

void LinkPeriods(int p, int q) {
  SetNonSimultaneousEntry(p, kGeneralSetColumn, q);
  SetNonSimultaneousEntry(q, kGeneralSetColumn, p);
  BuildDayTables();
}

}  // namespace

TEST(FreeCellCounts, BlankWeekAndMarkedCells) {
  NewWeek();
  const int t = AddElement(kTeachers, "ANA", "Ana");
  const std::uint8_t* grid = AvailabilityGrid(TeacherRecord(t));
  Halves halves{};
  EXPECT_EQ(CountFreeCells(grid, &halves), 30);
  EXPECT_EQ(halves, (Halves{15, 15}));
  EXPECT_EQ(CountGridFreeCellsWithOptions(grid, kTeachers, t, &halves), 30);
  EXPECT_EQ(halves, (Halves{15, 15}));
  SetGridMark(AvailabilityGrid(TeacherRecord(t)), 0, 0, kMarkQuestion);
  SetGridMark(AvailabilityGrid(TeacherRecord(t)), 0, 1, kMarkBang);
  EXPECT_EQ(CountFreeCells(grid, nullptr), 28);
  EXPECT_EQ(CountGridFreeCellsWithOptions(grid, kTeachers, -1, nullptr), 0);
}

TEST(FreeCellCounts, NonSimultaneousPeriodsShareNoDay) {
  struct Case {
    int p, q, kind;
    int total;
    Halves halves;
  } cases[] = {
      {1, 2, kTeachers, 25, {10, 15}},
      {1, 4, kTeachers, 25, {15, 15}},  // period 4 blocked only from the morning still counts for the afternoon
      {1, 2, kSubjects, 30, {15, 15}},  // subjects ignore every set
  };
  for (const Case& c : cases) {
    NewWeek();
    const int e = AddElement(c.kind, "X", "X");
    LinkPeriods(c.p, c.q);
    Halves halves{};
    EXPECT_EQ(CountGridFreeCellsWithOptions(AvailabilityGrid(ElementRecordAt(c.kind, e)), c.kind, e, &halves), c.total);
    EXPECT_EQ(halves, c.halves) << c.p << "-" << c.q;
  }
}

TEST(FreeCellCounts, ASetEntryBeyondTheDayIsIgnored) {
  NewWeek();
  const int t = AddElement(kTeachers, "ANA", "Ana");
  std::uint8_t cells[256] = {};
  std::memset(cells + 30, 0xAA, sizeof cells - 30);
  // Written past the checks of the day tables, as a damaged file could leave it.
  services::WriteU16(Parameters() + kNonSimultaneousOffset + 2 * (kNonSimultaneousRow * 1 + kGeneralSetColumn), 9);
  Model().dayTables.periodSetFlags |= 2;
  EXPECT_EQ(CountFreeCellsWithOptions(cells, kTeachers, t, nullptr), 30);
}

TEST(FreeCellCounts, NoClassCellsAreBlocked) {
  NewWeek();
  SetCellTableEntry(2, 5, -1);
  SetCellTableEntry(4, 5, -1);
  const int g = AddGroup("1A");
  const int extra = MakeMultipleGroup(g, 2);
  SetGridCount(GroupRecord(extra), 2, 4, 3);
  EXPECT_EQ(CountNoClassCells(), 2);
  BlockInvalidCells(kGroups, g);
  EXPECT_EQ(GetGridMark(AvailabilityGrid(GroupRecord(g)), 2, 5), kMarkNo);
  EXPECT_EQ(GetGridMark(AvailabilityGrid(GroupRecord(g)), 2, 4), kMarkBlank);
  EXPECT_EQ(CountFreeCells(AvailabilityGrid(GroupRecord(g)), nullptr), 28);
  EXPECT_EQ(GetGridCount(GroupRecord(extra), 2, 4), 3);
}

TEST(FreeCellCounts, EvenDailyLoadOfRuns) {
  struct Case {
    std::array<int, 8> runs;
    int days, load;
  } cases[] = {
      {{0, 0, 3}, 3, 2},           // 2, 2, 2
      {{0, 0, 0, 2}, 2, 3},        // 3, 3
      {{0, 1, 0, 1}, 2, 1},        // 3, 1
      {{0, 2, 0, 0, 1}, 2, 2},     // 4, 1, 1
      {{0, 0, 0, 0, 0}, 0, 0},     // nothing to share
  };
  for (const Case& c : cases) EXPECT_EQ(EvenDailyLoad(c.runs, -1, c.days), c.load);
}
