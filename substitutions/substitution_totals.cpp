// The count of the substitution totals over the listed records, the sort of
// either axis by total or by element order, and the colour of a cell.
#include "substitutions/substitution_totals.h"

#include <new>

#include "model/model.h"
#include "reports/reports.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "substitutions/excursion_cover.h"
#include "substitutions/substitution_cells.h"
#include "substitutions/substitution_list.h"

namespace substitutions {
namespace {

// Builds a square table of teachers against teachers from the listed absence records and gives it
// a sortable order on each axis. CountSubstitutionTotals must run first: it sizes the matrix and
// the report grid's tables, sets both orders to the identity and counts record by record.
// SortTotalsAxis then rearranges only the grid's row or column keys, while the matrix and the
// totals stay indexed by teacher number. TotalsCellColour goes through those keys to find the
// count behind a visible cell.
constexpr int kTotalsFirstValueSlot = 6;
constexpr int kTotalsValueSlots = 58;

// Whether the absent teacher's class at the record's period needs someone:
// a class of his that is not complementary, not freed by an excursion, and
// whose first group is not a multiple group.
bool ClassNeedsSubstitute(model::ConstWords r, int absent, int period) {
  const int unit = UnitAtCell(model::kTeachers, absent, model::RecordWeekday(r), period);
  if (unit == 0) return false;
  const std::uint32_t date = model::RecordDate(r);
  return FindUnitEntry(unit, [&](model::ConstWords e, model::ConstWords) {
           if (model::EntryTeacher(e) != absent || IsComplementarySubject(model::EntrySubject(e))) return false;
           if (ExcursionOrder(e, date, period) >= 0) return false;
           const model::ConstWords groups = GroupListOf(e);
           // Only the first group is tested; a class with an empty group list still counts as
           // needing someone.
           const int first = model::BoundedWord(groups, model::ListTableEnd(groups));
           return first == model::kEndWord || model::IsMultipleGroup(first) == 0;
         }) != nullptr;
}

void CountTotalsRecord(model::ConstWords r, SubstitutionTotalsTable& t, reports::ReportGrid& g) {
  const int absent = model::RecordElement(r);
  // Teacher 0 stands for no substitute in the rows, so a record without a real absent teacher is
  // left out, as is a number that would fall outside the matrix.
  if (!model::IsAbsenceRecord(r) || absent == 0 || absent >= t.n || !WeekdayInTimetable(model::RecordWeekday(r))) return;
  for (int p = 0; p < model::SubstitutionPeriods(); ++p) {
    const int s = model::SubstituteOf(model::PeriodWord(r, p));
    // A period naming the absent teacher himself is not counted. A period with substitute 0 goes
    // to row 0 only if his class there needs someone, so free periods do not add to the uncovered
    // ones.
    if (s == absent || s >= t.n || (s == 0 && !ClassNeedsSubstitute(r, absent, p))) continue;
    // With 50 teachers, substitute 3 for absent teacher 7 is cell 3 * 50 + 7 = 157, and the same
    // period adds one to row total 3 and column total 7.
    ++t.matrix[static_cast<std::size_t>(s) * static_cast<std::size_t>(t.n) + static_cast<std::size_t>(absent)];
    ++g.columnTotals[static_cast<std::size_t>(absent)];
    ++g.rowTotals[static_cast<std::size_t>(s)];
  }
}

// Whether the teacher at j goes before the candidate on the axis.
bool TotalsGoesBefore(int candidate, int later, const std::vector<std::uint16_t>& totals, int order, int axis) {
  const bool descending = (order & (2 * axis)) != 0;
  const int a = totals[static_cast<std::size_t>(candidate)];
  const int b = totals[static_cast<std::size_t>(later)];
  // Equal totals fall through to the element order, which then follows the same direction. For the
  // rows, 0x10 means by total and 0x20 descending.
  if ((order & axis) != 0 && a != b) return descending ? b > a : b < a;
  const int pa = model::OrderPositionOf(model::kTeachers, candidate);
  const int pb = model::OrderPositionOf(model::kTeachers, later);
  return descending ? pb > pa : pb < pa;
}

}  // namespace

SubstitutionTotalsTable& SubstitutionTotals() {
  static SubstitutionTotalsTable table;
  return table;
}

bool CountSubstitutionTotals() {
  SubstitutionTotalsTable& t = SubstitutionTotals();
  reports::ReportGrid& g = reports::CurrentReportGrid();
  const int n = model::ElementCountOfKind(model::kTeachers);
  try {
    t.n = n;
    t.matrix.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0);
    g.kind = model::kTeachers;
    g.rowKeys.resize(static_cast<std::size_t>(n));
    g.columnKeys.resize(static_cast<std::size_t>(n));
    g.rowTotals.assign(static_cast<std::size_t>(n), 0);
    g.columnTotals.assign(static_cast<std::size_t>(n), 0);
  } catch (const std::bad_alloc&) {
    // Some tables may already have been enlarged when memory runs out, so all are released to keep
    // their sizes from disagreeing with n.
    FreeSubstitutionTotals();
    services::ShowErrorById(services::kStrNoMemory);
    return false;
  }
  for (int i = 0; i < n; ++i) g.rowKeys[static_cast<std::size_t>(i)] = g.columnKeys[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
  for (int i = 0; i < SubstitutionListLength(); ++i) {
    const model::ConstWords r = model::GetSubstitutionRecord(SubstitutionAt(i));
    if (r != nullptr) CountTotalsRecord(r, t, g);
  }
  return true;
}

void FreeSubstitutionTotals() {
  SubstitutionTotals() = SubstitutionTotalsTable{};
  reports::FreeReportGridTables();
}

// A selection sort from position 1, which keeps teacher 0 in front. With row order 0x30, element
// order equal to the numbers and totals 9, 2, 5, 5 for teachers 0 to 3, the keys become 0, 3, 2,
// 1.
void SortTotalsAxis(int axis) {
  reports::ReportGrid& g = reports::CurrentReportGrid();
  const bool rows = axis == kTotalsRowAxis;
  std::vector<std::int16_t>& keys = rows ? g.rowKeys : g.columnKeys;
  const std::vector<std::uint16_t>& totals = rows ? g.rowTotals : g.columnTotals;
  const int order = services::pref::Byte(kPrefTotalsOrder);
  for (std::size_t i = 1; i < keys.size(); ++i) {
    std::size_t best = i;
    for (std::size_t j = i + 1; j < keys.size(); ++j) {
      if (TotalsGoesBefore(keys[best], keys[j], totals, order, axis)) best = j;
    }
    std::swap(keys[i], keys[best]);
  }
}

// The column and row count from the first visible cell, so the scroll offsets are added before the
// bounds test.
int TotalsCellColour(int column, int row) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const int i = g.firstRow + row;
  const int j = g.firstColumn + column;
  if (row < 0 || column < 0 || i >= g.RowCount() || j >= g.ColumnCount()) return -1;
  if (services::pref::Byte(kPrefTotalsColours) >= kTotalsNoColourTable) return -1;
  const int value = SubstitutionTotals().At(g.rowKeys[static_cast<std::size_t>(i)], g.columnKeys[static_cast<std::size_t>(j)]);
  // The slots run from 6 to 63 and then repeat: a count of 0 gives 6, 57 gives 63 and 58 gives 6
  // again.
  return value % kTotalsValueSlots + kTotalsFirstValueSlot;
}

}  // namespace substitutions
