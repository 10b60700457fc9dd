#include "reports/unmet_preference_grid.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <span>

#include "generator/generator.h"
#include "model/model.h"
#include "reports/report_columns.h"
#include "reports/report_grid.h"

namespace reports {
namespace {

constexpr int kSubjects = 0;
constexpr int kRooms = 2;
constexpr int kTeachers = 3;
constexpr int kCountBits = 0x7F;  // classes of a subject at a cell
constexpr int kTypeOfDays = 128;  // DaysWithClassesExcess: the day pattern broken
constexpr int kFirstVariantCode = 240;

// The columns of the mark ?, ! or N: all classes, those not fixed, those on
// a central run of marks, those both.
constexpr std::array<std::array<int, 4>, 4> kTeacherMarkCodes = {{{0, 0, 0, 0}, {1, 15, 19, 27}, {2, 4, 20, 28}, {3, 5, 21, 29}}};
constexpr std::array<int, 9> kBandCodes = {130, 131, 132, 133, 134, 135, 136, 137, 138};

// Variant columns count a case again in another form: not in the totals column.
bool IsVariantCode(int code) {
  return code == 15 || code == 4 || code == 5 || (code >= 19 && code <= 21) || (code >= 27 && code <= 29) ||
         code >= kFirstVariantCode;
}

void Add(ReportGrid& g, int element, int code, int amount) {
  if (amount < 1) return;
  std::uint16_t& cell = g.At(element, IndexInKindByteList(g.kind, code));
  cell = static_cast<std::uint16_t>(std::min<int>((cell & kValueCount) + amount, kValueCount) |
                                    (cell & kValueMark));
}

// Classes on the element's marked cells: for subjects the classes of the
// subject placed there, for the other kinds one per cell with a class.
void AddMarkedClasses(ReportGrid& g, int element) {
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
    const int classes = counts ? counts[cell] & kCountBits : (row[cell] > 0 ? 1 : 0);
    if (classes == 0) continue;
    if (g.kind != kTeachers) {
      Add(g, element, mark, classes);
      continue;
    }
    const bool unfixed = model::GetUnitCodeLetter(row[cell]) == ' ';
    const bool central = model::IsCellRunAllowed(element, day, period) != 0;
    const std::array<int, 4>& codes = kTeacherMarkCodes[static_cast<std::size_t>(mark)];
    Add(g, element, codes[0], 1);
    if (unfixed) Add(g, element, codes[1], 1);
    if (central) Add(g, element, codes[2], 1);
    if (unfixed && central) Add(g, element, codes[3], 1);
  }
}

void AddTeacherConditions(ReportGrid& g, int teacher) {
  int smallest = 0;
  Add(g, teacher, 79, generator::EvalDistClassesTeacher(teacher, smallest));
  const int days = generator::DaysWithClassesExcess(teacher);
  if (days == kTypeOfDays) Add(g, teacher, 83, 1);
  else Add(g, teacher, 82, days & 0x7F);
  Add(g, teacher, 102, generator::ComputeGapBalance(teacher));
  const generator::FreeBandAmounts bands = generator::TeacherFreeBandAmounts(teacher);
  for (std::size_t i = 0; i < bands.size(); ++i) Add(g, teacher, kBandCodes[i], bands[i]);
}

void AddTotals(ReportGrid& g, int elements) {
  const std::span<const std::uint8_t> codes = ReportColumnCodeList(g.kind);
  const int totalsColumn = g.columns - 1;
  const int totalsRow = elements;
  for (int column = 0; column < totalsColumn; ++column) {
    const bool counted = !IsVariantCode(codes[static_cast<std::size_t>(column)]);
    for (int e = 0; e < elements; ++e) {
      const int value = g.At(e, column) & kValueCount;
      g.At(totalsRow, column) = static_cast<std::uint16_t>(g.At(totalsRow, column) + value);
      if (!counted) continue;
      g.At(e, totalsColumn) = static_cast<std::uint16_t>(g.At(e, totalsColumn) + value);
      g.At(totalsRow, totalsColumn) = static_cast<std::uint16_t>(g.At(totalsRow, totalsColumn) + value);
    }
  }
}

}  // namespace

void FillUnmetPreferenceGrid(int kind) {
  ReportGrid& g = CurrentReportGrid();
  g.kind = kind & 3;
  g.columns = static_cast<int>(ReportColumnCodeList(g.kind).size());
  const int elements = model::ElementCountOfKind(g.kind);
  g.values.assign(static_cast<std::size_t>(elements + 1) * static_cast<std::size_t>(g.columns), 0);
  g.rowKeys.resize(static_cast<std::size_t>(elements));
  std::iota(g.rowKeys.begin(), g.rowKeys.end(), 0);
  g.columnKeys.resize(static_cast<std::size_t>(g.columns));
  std::iota(g.columnKeys.begin(), g.columnKeys.end(), 0);
  for (int e = g.kind >= kRooms ? 1 : 0; e < elements; ++e) {
    AddMarkedClasses(g, e);
    if (g.kind == kRooms) Add(g, e, 66, model::SumRoomExcess(e));
    if (g.kind == kTeachers) AddTeacherConditions(g, e);
  }
  AddTotals(g, elements);
}

void FreeUnmetPreferenceGrid() { FreeReportGridTables(); }

}  // namespace reports
