/*
 * Rebuilds the shared report grid for one element kind by counting classes placed against
 * preferences. The builder sizes and clears the grid first, because the counting calls add to what
 * is already in it. It then runs the counts over the whole timetable, follows with the marked
 * cells and extra columns of one element after another, and sums the finished cells last. Rows and
 * columns start in their natural order, and the key lists can be rearranged later without moving a
 * value.
 */
#include "reports/unmet_preference_grid.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <span>

#include "generator/generator.h"
#include "model/model.h"
#include "reports/condition_counters.h"
#include "reports/element_condition_cells.h"
#include "reports/report_columns.h"
#include "reports/report_grid.h"
#include "reports/unmet_group_columns.h"
#include "reports/unmet_subject_columns.h"
#include "reports/unmet_teacher_columns.h"

namespace reports {
namespace {

constexpr int kSubjects = 0;
constexpr int kGroups = 1;
constexpr int kCountBits = 0x7F;  // classes of a subject at a cell
constexpr int kFirstVariantCode = 240;

// The columns of the mark ?, ! or N: all classes, those not fixed, those on
// a central run of marks, those both.
constexpr std::array<std::array<int, 4>, 4> kTeacherMarkCodes = {{{0, 0, 0, 0}, {1, 15, 19, 27}, {2, 4, 20, 28}, {3, 5, 21, 29}}};

// Variant columns count a case again in another form: not in the totals column.
bool IsVariantCode(int code) {
  // An unfixed class on a central run at mark 1 adds to codes 1, 15, 19 and 27, yet it is one
  // broken preference. Leaving out the last three makes the totals column count it once.
  return code == 15 || code == 4 || code == 5 || (code >= 19 && code <= 21) || (code >= 27 && code <= 29) ||
         code >= kFirstVariantCode;
}

// Classes on the element's marked cells: for subjects the classes of the
// subject placed there, for the other kinds one per cell with a class.
void AddMarkedClasses(ReportGrid& g, int element) {
  // Cells are numbered day by day: with 6 periods a day, cell 8 is day 1, period 2, both counted
  // from 0.
  const std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(g.kind, element));
  const int periods = model::PeriodsPerDay();
  const int cells = model::Working().cellsPerWeek;
  const std::int16_t* row = g.kind == kSubjects ? nullptr : model::GetElementTimetableRow(g.kind, element);
  const std::uint8_t* counts = g.kind == kSubjects
                                   ? model::Working().base.subjectCellTable.data() + static_cast<std::size_t>(element) * cells
                                   : nullptr;
  for (int cell = 0; cell < cells; ++cell) {
    const int day = cell / periods;
    const int period = cell % periods;
    const int mark = model::GetGridMark(grid, day, period);
    if (mark == model::kMarkBlank) continue;
    // The subject table needs its top bit masked off before the number is used. In the other
    // kinds' rows a zero or negative entry means no class to count.
    const int classes = counts ? counts[cell] & kCountBits : (row[cell] > 0 ? 1 : 0);
    if (classes == 0) continue;
    if (g.kind != model::kTeachers) {
      AddToReportCell(g.kind, element, mark, classes);
      continue;
    }
    // From here the kind is teachers, so row is set and row[cell] is positive.
    const bool unfixed = model::GetUnitCodeLetter(row[cell]) == ' ';
    const bool central = model::IsCellRunAllowed(element, day, period) != 0;
    const std::array<int, 4>& codes = kTeacherMarkCodes[static_cast<std::size_t>(mark)];
    AddToReportCell(model::kTeachers, element, codes[0], 1);
    if (unfixed) AddToReportCell(model::kTeachers, element, codes[1], 1);
    if (central) AddToReportCell(model::kTeachers, element, codes[2], 1);
    if (unfixed && central) AddToReportCell(model::kTeachers, element, codes[3], 1);
  }
}

// The columns filled from counts over the whole timetable, before the
// element columns.
void AddWholeTimetableCases(int kind) {
  // Rooms match no branch, so their columns get values only from the loop over the elements.
  if (kind == kSubjects) {
    AddSubjectClassColumns();
    CountMaxRepetitionExcess(kSubjectRows, nullptr);
    CountSubjectPositionExcess(kSubjectRows, nullptr);
    CountSubjectSequenceExcess(kSubjectRows);
  } else if (kind == kGroups) {
    CountSubjectPositionExcess(kGroupRows, nullptr);
    CountSubjectSequenceExcess(kGroupRows);
    EvalIncompatibleDistanceGroups(kGroupRows);
    CountDifficultClassExcess(kGroupRows);
  } else if (kind == model::kTeachers) {
    CountMaxRepetitionExcess(kTeacherRows, nullptr);
    CountSubjectPositionExcess(kTeacherRows, nullptr);
    CountComplementaryRunExcess(kTeacherRows, nullptr);
  }
}

// Runs once, after all counts, because it adds to the totals cells and a second run would double
// them. Stored values pass through ReportValueAmount with their column's code, so amounts are
// summed and not the raw cells.
void AddTotals(ReportGrid& g, int elements) {
  const std::span<const std::uint8_t> codes = ReportColumnCodeList(g.kind);
  const int totalsColumn = g.columns - 1;
  const int totalsRow = elements;
  for (int column = 0; column < totalsColumn; ++column) {
    const int code = codes[static_cast<std::size_t>(column)];
    // A variant column still gets its own total in the last row; it is only kept out of the totals
    // column and the grand total.
    const bool counted = !IsVariantCode(code);
    for (int e = 0; e < elements; ++e) {
      const int value = ReportValueAmount(code, g.At(e, column));
      g.At(totalsRow, column) = static_cast<std::uint16_t>(g.At(totalsRow, column) + value);
      if (!counted) continue;
      g.At(e, totalsColumn) = static_cast<std::uint16_t>(g.At(e, totalsColumn) + value);
      g.At(totalsRow, totalsColumn) = static_cast<std::uint16_t>(g.At(totalsRow, totalsColumn) + value);
    }
  }
}

}  // namespace

void BuildPreferencesNotRespectedReport(int kind) {
  ReportGrid& g = CurrentReportGrid();
  g.kind = kind & 3;
  g.columns = static_cast<int>(ReportColumnCodeList(g.kind).size());
  const int elements = model::ElementCountOfKind(g.kind);
  // One row more than there are elements, for the column totals. That row gets no row key, so
  // sorting cannot move it.
  g.values.assign(static_cast<std::size_t>(elements + 1) * static_cast<std::size_t>(g.columns), 0);
  g.rowKeys.resize(static_cast<std::size_t>(elements));
  std::iota(g.rowKeys.begin(), g.rowKeys.end(), 0);
  g.columnKeys.resize(static_cast<std::size_t>(g.columns));
  std::iota(g.columnKeys.begin(), g.columnKeys.end(), 0);
  AddWholeTimetableCases(g.kind);
  for (int e = g.kind >= model::kRooms ? 1 : 0; e < elements; ++e) {
    AddMarkedClasses(g, e);
    if (g.kind == kGroups) AddGroupColumns(e);
    if (g.kind == model::kRooms) {
      AddToReportCell(model::kRooms, e, 61, RoomSeparationCells(e));
      AddToReportCell(model::kRooms, e, 66, model::SumRoomExcess(e));
    }
    if (g.kind == model::kTeachers) AddTeacherColumns(e);
  }
  AddTotals(g, elements);
}

void FreeUnmetPreferenceGrid() { FreeReportGridTables(); }

}  // namespace reports
