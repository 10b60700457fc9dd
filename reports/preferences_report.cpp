/*
 * Counts how far the working timetable departs from the conditions set for classes, subjects,
 * groups, rooms and teachers, in one block of 16-bit counters. BuildPreferencesReport strips the
 * repeated block elements, builds the placement tables, has the block computed and then undoes
 * both steps, so the counting helpers rely on tables that exist only in between.
 * ComputePreferencesReport clears the block and passes it from helper to helper. Slots of optional
 * conditions are set to -1 before their helper runs, and Use lifts them to 0, which keeps "not
 * used" apart from "nothing broken".
 */
#include "reports/preferences_report.h"

#include <algorithm>
#include <vector>

#include "generator/generator.h"
#include "generator/teacher_group_distances.h"
#include "generator/unmet_preferences.h"
#include "model/lists/unit_cell_check.h"
#include "model/lists/unit_chain_members.h"
#include "model/model.h"
#include "reports/class_position_shares.h"
#include "reports/condition_counters.h"
#include "reports/element_condition_cells.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"

namespace reports {
namespace {

constexpr int kSpreadKept = 32;  // EvaluateUnitDaySpread: a blank, nothing broken
constexpr int kSpreadStaggeringWord = 170;
constexpr int kMostDays = 7;
constexpr int kStrNoUnits = 262;
constexpr char kChainBreakLetter = 'R';

// The sum is narrowed back to 16 bits. A slot that starts at -1 needs Use first, or the first
// addition would give 0 instead of 1.
void Add(PreferencesReportBlock& block, int slot, int amount = 1) {
  std::int16_t& s = block[static_cast<std::size_t>(slot)];
  s = static_cast<std::int16_t>(s + amount);
}
// A slot that stays -1 until something uses its condition.
void Use(PreferencesReportBlock& block, int slot) {
  std::int16_t& s = block[static_cast<std::size_t>(slot)];
  // Turns -1 into 0 and leaves a count such as 5 alone, so it may be called again for each element
  // that has the condition.
  s = std::max<std::int16_t>(s, 0);
}

// Whether the subject has the day-spread condition of the kind: 0 the
// alternation or consecutive days, 1 the staggering, 2 the distance.
bool HasDaySpreadCondition(int subject, int kind) {
  const std::uint8_t* record = model::SubjectRecord(subject);
  if (kind == 0) return model::SubjectAlternation(record) != 0;
  // Either of two places in the subject's record is enough to give it the staggering condition.
  if (kind == 1) return model::SubjectStaggering(record) != 0 || services::ReadU16(record + kSpreadStaggeringWord) != 0;
  return true;
}

// One class of `days` days (capped) taught by the teacher (0: no teacher),
// led by the unit: the day-spread conditions of its subject it breaks.
void AddDaySpreadBroken(PreferencesReportBlock& block, int unit, int teacher, int daysIndex) {
  for (int kind = 0; kind < 3; ++kind) {
    // Any answer other than kSpreadKept counts as broken, but only if the subject really has that
    // condition. A class of 3 days that breaks the staggering goes to slot 8 + 8 * 1 + 2 = 18.
    if (model::EvaluateUnitDaySpread(unit, kind, 1, teacher) == kSpreadKept) continue;
    const int subject = model::SubjectOfTeacherInUnit(teacher, unit);
    if (subject >= 0 && HasDaySpreadCondition(subject, kind)) Add(block, kSlotDaySpreadBroken + 8 * kind + daysIndex);
  }
}

// The classes without teacher count their sessions in place of their days.
void AddSpreadOfClassesWithoutTeacher(PreferencesReportBlock& block) {
  // Units are numbered from 1, hence the extra place. The same marks go to every call, so they
  // must not be cleared inside the loop.
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(model::UnitCount()) + 1, 0);
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    const int sessions = CountClassSessionsWithTeacher(unit, 0, seen);
    // Nine sessions are capped to 7 and use index 6. A class with a single session is tested too,
    // unlike the one-day classes of teachers in AddDaysPerTeacherClass.
    if (sessions > 0) AddDaySpreadBroken(block, unit, 0, std::min(sessions, kMostDays) - 1);
  }
}

void AddDaysPerTeacherClass(PreferencesReportBlock& block) {
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) {
    generator::ForEachTeacherClassDayGroup(t, [&](int unit, int days, bool differentRooms) {
      // Seven days or more share index 6. The callback relies on days being at least 1, since 0
      // would point before the first slot.
      const int i = std::min(days, kMostDays) - 1;
      Add(block, kSlotDaysPerClass + i);
      // A class given on one day has no spread to judge.
      if (i > 0) AddDaySpreadBroken(block, unit, t, i);
      if (differentRooms) Add(block, kSlotRoomsVary + i);
    });
  }
}

// Two separate conditions are looked at: the minimum and maximum, for groups with a row start
// other than 0, and the cells, for groups with a first free count that is not negative. A group
// with neither leaves the slots at -1.
void AddMultipleGroup(PreferencesReportBlock& block, int group) {
  const model::BaseTables& b = model::Working().base;
  if (model::TableValue(b.multipleGroupRowStart, group) != 0) {
    Use(block, kSlotMultipleMinimum);
    Use(block, kSlotMultipleMaximum);
    if (model::SumGroupRowExcess(group) > 0) Add(block, kSlotMultipleMaximum);
    // The classes not placed, whether left out by the run or not.
    const int unplaced = model::TableValue(b.elementUnplacedCounts[model::kGroups], 2 * group) +
                         model::TableValue(b.elementUnplacedCounts[model::kGroups], 2 * group + 1);
    // An excess that the unplaced classes can account for is not held against the minimum: 3 with
    // 2 unplaced counts, 3 with 3 unplaced does not.
    if (model::TableValue(b.multipleGroupExcess, group) > unplaced) Add(block, kSlotMultipleMinimum);
  }
  if (model::MultipleGroupFirstFreeCount(group) >= 0) {
    Use(block, kSlotMultipleCells);
    // Only a negative part count adds to the slot: -2 adds 2, while 3 adds 0.
    Add(block, kSlotMultipleCells, std::max(0, -model::TableValue(b.multipleGroupPartCounts, group)));
  }
}

// The classes in cells the element marked "?", "!" or "N".
void AddMarkedCells(PreferencesReportBlock& block, int kind, int element) {
  const std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(kind, element));
  // Subjects have no timetable row of their own; their classes per cell come from the subject cell
  // table instead.
  const std::int16_t* row = kind == model::kSubjects ? nullptr : model::GetElementTimetableRow(kind, element);
  const model::ByteTable& subjectCells = model::Working().base.subjectCellTable;
  const int periods = model::PeriodsPerDay();
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < periods; ++p) {
      const int mark = model::GetGridMark(grid, d, p);
      if (mark == model::kMarkBlank) continue;
      const int cell = d * periods + p;
      if (kind == model::kSubjects) {
        // The low seven bits of the entry are the number of classes in the cell; the top bit is
        // masked off so that it does not inflate the count.
        Add(block, kSlotMarkedCells - 1 + mark, model::TableValue(subjectCells, element * model::CellsPerWeek() + cell) & 0x7F);
        continue;
      }
      const int unit = row != nullptr ? row[cell] : 0;
      // A missing row reads as 0 in each cell, so it ends here together with the empty cells.
      if (unit <= 0) continue;
      // Each kind has three slots, one per mark. Kind 2 with mark 3 gives 40 - 1 + 6 + 3 = 48.
      Add(block, kSlotMarkedCells - 1 + 3 * kind + mark);
      if (kind != model::kTeachers) continue;
      const bool runAllowed = model::IsCellRunAllowed(element, d, p) != 0;
      // A teacher's class may raise up to three further counters: for a loose unit, for a cell
      // where runs are allowed, and for both together.
      const bool loose = model::GetUnitCodeLetter(unit) == ' ';
      if (loose) Add(block, kSlotLooseTeacherMarks - 1 + mark);
      if (loose && runAllowed) Add(block, kSlotLooseRunTeacherMarks - 1 + mark);
      if (runAllowed) Add(block, kSlotRunTeacherMarks - 1 + mark);
    }
  }
}

void AddElements(PreferencesReportBlock& block) {
  for (int kind = model::kSubjects; kind <= model::kTeachers; ++kind) {
    // Rooms and teachers are counted from 1, subjects and groups from 0.
    const int first = kind == model::kRooms || kind == model::kTeachers ? 1 : 0;
    for (int e = first; e < model::ElementCountOfKind(kind); ++e) {
      if (kind == model::kGroups) {
        AddMultipleGroup(block, e);
        Add(block, kSlotGroupIncompatible, IncompatibleHourCells(kind, e));
      }
      if (kind == model::kTeachers) Add(block, kSlotTeacherIncompatible, IncompatibleHourCells(kind, e));
      AddMarkedCells(block, kind, e);
    }
  }
}

// "Dist. clases grupo sesión": the smallest distances alone (low nibble) or
// shared (high nibble) below the teacher's limits.
void AddGroupDistance(PreferencesReportBlock& block, int teacher) {
  const int limit = generator::GetDistClassesGroupSessionLimit(teacher);
  if (limit <= 0) return;
  // Done before the test, so that a limit in use but kept shows as 0 and not as unused.
  Use(block, kSlotGroupDistance);
  const int found = generator::EvalDistClassesGroupSession(teacher);
  // The two nibbles are compared separately. A limit of 0x23 against 0x31 found counts, because 3
  // is more than 1 in the low nibble. A teacher adds 1 even if both fall short.
  if ((limit & 15) > (found & 15) || (limit >> 4 & 15) > (found >> 4 & 15)) Add(block, kSlotGroupDistance);
}

// Puts one teacher into the tallies of view q: how many full bands, how many days with a class in
// the first and in the second half, and the sum of the two.
void AddHalfDays(PreferencesReportBlock& block, int teacher, int q) {
  const model::BaseTables& b = model::Working().base;
  const std::size_t view = static_cast<std::size_t>(q);
  const int bands = std::min(model::TableValue(b.teacherFullHalfDays[view], teacher), kMostDays);
  Add(block, kSlotDayBands + 8 * q + bands);
  Add(block, kSlotBandTotal + 2 * q, bands);
  int first = 0;
  int second = 0;
  for (int d = 0; d < model::DayCount(); ++d) {
    // The table holds two counters per day and 16 per teacher: teacher 3 on day 2 has 52 and 53.
    first += model::TableValue(b.teacherHalfDayCounts[view], 16 * teacher + 2 * d) != 0 ? 1 : 0;
    second += model::TableValue(b.teacherHalfDayCounts[view], 16 * teacher + 2 * d + 1) != 0 ? 1 : 0;
  }
  Add(block, kSlotFlagTotal + 2 * q, first + second);
  // Each view has a square of 8 by 8 slots. View 1 with first 4 and second 3 falls on 141 + 64 +
  // 32 + 3 = 240, and the next line counts the same teacher at 333 + 16 + 7 = 356.
  Add(block, kSlotHalfDaySquare + 64 * q + 8 * first + second);
  Add(block, kSlotFlagsPerTeacher + 16 * q + first + second);
}

void AddTeachers(PreferencesReportBlock& block) {
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) {
    AddGroupDistance(block, t);
    // Adds one per teacher with a positive balance, not the size of the balance.
    if (generator::ComputeGapBalance(t) > 0) Add(block, kSlotGapBalance);
    for (int q = 0; q < 3; ++q) AddHalfDays(block, t, q);
  }
}

// Each chain counted once; each broken split pair once, at its lower unit.
void AddUnitChains(PreferencesReportBlock& block) {
  std::vector<bool> seen(static_cast<std::size_t>(model::UnitCount()) + 1, false);
  block[kSlotSplitChains] = 0;
  block[kSlotSplitUnits] = -1;
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (model::IsUnitInvalid(unit)) continue;
    if (!seen[static_cast<std::size_t>(unit)]) {
      // Marks the whole chain at its first valid unit, so the later members skip the two chain
      // checks. The range test protects the vector from member numbers outside it.
      for (const int m : model::ChainMembers(unit)) {
        if (m >= 0 && m <= model::UnitCount()) seen[static_cast<std::size_t>(m)] = true;
      }
      if (model::CheckUnitCell(unit, false) != 0) Add(block, kSlotSplitChains);
      if (model::UnitChainBreakLetter(unit, -1) == kChainBreakLetter) Add(block, kSlotBreakChains);
    }
    // Stands outside the seen test because a split unit has to be examined even when its chain has
    // already been counted.
    if ((model::UnitRunFlagsInWorkingTimetable(unit) & model::kRunSplitInChain) != 0) {
      Use(block, kSlotSplitUnits);
      if (model::CheckSplitUnit(unit, 0) == unit) Add(block, kSlotSplitUnits);
    }
  }
}

}  // namespace

void ComputePreferencesReport(PreferencesReportBlock& block) {
  block.fill(0);
  AddSpreadOfClassesWithoutTeacher(block);
  AddDaysPerTeacherClass(block);
  // These three must be set after the fill and before AddElements, which lifts them to 0 on the
  // first use. The group distance has the same order with AddTeachers below.
  block[kSlotMultipleCells] = -1;
  block[kSlotMultipleMinimum] = -1;
  block[kSlotMultipleMaximum] = -1;
  block[kSlotDifficultClasses] = static_cast<std::int16_t>(CountDifficultClassExcess(kCountOnly));
  AddElements(block);
  block[kSlotMaxRepetition] = static_cast<std::int16_t>(CountMaxRepetitionExcess(kCountOnly, nullptr));
  block[kSlotComplementaryRuns] = static_cast<std::int16_t>(CountComplementaryRunExcess(kCountOnly, nullptr));
  block[kSlotSubjectPosition] = static_cast<std::int16_t>(CountSubjectPositionExcess(kCountOnly, nullptr));
  block[kSlotSubjectSequence] = static_cast<std::int16_t>(CountSubjectSequenceExcess(kCountOnly));
  block[kSlotGroupDistance] = -1;
  AddTeachers(block);
  AddUnitChains(block);
  AddClassPositionShares(block);
}

std::optional<PreferencesReportBlock> BuildPreferencesReport() {
  // The strip is undone by RestoreBlockElements at the end on every path, including the one
  // without units. A return placed in between would leave the blocks stripped.
  model::StripRepeatedBlockElements(1);
  std::optional<PreferencesReportBlock> block;
  if (model::UnitCount() == 0) {
    services::ShowErrorById(kStrNoUnits);
  } else {
    // An answer of 0 means the tables were built; otherwise the report stays empty. Both frees
    // follow in either case.
    if (model::BuildPlacementTables(1, 0) == 0) {
      block.emplace();
      ComputePreferencesReport(*block);
    }
    model::FreeBaseTables(true);
    model::FreePlacementTables();
  }
  model::RestoreBlockElements(1);
  return block;
}

}  // namespace reports
