// Days, periods, derived day tables, cell grids and period time texts.
#include <gtest/gtest.h>

#include <string>

#include "model/model.h"
#include "model/records/data_flags.h"
#include "platform/testing/message_boxes.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

// Checks the tables that BuildDayTables derives from the parameters and the cell table, then the
// packed cell grids, minute texts, run bounds and data flags. Tests that need a timetable start
// from NewSchool with its days, periods and first afternoon period. Those of derived tables write
// their input and call BuildDayTables or UpdateDataFlags again before reading, while grid marks
// and counts are read straight after the setter. Days, periods and cells count from 0, but the
// first afternoon period counts from 1.
TEST(DayTables, HalvesOfTheDay) {
  struct Case {
    int periods, firstAfternoon;
    int halves, morning, afternoon, storedFirst;
  };
  // The morning has firstAfternoon - 1 periods, so 5 in a day of 8 gives 4 and 4. A value one
  // beyond the periods, as 7 with 6 periods, leaves a single half.
  const Case cases[] = {
      {6, 7, 1, 6, 0, 7},  // no afternoon
      {6, 0, 2, 1, 5, 2},  // raised to 2: a morning of one period
      {8, 5, 2, 4, 4, 5},
      {8, 9, 1, 8, 0, 9},
  };
  for (const Case& c : cases) {
    NewSchool(5, c.periods, c.firstAfternoon);
    const DerivedDayTables& t = DayTables();
    EXPECT_EQ(t.cellsPerWeek, 5 * c.periods);
    EXPECT_EQ(t.dayHalfCount, c.halves) << c.firstAfternoon;
    EXPECT_EQ(t.morningPeriodCount, c.morning) << c.firstAfternoon;
    EXPECT_EQ(t.afternoonPeriodCount, c.afternoon) << c.firstAfternoon;
    EXPECT_EQ(ParameterWord(kFirstAfternoonOffset), c.storedFirst);
    EXPECT_EQ(t.dayHalfRanges[3], c.periods - 1);
  }
  NewSchool(5, 6, 7);
  EXPECT_EQ(DayTables().dayHalfRanges[2], 6);  // empty afternoon range
}

TEST(DayTables, ClassBoundsSkipNoClassCells) {
  NewSchool(5, 8, 5);
  for (int p = 0; p < 4; ++p) SetCellTableEntry(1, p, -1);  // Tuesday morning: no classes
  SetCellTableEntry(2, 0, -1);
  SetCellTableEntry(2, 7, -1);
  BuildDayTables();
  const auto& bounds = DayTables().dayClassBounds;
  // A morning without any class keeps its full range 0 to 3 instead of an empty one.
  EXPECT_EQ(bounds[1][0], 0);
  EXPECT_EQ(bounds[1][1], 3);
  EXPECT_EQ(bounds[2][0], 1);
  EXPECT_EQ(bounds[2][1], 3);
  EXPECT_EQ(bounds[2][2], 4);
  EXPECT_EQ(bounds[2][3], 6);
}

TEST(DayTables, IncompatibilitiesBeyondThePeriodsAreErasedOnce) {
  NewSchool(5, 8, 9);
  SetNonSimultaneousEntry(2, 0, 7);   // group set 1: periods 2 and 7
  SetNonSimultaneousEntry(7, 0, 2);
  SetNonSimultaneousEntry(1, 16, 3);  // a non-simultaneous pair that stays
  BuildDayTables();
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
  EXPECT_EQ(DayTables().periodSetFlags & 3, 3);

  // With 6 periods, period 7 is out of the day, so both entries of the 2 and 7 set go, even the
  // one kept under period 2; periods 1 and 3 are still inside.
  SetParameterWord(kPeriodsOffset, 6);
  BuildDayTables();
  const auto& boxes = platform::driver::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Se han borrado las incompatibilidades fuera de horario");
  EXPECT_EQ(NonSimultaneousEntry(2, 0), -1);
  EXPECT_EQ(NonSimultaneousEntry(7, 0), -1);
  EXPECT_EQ(NonSimultaneousEntry(1, 16), 3);
  EXPECT_EQ(DayTables().periodSetFlags & 3, 2);
  EXPECT_EQ(DayTables().periodClassBits, 1 << 3);
  // The periods beyond the day are back at their defaults.
  EXPECT_EQ(Parameters()[kPeriodLabelOffset + 7], '8');
  EXPECT_EQ(Parameters()[kPeriodSettingsOffset + 8 * 7], 7);
}

TEST(DayTables, NonSimultaneousSetsShapeWalksAndDistances) {
  NewSchool(5, 8, 5);  // morning 0-3, afternoon 4-7
  SetNonSimultaneousEntry(1, 16, 2);
  SetNonSimultaneousEntry(2, 16, 1);
  BuildDayTables();
  EXPECT_EQ(IsInNonSimultaneousSet(1, 2), 1);
  EXPECT_EQ(IsInNonSimultaneousSet(1, 3), 0);
  EXPECT_EQ(NextPeriodInHalf(1, 1), 3);   // skips 2
  EXPECT_EQ(NextPeriodInHalf(0, 3), -1);  // 1, 3, then out of the morning
  EXPECT_EQ(NextPeriodInHalf(3, 1), -1);  // last morning period
  EXPECT_EQ(NextPeriodInHalf(5, 0), 5);
  EXPECT_EQ(NextPeriodInHalf(5, 2), 7);
  EXPECT_EQ(PreviousPeriodInHalf(2), 0);
  EXPECT_EQ(PreviousPeriodInHalf(4), -1);
  EXPECT_EQ(DayTables().periodBefore[2], 0);
  EXPECT_EQ(DayTables().periodAfter[1], 3);
  EXPECT_EQ(DayTables().periodDistance[0][3], 2);  // 1 and 2 count as one step
  EXPECT_EQ(DayTables().periodDistance[3][0], 2);
  EXPECT_EQ(DayTables().periodDistance[4][7], 3);
  // Ends of each half and their non-simultaneous partners.
  EXPECT_EQ(DayTables().periodBandClass[0], 1);
  EXPECT_EQ(DayTables().periodBandClass[3], 2);
  EXPECT_EQ(DayTables().periodBandClass[4], 1);
  EXPECT_EQ(DayTables().periodBandClass[1], 0);
  SetParameterWord(kLastOfFirstMorningOffset, 2);
  BuildDayTables();
  EXPECT_EQ(DayTables().periodBandClass[1], 1);
}

TEST(DayTables, ShownPeriodsAreRepairedAndTheFlagReported) {
  NewSchool(5, 6, 7);
  std::uint8_t* header = Model().header.data();
  services::WriteI32(header + kShownPeriodCountOffset, 10);
  services::WriteI32(header + kShownPeriodsOffset + 4, 9);  // not below the periods
  int timer = 0;
  bool flag = false;
  Model().notifications.setMainTimer = [&](int ms) { timer = ms; };
  Model().notifications.periodFlagChanged = [&](bool on) { flag = on; };
  SetParameterWord(kTimerMinutesOffset, 10);
  Parameters()[kPeriodValuesOffset + 7] = 0xFF;  // beyond the periods: ignored
  // The count of 10 is cut to 6, and the 9 in place 1 becomes 1, its own position; 5 days of 6
  // shown periods give 30 cells.
  EXPECT_EQ(BuildDayTables(), 0);
  EXPECT_EQ(services::ReadI32(header + kShownPeriodCountOffset), 6);
  EXPECT_EQ(services::ReadI32(header + kShownPeriodsOffset + 4), 1);
  EXPECT_EQ(DayTables().shownCellCount, 30);
  // 10 minutes are 600000 ms, and one second is added.
  EXPECT_EQ(timer, 601000);
  Parameters()[kPeriodValuesOffset + 5] = 0xFE;
  EXPECT_NE(BuildDayTables(), 0);
  EXPECT_TRUE(flag);
  // The callbacks hold references to the locals timer and flag, so they must go before this test
  // returns, or a later build could write through dead references.
  Model().notifications = {};
}

TEST(DayTables, NoShownPeriodReadsAsEveryPeriod) {
  NewSchool(5, 6, 7);
  std::uint8_t* header = Model().header.data();
  services::WriteI32(header + kShownPeriodCountOffset, 0);
  services::WriteI32(header + kShownPeriodsOffset + 8, 0);
  BuildDayTables();
  EXPECT_EQ(services::ReadI32(header + kShownPeriodCountOffset), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(services::ReadI32(header + kShownPeriodsOffset + 4 * i), i);
  EXPECT_EQ(DayTables().shownCellCount, 30);
}

TEST(CellGrids, SettersRespectNoClassCells) {
  NewSchool(5, 6, 7);
  const int g = AddElement(kGroups, "1A", "Primero A");
  std::uint8_t* grid = AvailabilityGrid(GroupRecord(g));
  SetCellTableEntry(0, 5, -1);
  SetGridMark(grid, 0, 4, 1);
  SetGridMark(grid, 0, 5, 2);  // refused on a no-class cell
  EXPECT_EQ(GetGridMark(grid, 0, 5), 0);
  SetGridMark(grid, 0, 5, 3);
  EXPECT_EQ(GetGridMark(grid, 0, 5), 3);
  EXPECT_EQ(GetGridMark(grid, 0, 4), 1);
  // Each cell takes two bits, four cells to a byte: periods 4 and 5 share byte 1, with mark 1 in
  // bits 0 and 1 and mark 3 in bits 2 and 3.
  EXPECT_EQ(grid[1], 0x01 | 0x0C);
  SetGridMark(grid, 6, 47, 7);  // value & 3
  EXPECT_EQ(GetGridMark(grid, 6, 47), 3);
  // A day takes 12 bytes for 48 periods: 6 * 12 + 47 / 4 = 83, and 47 % 4 = 3 puts the mark in the
  // top two bits.
  EXPECT_EQ(grid[83], 0xC0);

  std::uint8_t counts[kCellCountGridSize] = {};
  SetGridCount(counts, 1, 3, 0x1A);
  // Counts take four bits, 24 bytes to a day: day 1, period 3 is the high half of byte 24 + 1, and
  // 0x1A is cut to 0xA.
  EXPECT_EQ(counts[25], 0xA0);
  SetGridCount(counts, 0, 5, 4);  // no-class cell
  EXPECT_EQ(GetGridCount(counts, 0, 5), 0);

  // A multiple group's counts live in its extra record.
  const int extra = MakeMultipleGroup(g, 2);
  SetGridCount(GroupRecord(extra), 2, 1, 9);
  EXPECT_EQ(GetGroupCellCount(g, 2, 1), 9);
  EXPECT_EQ(GetGroupCellCount(extra, 2, 1), 0);  // the extra record is no group of its own

  std::uint8_t mask[254] = {};
  // Of 30 cells the two marked ones of day 0 are not free, which leaves 28; the mark on day 6 lies
  // outside the timetable.
  EXPECT_EQ(AddElementToCellMask(mask, g, kGroups), 28);
  EXPECT_EQ(mask[4], 1);
  EXPECT_EQ(mask[252], 2);
  EXPECT_EQ(mask[253], 28);
}

TEST(PeriodTimes, MinutesTexts) {
  struct Case {
    int minutes;
    const char* blank;
    const char* zero;
    int result;
  };
  // 1500 minutes are held at 1440, the end of the day, and a negative time gives dashes and -1.
  // Each text has five characters, so the buffer needs six.
  const Case cases[] = {
      {485, " 8:05", "08:05", 485},  {0, " 0:00", "00:00", 0},        {1500, "24:00", "24:00", 1440},
      {-1, "-----", "-----", -1},    {1439, "23:59", "23:59", 1439},
  };
  for (const Case& c : cases) {
    char text[6];
    EXPECT_EQ(FormatMinutesBlank(c.minutes, text), c.result);
    EXPECT_STREQ(text, c.blank);
    EXPECT_EQ(FormatMinutesZero(c.minutes, text), c.result);
    EXPECT_STREQ(text, c.zero);
  }
}

TEST(DayTables, CellsAndFlags) {
  NewSchool(5, 6, 7);
  EXPECT_EQ(DayOfCell(13), 2);
  EXPECT_EQ(PeriodOfCell(13), 1);
  Parameters()[kDaySettingsOffset + 2] = 0x40;
  Parameters()[kPeriodBandSettingsOffset + 3] = 0x40;
  // The first mask has one bit per day and the second one per period; either match is enough, day
  // 2 with 0x04 or period 3 with 0x08.
  EXPECT_EQ(TestDayPeriodFlag(0x04, 0), 1);
  EXPECT_EQ(TestDayPeriodFlag(0x03, 0x07), 0);
  EXPECT_EQ(TestDayPeriodFlag(0, 0x08), 1);
  SetCellTableEntry(1, 2, -1);
  Parameters()[kCellBytes1Offset + 8] = 9;
  Parameters()[kCellBytes2Offset + 9] = 9;
  ClearNoClassCellBytes();
  EXPECT_EQ(Parameters()[kCellBytes1Offset + 8], 0);
  EXPECT_EQ(Parameters()[kCellBytes2Offset + 9], 9);
  SetGridHitGeometry({10, 20, 30, 15, 5, 6});
  // The low word is x and the high word y: (45 - 10) / 30 = 1 and (35 - 20) / 15 = 1. The grid
  // spans x from 10 to below 160, so 5 and 170 miss.
  EXPECT_EQ(HitTestGridCell((35u << 16) | 45u), (1 << 16) | 1);
  EXPECT_EQ(HitTestGridCell((35u << 16) | 5u), 0xFFFF);
  EXPECT_EQ(HitTestGridCell((35u << 16) | 170u), 0xFFFF);
}

TEST(RunBounds, TightGroupsBoundTheirFreeRuns) {
  NewSchool(1, 6, 7);
  const int g = AddElement(kGroups, "1A", "Primero A");
  AddElement(kGroups, "1B", "Primero B");  // not tight: six free cells, no units
  std::uint8_t* grid = AvailabilityGrid(GroupRecord(g));
  for (int p : {1, 2, 4}) SetGridMark(grid, 0, p, 3);  // free: 0, 3, 5
  std::vector<fixtures::UnitSpec> units;
  for (int i = 0; i < 3; ++i) units.push_back({0x0FE, {{0, 0, 0, {g}}}});
  fixtures::SetUnits(units);
  // Three units for three free cells leave none to spare, so period 3 is bounded by its free
  // neighbours 0 and 5. The units are counted again after each SetUnits, before the bounds are
  // read.
  ASSERT_EQ(CountGroupUnits(), 1);
  EXPECT_EQ(RunBoundBefore(3), 0);
  EXPECT_EQ(RunBoundAfter(3), 5);
  EXPECT_EQ(RunBoundBefore(1), DayTables().periodBefore[1]);  // marked cell: no bound
  // One unit fewer: 3 free cells for 2 units, not tight.
  units.pop_back();
  fixtures::SetUnits(units);
  CountGroupUnits();
  EXPECT_EQ(RunBoundAfter(3), DayTables().periodAfter[3]);
}

TEST(DataFlags, SubjectValuesAndWholeHourPeriods) {
  NewSchool(5, 6, 7);
  const int a = AddSubject("MAT", {1});
  const int b = AddSubject("LEN", {1});
  struct Case {
    int valueA, valueB, subjectFlag;
  };
  // The low four bits decide: 0x37 reads as 7, and one subject with 3 or 0 there raises the flag.
  const Case cases[] = {
      {7, 7, 0},
      {0x37, 7, 0},  // a periodicity alone is no module value
      {7, 3, 1},
      {0, 7, 1},
  };
  for (const Case& c : cases) {
    SubjectRecord(a)[157] = static_cast<std::uint8_t>(c.valueA);
    SubjectRecord(b)[157] = static_cast<std::uint8_t>(c.valueB);
    EXPECT_EQ(UpdateDataFlags(), c.subjectFlag) << c.valueA << " " << c.valueB;
    EXPECT_EQ(ElementTotalsOptions().byCategory, c.subjectFlag == 1);
  }
  Parameters()[kPeriodValuesOffset + 6] = 0x80;  // beyond the periods of the day
  UpdateDataFlags();
  EXPECT_EQ(DayTables().periodFlag, 0);
  Parameters()[kPeriodValuesOffset + 5] = 0x80;
  UpdateDataFlags();
  EXPECT_EQ(DayTables().periodFlag, 1);
  Parameters()[kPeriodValuesOffset + 5] = 0;
  UpdateDataFlags();
  EXPECT_EQ(DayTables().periodFlag, 0);
  // A new timetable does not keep the flag of the subjects it replaced.
  ASSERT_TRUE(ElementTotalsOptions().byCategory);
  ResetDataModel(0);
  EXPECT_FALSE(ElementTotalsOptions().byCategory);
}
