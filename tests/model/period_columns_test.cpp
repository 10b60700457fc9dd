// A period is a column of every table: inserted, deleted, moved and sorted
// with all of them at once, and every reference to a period renumbered.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "model/lists/entry_lists.h"
#include "model/lists/unit_entry.h"
#include "model/model.h"
#include "model/records/cell_grids.h"
#include "model/records/cell_tables.h"
#include "model/records/period_columns.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"

namespace {

using fixtures::UnitSpec;

// Fills tables that hold one column per period with repeatable values, then inserts, deletes,
// moves or sorts periods and checks that values travel with their period and that stored period
// numbers follow. FillEveryTable builds the school and TablesInUse flattens its tables into one
// vector, so a round trip can be checked by comparing two vectors. The other tests look at single
// cells, references, times or marks. They share one model, so each test builds its school anew
// before it changes anything.
constexpr int kDays = 5;
constexpr int kPeriods = 8;

// Parameters are addressed by byte, so word 2 is read at byte 4.
int Word(int n) { return model::ParameterWord(2 * n); }
void SetWord(int n, int value) { model::SetParameterWord(2 * n, value); }
int UnitPlacement(int unit) { return model::PlacementOfHeader(model::WordAt(model::UnitEntryListAt(unit), 0)); }

struct ColumnSchool {
  int subject, group, multiple, room, teacher;
};

// Every table a period is a column of, filled with values that differ
// from cell to cell; three placed units and two notes of cells.
ColumnSchool FillEveryTable() {
  fixtures::NewSchool(kDays, kPeriods, 5);
  ColumnSchool s{};
  s.subject = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  s.group = fixtures::AddElement(model::kGroups, "1A", "Primero A");
  s.multiple = fixtures::AddElement(model::kGroups, "1M", "Primero mixto");
  fixtures::MakeMultipleGroup(s.multiple, 2);
  s.room = fixtures::AddElement(model::kRooms, "AU1", "Aula");
  s.teacher = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int kind = 0; kind < 4; ++kind) {
    for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
      std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(kind, e));
      for (int i = 0; i < model::kAvailabilityGridSize; ++i) grid[i] = static_cast<std::uint8_t>(random());
    }
  }
  std::uint8_t* counts = model::GroupRecord(model::ElementCount(model::kCountGroups));
  for (int i = 0; i < 24 * kDays; ++i) counts[i] = static_cast<std::uint8_t>(random());
  std::uint8_t* block = model::Parameters();
  // These offsets run through five adjoining tables with room for 48 periods: 8-byte rows from
  // 512, words from 896 and 992, and single bytes from 1088 and 1136.
  for (int offset = 512; offset < 1184; ++offset) block[offset] = static_cast<std::uint8_t>(random());
  for (int offset = 7338; offset < 7386; ++offset) block[offset] = static_cast<std::uint8_t>(random());
  for (int offset = 7386; offset < 8778; ++offset) block[offset] = static_cast<std::uint8_t>(random());
  for (int offset = 9066; offset < 9690; ++offset) block[offset] = static_cast<std::uint8_t>(random());
  model::ClearNonSimultaneousSets();
  for (int p = 0; p < kPeriods; ++p) {
    // The modulo keeps each entry a real period number, as a reference must be to be renumbered:
    // period 7 with slot 3 stores 2. Slots that are not multiples of 3 stay empty from the
    // clearing above.
    for (int slot = 0; slot < 64; slot += 3) model::SetNonSimultaneousEntry(p, slot, (p + slot) % kPeriods);
  }
  SetWord(2, 5);
  for (int w = 4; w <= 7; ++w) SetWord(w, w - 1);
  // Unit 2 takes the last period of the last day and unit 3 the first period of the first day, so
  // both ends of the week are covered.
  fixtures::SetUnits({UnitSpec(model::MakePlacement(1, 2), {{0, s.subject, s.teacher, {s.group}}}),
                      UnitSpec(model::MakePlacement(4, 7), {{0, s.subject, s.teacher, {s.group}}}),
                      UnitSpec(model::MakePlacement(0, 0), {{0, s.subject, s.teacher, {s.group}}})});
  auto& notes = model::Model().registry.tables[model::kTimetableNoteTable];
  // The 6 in byte 5 is a period number: the tests below expect an insert before it to make it 7,
  // and a check of period 6 to report a note.
  notes = {8, 1, 0, 0, 9, 6, 0, 0, 8, 3, 0, 0, 20, 1, 0, 0, 0};
  model::BuildDayTables();
  return s;
}

// The bytes of every table within the days and periods in use.
std::vector<int> TablesInUse() {
  std::vector<int> bytes;
  const int periods = model::PeriodsPerDay();
  for (int kind = 0; kind < 4; ++kind) {
    for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
      const std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(kind, e));
      for (int d = 0; d < kDays; ++d) {
        for (int p = 0; p < periods; ++p) bytes.push_back(model::GetGridMark(grid, d, p));
      }
    }
  }
  const std::uint8_t* counts = model::GroupRecord(model::ElementCount(model::kCountGroups));
  for (int d = 0; d < kDays; ++d) {
    for (int p = 0; p < periods; ++p) bytes.push_back(model::GetGridCount(counts, d, p));
  }
  const std::uint8_t* block = model::Parameters();
  for (int p = 0; p < periods; ++p) {
    for (int i = 0; i < 8; ++i) bytes.push_back(block[512 + 8 * p + i]);
    for (int offset : {896, 992}) bytes.push_back(services::ReadU16(block + offset + 2 * p));
    for (int offset : {1088, 1136, 7338, 8730, 9642}) bytes.push_back(block[offset + p]);
    for (int i = 0; i < 12; ++i) bytes.push_back(block[9066 + 12 * p + i]);
    for (int d = 0; d < kDays; ++d) {
      // Each day has 192 bytes here, split into two runs of 48 words, the second starting 96 bytes
      // after the first.
      bytes.push_back(services::ReadU16(block + 7386 + 192 * d + 2 * p));
      bytes.push_back(services::ReadU16(block + 7482 + 192 * d + 2 * p));
    }
    for (int slot = 0; slot < 64; ++slot) bytes.push_back(model::NonSimultaneousEntry(p, slot));
  }
  // These tables are packed without spare room, with the cell at day * periods + period. Day 1,
  // period 5 is cell 13 with eight periods but cell 14 with nine, so a new period count moves the
  // cells of every day after the first.
  for (int cell = 0; cell < kDays * periods; ++cell) {
    bytes.push_back(model::Model().header[924 + cell]);
    for (int offset : {8810, 9690, 9946}) bytes.push_back(block[offset + cell]);
  }
  for (int w : {1, 2, 4, 5, 6, 7}) bytes.push_back(Word(w));
  for (int u = 1; u <= 3; ++u) bytes.push_back(UnitPlacement(u));
  for (int b : model::Model().registry.tables[model::kTimetableNoteTable]) bytes.push_back(b);
  return bytes;
}

TEST(PeriodColumns, InsertingAndDeletingAPeriodGivesEveryTableBack) {
  // The positions are the front, the middle and one past the last period, which appends.
  for (int p : {0, 3, kPeriods}) {
    FillEveryTable();
    const std::vector<int> before = TablesInUse();
    model::InsertOrDeletePeriod(p, model::kInsertPeriod, model::kNewPeriodPlain);
    // The count passed is the one that held before the change: 8 after the insert, and 9 after the
    // delete below.
    model::ResizeCellTables(p, kPeriods);
    EXPECT_EQ(model::PeriodsPerDay(), kPeriods + 1);
    // With nine periods the vector is longer than the one taken before.
    EXPECT_NE(TablesInUse(), before);
    model::InsertOrDeletePeriod(p, model::kDeletePeriod, 0);
    model::ResizeCellTables(p, kPeriods + 1);
    EXPECT_EQ(TablesInUse(), before) << "position " << p;
  }
}

// Inserting at 2 raises references from 2 upwards by one and leaves lower ones alone: the unit at
// period 2 goes to 3, the one at period 0 stays, and words 4 to 7 go from 3-6 to 4-7. The new
// period starts with all 64 of its incompatibility slots at -1.
TEST(PeriodColumns, InsertingRenumbersEveryReference) {
  FillEveryTable();
  model::InsertOrDeletePeriod(2, model::kInsertPeriod, model::kNewPeriodPlain);
  EXPECT_EQ(UnitPlacement(1), model::MakePlacement(1, 3));
  EXPECT_EQ(UnitPlacement(3), model::MakePlacement(0, 0));
  EXPECT_EQ(Word(2), 6);
  EXPECT_EQ((std::vector<int>{Word(4), Word(5), Word(6), Word(7)}), (std::vector<int>{4, 5, 6, 7}));
  for (int slot = 0; slot < 64; ++slot) EXPECT_EQ(model::NonSimultaneousEntry(2, slot), -1);
  EXPECT_EQ(model::Model().registry.tables[model::kTimetableNoteTable][5], 7);
}

// Word 2 counts periods from 1, while the call counts from 0. Deleting number 2 pulls the
// afternoon start from 4 to 3. Deleting number 4 itself keeps 4, because the next period slides
// into that number, and deleting number 5 does not touch it.
TEST(PeriodColumns, TheAfternoonStartFollowsADeletedMorningPeriod) {
  struct Case {
    int deletedNumber, afternoon;
  };
  for (const Case c : {Case{2, 3}, Case{4, 4}, Case{5, 4}}) {
    fixtures::NewSchool(kDays, kPeriods, 4);
    model::InsertOrDeletePeriod(c.deletedNumber - 1, model::kDeletePeriod, 0);
    EXPECT_EQ(Word(2), c.afternoon) << "period number " << c.deletedNumber;
  }
}

// A unit placed at a deleted period leaves the timetable; at period 0 it
// does not wrap to the last period.
TEST(PeriodColumns, DeletingTheStartOfAUnitTakesTheUnitOut) {
  FillEveryTable();
  // Checking only reports and moves nothing, which is why the units below shift by a single
  // period. Unit 3 starts at period 0, period 6 has only a note, and period 5 has neither.
  EXPECT_EQ(model::InsertOrDeletePeriod(0, model::kCheckPeriod, 0), model::kPeriodUsedByUnits);
  EXPECT_EQ(model::InsertOrDeletePeriod(6, model::kCheckPeriod, 0), model::kPeriodUsedByNotes);
  EXPECT_EQ(model::InsertOrDeletePeriod(5, model::kCheckPeriod, 0), 0);
  model::InsertOrDeletePeriod(0, model::kDeletePeriod, 0);
  EXPECT_FALSE(model::IsPlacedHeader(UnitPlacement(3)));
  EXPECT_EQ(UnitPlacement(1), model::MakePlacement(1, 1));
  EXPECT_EQ(UnitPlacement(2), model::MakePlacement(4, 6));
}

TEST(PeriodColumns, ARecessIsNoClassForSubjectsAndGroups) {
  fixtures::NewSchool(kDays, kPeriods, 5);
  const int subject = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  const int group = fixtures::AddElement(model::kGroups, "1A", "Primero A");
  const int teacher = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  std::uint8_t* marks = model::AvailabilityGrid(model::TeacherRecord(teacher));
  // Day 0: "?" and "!" around the new period; day 1: "N" before, blank after.
  model::SetGridMark(marks, 0, 2, model::kMarkBang);
  model::SetGridMark(marks, 0, 3, model::kMarkQuestion);
  model::SetGridMark(marks, 1, 2, model::kMarkNo);
  // Old period 3 becomes period 4 and keeps its mark. For the teacher, the new column depends on
  // the marks on either side, unlike the fixed mark given to subjects and groups.
  model::InsertOrDeletePeriod(3, model::kInsertPeriod, model::kNewPeriodRecess);
  EXPECT_EQ(model::GetGridMark(model::AvailabilityGrid(model::SubjectRecord(subject)), 2, 3), model::kMarkNo);
  EXPECT_EQ(model::GetGridMark(model::AvailabilityGrid(model::GroupRecord(group)), 4, 3), model::kMarkNo);
  EXPECT_EQ(model::GetGridMark(marks, 0, 3), model::kMarkQuestion);
  EXPECT_EQ(model::GetGridMark(marks, 1, 3), model::kMarkBlank);
  EXPECT_EQ(model::GetGridMark(marks, 0, 4), model::kMarkQuestion);
  EXPECT_EQ(model::Parameters()[1136 + 3], '-');
  // Before the last period the marks on both sides are not carried over.
  const int last = model::PeriodsPerDay() - 1;
  model::SetGridMark(marks, 0, last - 1, model::kMarkNo);
  model::SetGridMark(marks, 0, last, model::kMarkNo);
  // The recess made nine periods, so last is 8; the old last period moves to 9 and keeps its mark.
  model::InsertOrDeletePeriod(last, model::kInsertPeriod, model::kNewPeriodPlain);
  EXPECT_EQ(model::GetGridMark(marks, 0, last), model::kMarkBlank);
  EXPECT_EQ(model::GetGridMark(marks, 0, last + 1), model::kMarkNo);
}

TEST(PeriodColumns, TheNewPeriodFillsTheGapBetweenItsNeighbours) {
  fixtures::NewSchool(kDays, 4, 5);
  std::uint8_t* block = model::Parameters();
  const int times[][2] = {{480, 540}, {540, 600}, {630, 690}, {690, 750}};
  for (int p = 0; p < 4; ++p) {
    services::WriteU16(block + 896 + 2 * p, times[p][0]);
    services::WriteU16(block + 992 + 2 * p, times[p][1]);
  }
  // The new period runs from the end of period 1 at 600 to the start of the old period 2 at 630.
  model::InsertOrDeletePeriod(2, model::kInsertPeriod, model::kNewPeriodPlain);
  EXPECT_EQ(services::ReadU16(block + 896 + 4), 600);
  EXPECT_EQ(services::ReadU16(block + 992 + 4), 630);
  // Position 5 is past the last period, so there is no gap to fill and the start is the previous
  // end, 750.
  model::InsertOrDeletePeriod(5, model::kInsertPeriod, model::kNewPeriodPlain);
  EXPECT_EQ(services::ReadU16(block + 896 + 10), 750);
}

TEST(PeriodColumns, MovingAPeriodRenumbersItsIncompatibilities) {
  FillEveryTable();
  model::ClearNonSimultaneousSets();
  model::SetNonSimultaneousEntry(5, 16, 2);
  model::SetNonSimultaneousEntry(2, 16, 5);
  const std::uint8_t cell = model::Parameters()[8810 + kPeriods + 5];  // day 1, period 5
  // Moving 5 to 1 pushes periods 1 to 4 up by one. The pair 5 and 2 therefore becomes 1 and 3, and
  // both the row and the value stored in it must change on each side. In the packed table, day 1
  // goes from cell 13 to cell 9.
  model::MovePeriod(5, 1);
  EXPECT_EQ(model::NonSimultaneousEntry(1, 16), 3);
  EXPECT_EQ(model::NonSimultaneousEntry(3, 16), 1);
  EXPECT_EQ(model::Parameters()[8810 + kPeriods + 1], cell);
  EXPECT_EQ(UnitPlacement(1), model::MakePlacement(1, 3));  // period 2 moved down by one
}

// Period 0 starts at 600 and period 1 at 540, so the fault names that pair. Sorting must carry the
// other columns along with the times, which the labels show: 'B' ends up first together with 540.
TEST(PeriodColumns, SortingPutsThePeriodsInOrderWithTheirTables) {
  fixtures::NewSchool(kDays, 2, 5);
  std::uint8_t* block = model::Parameters();
  services::WriteU16(block + 896, 600);
  services::WriteU16(block + 992, 660);
  services::WriteU16(block + 898, 540);
  services::WriteU16(block + 994, 600);
  block[1088] = 'A';
  block[1089] = 'B';
  EXPECT_TRUE(model::PeriodsUnsorted());
  const model::PeriodOrderFault fault = model::FindPeriodOrderFault();
  EXPECT_TRUE(fault.unordered);
  EXPECT_EQ(fault.first, 0);
  EXPECT_EQ(fault.second, 1);
  model::SortPeriods();
  EXPECT_FALSE(model::PeriodsUnsorted());
  EXPECT_EQ(services::ReadU16(block + 896), 540);
  EXPECT_EQ(block[1088], 'B');
}

}  // namespace
