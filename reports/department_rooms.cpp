/*
 * Counts classes by teacher and room and groups the teacher rows into departments. The row keys
 * tie the steps together: a key below the number of teachers is a teacher, a higher one is a
 * department row that closes the teachers above it, and the same key indexes the matrix and the
 * row totals. BuildDepartmentRows sets the keys and FillTeacherRoomCounts fills the teacher rows.
 * ComputeRoomTotalsAndDepartmentCells needs both, and must run again after either changes or a row
 * is moved.
 */
#include "reports/department_rooms.h"

#include <algorithm>
#include <cassert>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "reports/cross_totals.h"
#include "reports/report_grid.h"
#include "services/work_window.h"

namespace reports {
namespace {

std::size_t DeptIndex(int value) { return static_cast<std::size_t>(value); }

int DepartmentTeacherCount() { return model::ElementCountOfKind(model::kTeachers); }
int DepartmentRoomCount() { return model::ElementCountOfKind(model::kRooms); }

// The row index is a row key, not a position on screen, so moving a row leaves its counts valid.
// With 40 teachers and a stride of 10, department 2 has key 42 and its room 3 is at 423. The
// indexes are not checked here, so callers keep them in range.
std::uint16_t& MatrixAt(int rowIndex, int room) {
  CrossTotalsTables& t = CrossTables();
  return t.table[DeptIndex(rowIndex) * DeptIndex(t.stride) + DeptIndex(room)];
}

// Each included block or unit with its first entry.
template <typename Visit>
void ForEachIncludedRecord(Visit visit) {
  const DepartmentRoomsState& s = DepartmentRooms();
  for (std::size_t n = 1; n < s.included.size(); ++n) {
    if (s.included[n] != 0) visit(static_cast<int>(n), model::EntriesOfUnitOrBlock(static_cast<int>(n), s.listKind));
  }
}

// The department (from 0) of every teacher by the row keys: the department
// row that follows its row; -1 for a teacher not listed or after the last
// department row.
std::vector<int> DepartmentOfTeachers() {
  // Teachers wait in pending until the department row that closes them turns up. With 40 teachers,
  // the keys 3, 7, 40, 5, 41 put teachers 3 and 7 in department 0 and teacher 5 in department 1.
  const ReportGrid& g = CurrentReportGrid();
  std::vector<int> department(DeptIndex(DepartmentTeacherCount()), -1);
  std::vector<int> pending;
  for (const std::int16_t key : g.rowKeys) {
    if (!IsDepartmentRowKey(key)) {
      pending.push_back(key);
      continue;
    }
    for (const int teacher : pending) department[DeptIndex(teacher)] = key - DepartmentTeacherCount();
    pending.clear();
  }
  return department;
}

// The cells of the week where no subject, room, teacher or group of the
// record carries a mark.
std::vector<bool> BlankCellsOfRecord(model::ConstWords entries) {
  // Every cell starts as blank and a mark can only clear it, so what remains is the intersection
  // over all elements of all entries. An element out of range is skipped and restricts nothing.
  const int cells = model::CellsPerWeek();
  std::vector<bool> blank(DeptIndex(cells), true);
  auto merge = [&](int kind, int element) {
    if (element < 0 || element >= model::ElementCountOfKind(kind)) return;
    const std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(kind, element));
    for (int c = 0; c < cells; ++c) {
      if (model::GetGridMark(grid, model::DayOfCell(c), model::PeriodOfCell(c)) != model::kMarkBlank) blank[DeptIndex(c)] = false;
    }
  };
  model::ForEachEntry(entries, [&](model::ConstWords e, const model::UnpackedUnitEntry& u) {
    merge(model::kSubjects, u.subject);
    merge(model::kRooms, u.room);
    merge(model::kTeachers, u.teacher);
    model::ForEachGroupOfEntry(e, [&](model::ConstWords, int group) { merge(model::kGroups, group); });
    return true;
  });
  return blank;
}

// The departments for which the record needs a room: those of the teachers
// of its entries in a room that counts as no room, with a real group.
std::vector<int> DepartmentsNeedingRoom(model::ConstWords entries, const std::vector<int>& departmentOf) {
  // A department is added once, however many entries call for it. Teachers without a department
  // are passed over.
  std::vector<int> departments;
  model::ForEachEntry(entries, [&](model::ConstWords e, const model::UnpackedUnitEntry& u) {
    if (u.teacher < 0 || u.teacher >= DepartmentTeacherCount() || model::IsInSelectedCodeList(u.room) == 0) return true;
    const int d = departmentOf[DeptIndex(u.teacher)];
    if (d >= 0 && model::FindFirstOrdinaryGroup(e) != model::kEndWord &&
        std::find(departments.begin(), departments.end(), d) == departments.end()) {
      departments.push_back(d);
    }
    return true;
  });
  return departments;
}

// For each department, counts the cells that at least one of its records needing a room could use.
// It is a union: if one record can use cells 1 and 2 and another 2 and 5, the department has 3.
// usableCells must already have a slot for every department, as its size sets that of the working
// table.
void CountUsableCells() {
  DepartmentRoomsState& s = DepartmentRooms();
  const std::vector<int> departmentOf = DepartmentOfTeachers();
  const int cells = model::CellsPerWeek();
  std::vector<std::vector<bool>> usable(s.usableCells.size());
  ForEachIncludedRecord([&](int, model::ConstWords entries) {
    const std::vector<int> departments = DepartmentsNeedingRoom(entries, departmentOf);
    // Leaves before the costly merge of the availability grids when no department needs a room for
    // this record.
    if (departments.empty()) return;
    const std::vector<bool> blank = BlankCellsOfRecord(entries);
    for (const int d : departments) {
      std::vector<bool>& cellsOf = usable[DeptIndex(d)];
      if (cellsOf.empty()) cellsOf.assign(DeptIndex(cells), false);
      for (int c = 0; c < cells; ++c) cellsOf[DeptIndex(c)] = cellsOf[DeptIndex(c)] || blank[DeptIndex(c)];
    }
  });
  for (std::size_t d = 0; d < usable.size(); ++d) {
    s.usableCells[d] = static_cast<std::int16_t>(std::count(usable[d].begin(), usable[d].end(), true));
  }
}

// Rounds up, for a not negative and b above 0: 7 by 3 gives 3, and 0 gives 0.
int CeilDivide(int a, int b) { return (a + b - 1) / b; }

}  // namespace

// One state shared by the whole window, created on first use.
DepartmentRoomsState& DepartmentRooms() {
  static DepartmentRoomsState state;
  return state;
}

bool IsDepartmentRoomsWindowOpen() { return services::WorkWindowKind() == kDepartmentRoomsWindowKind; }

bool IsDepartmentRowKey(int key) { return key >= DepartmentTeacherCount(); }

int DepartmentRowCapacity() { return 2 * DepartmentTeacherCount() + 1; }

bool EntryCountsInRoom(model::ConstWords entry, int room) {
  if (model::EntryRoom(entry) != room) return false;
  return room != 0 || model::FindFirstOrdinaryGroup(entry) != model::kEndWord;
}

// Clears the whole matrix, department rows and hidden rooms included, but fills only the teacher
// rows. The department rows stay at 0 until ComputeRoomTotalsAndDepartmentCells has run.
void FillTeacherRoomCounts() {
  CrossTotalsTables& t = CrossTables();
  std::fill(t.table.begin(), t.table.end(), 0);
  const bool units = DepartmentRooms().listKind == kCrossSourceUnits;
  ForEachIncludedRecord([&](int, model::ConstWords entries) {
    model::ForEachEntry(entries, [&](model::ConstWords e, const model::UnpackedUnitEntry& u) {
      if (u.teacher < 0 || u.teacher >= DepartmentTeacherCount() || u.room >= DepartmentRoomCount() || !EntryCountsInRoom(e, u.room)) return true;
      const int weight = units ? 1 : model::SumSubjectFormat(u.subject);
      MatrixAt(u.teacher, u.room) = static_cast<std::uint16_t>(MatrixAt(u.teacher, u.room) + weight);
      return true;
    });
  });
}

// One pass over the teachers per grouping value keeps display order within each department. A
// value nobody has adds no row, so department keys stay consecutive even where the values have
// gaps: values 2 and 7 become departments 0 and 1. RenumberDepartments can then write 1 and 2 back
// to the teachers.
void BuildDepartmentRows() {
  std::vector<std::int16_t>& keys = CurrentReportGrid().rowKeys;
  const int teachers = DepartmentTeacherCount();
  keys.clear();
  int departments = 0;
  for (int value = 1; value <= 255; ++value) {
    bool any = false;
    for (int position = 0; position < teachers; ++position) {
      const int teacher = model::ElementAtOrderPosition(model::kTeachers, position);
      if (model::TeacherGroupingValue(model::ElementRecordAt(model::kTeachers, teacher)) != value) continue;
      keys.push_back(static_cast<std::int16_t>(teacher));
      any = true;
    }
    if (any) keys.push_back(static_cast<std::int16_t>(teachers + departments++));
  }
}

// A teacher's row comes before the row that closes it, so department still holds the index of its
// own department when the teacher is reached. Values already right are not written, and the data
// is marked modified only if one differs.
void RenumberDepartments() {
  std::vector<std::int16_t>& keys = CurrentReportGrid().rowKeys;
  const int teachers = DepartmentTeacherCount();
  int department = 0;
  bool changed = false;
  for (std::int16_t& key : keys) {
    if (IsDepartmentRowKey(key)) {
      key = static_cast<std::int16_t>(teachers + department++);
      continue;
    }
    std::uint8_t* record = model::ElementRecordAt(model::kTeachers, key);
    if (model::TeacherGroupingValue(record) == department + 1) continue;
    model::SetTeacherGroupingValue(record, department + 1);
    changed = true;
  }
  if (changed) model::MarkDataModified();
}

// The teacher rows are the source and are left alone, while everything derived from them is
// cleared first, so this can be repeated without a recount.
void ComputeRoomTotalsAndDepartmentCells() {
  const ReportGrid& g = CurrentReportGrid();
  CrossTotalsTables& t = CrossTables();
  const int teachers = DepartmentTeacherCount();
  for (int row = teachers; row < DepartmentRowCapacity(); ++row) {
    for (int room = 0; room < t.stride; ++room) MatrixAt(row, room) = 0;
  }
  std::fill(t.rowTotals.begin(), t.rowTotals.end(), 0);
  std::fill(t.columnTotals.begin(), t.columnTotals.end(), 0);
  t.grandTotal = 0;
  std::vector<int> members;
  for (const std::int16_t key : g.rowKeys) {
    if (!IsDepartmentRowKey(key)) {
      members.push_back(key);
      // Column totals and the grand total add up teacher rows only. Adding the department rows too
      // would count each class twice.
      for (const std::int16_t room : g.columnKeys) {
        const int v = MatrixAt(key, room);
        t.rowTotals[DeptIndex(key)] += v;
        t.columnTotals[DeptIndex(room)] += v;
        t.grandTotal += v;
      }
      continue;
    }
    // The teachers met since the last department row are its members. Only rooms shown as columns
    // are summed, so the cells of hidden rooms stay 0 in a department row.
    for (const int teacher : members) {
      for (const std::int16_t room : g.columnKeys) {
        const int v = MatrixAt(teacher, room);
        MatrixAt(key, room) = static_cast<std::uint16_t>(MatrixAt(key, room) + v);
        t.rowTotals[DeptIndex(key)] += v;
      }
    }
    members.clear();
  }
  DepartmentRoomsState& s = DepartmentRooms();
  std::fill(s.usableCells.begin(), s.usableCells.end(), 0);
  CountUsableCells();
}

// With 12 usable cells and 30 classes, 30 / 12 rounds up to 3 rooms and 30 / 3 is 10 classes per
// room, giving "T:12-3-10". No usable cells gives just "T:0", which also avoids a division by 0,
// and no classes gives "T:12-0".
std::string FormatDepartmentRowLabel(int key) {
  const DepartmentRoomsState& s = DepartmentRooms();
  const std::size_t department = DeptIndex(key - DepartmentTeacherCount());
  const int usable = department < s.usableCells.size() ? s.usableCells[department] : 0;
  std::string label = "T:" + std::to_string(usable);
  if (usable < 1 || key >= DepartmentRowCapacity()) return label;
  int classes = 0;
  for (int room = 0; room < DepartmentRoomCount(); ++room) {
    if (model::IsInSelectedCodeList(room) != 0) classes += MatrixAt(key, room);
  }
  const int rooms = CeilDivide(classes, usable);
  label += "-" + std::to_string(rooms);
  if (rooms >= 1) label += "-" + std::to_string(CeilDivide(classes, rooms));
  return label;
}

// Takes a row position, not a key. From a department row it walks up to the previous department
// row, so only that department's teachers match.
int IsTeacherInRow(int teacher, int row) {
  const std::vector<std::int16_t>& keys = CurrentReportGrid().rowKeys;
  if (row < 0 || row >= static_cast<int>(keys.size())) return 0;
  if (keys[DeptIndex(row)] == teacher) return 1;
  if (!IsDepartmentRowKey(keys[DeptIndex(row)])) return 0;
  for (int i = row - 1; i >= 0 && !IsDepartmentRowKey(keys[DeptIndex(i)]); --i) {
    if (keys[DeptIndex(i)] == teacher) return 1;
  }
  return 0;
}

// The target is the position after the moved key has been taken out, so a key moved from 1 to 4
// ends at 4, before empty departments are dropped. A position out of range changes nothing.
void MoveRowKeys(int from, int to) {
  std::vector<std::int16_t>& keys = CurrentReportGrid().rowKeys;
  const int count = static_cast<int>(keys.size());
  if (from < 0 || from >= count || to < 0 || to >= count) return;
  const std::int16_t moved = keys[DeptIndex(from)];
  keys.erase(keys.begin() + from);
  keys.insert(keys.begin() + to, moved);
  // A department row is empty when it comes first or straight after another one. After an erase, i
  // stays put because the next key has slid into its place. Moving the 5 in the keys 3, D0, 5, D1
  // to the front gives 5, 3, D0, D1, and D1 goes.
  for (std::size_t i = 0; i < keys.size();) {
    const bool empty = IsDepartmentRowKey(keys[i]) && (i == 0 || IsDepartmentRowKey(keys[i - 1]));
    if (empty) {
      keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // The key added here is only a placeholder for some department row. RenumberDepartments gives it
  // its proper number.
  if (!keys.empty() && !IsDepartmentRowKey(keys.back()) && static_cast<int>(keys.size()) < 2 * DepartmentTeacherCount()) {
    keys.push_back(static_cast<std::int16_t>(DepartmentTeacherCount()));
  }
  assert(static_cast<int>(keys.size()) < DepartmentRowCapacity());
  RenumberDepartments();
}

// Assigning a fresh state also puts the list kind, the pending move and the splitter back to their
// defaults, so nothing carries over to the next opening.
void FreeRoomTotalsTables() {
  DepartmentRooms() = DepartmentRoomsState{};
  FreeCrossTotalsTables();
}

}  // namespace reports
