#include "generator/free_cell_bound.h"

#include <array>
#include <cstdint>
#include <vector>

#include "generator/day_codes.h"
#include "generator/engine_tables.h"
#include "generator/possible_cells.h"
#include "generator/record_layout.h"
#include "generator/run_state.h"
#include "model/lists/unit_queries_walk.h"
#include "model/lists/unit_relations.h"
#include "model/model.h"
#include "model/records/condition_words.h"

namespace generator {
namespace {

// The rows the first unit of the chain is tested against at every cell: a
// class there is to displace, or a mark refuses the cell.
struct OwnRows {
  std::vector<const std::int16_t*> classes;  // its teachers, ordinary groups, related ordinary groups
  std::vector<const std::int16_t*> marked;   // its groups
  std::vector<const std::int16_t*> rooms;    // plain rooms: any value settles the cell
  void Clear() {
    classes.clear();
    marked.clear();
    rooms.clear();
  }
};

// A room of no ring and no extra rows: the evaluation tests its own row.
bool IsPlainRoom(int room) { return RingNext(room) == room && RoomFirstExtraRow(room) == 0; }

void AddGroup(OwnRows& rows, int group, int groups) {
  const std::int16_t* row = model::GetElementTimetableRow(model::kGroups, group);
  rows.marked.push_back(row);
  if (GroupFirstExtraRow(group) == 0) rows.classes.push_back(row);
  for (int i = 0; i < 4; ++i) {
    const int related = model::GroupRecord(group)[kRelatedGroupsByte + i] - 1;
    if (related >= 0 && related < groups && GroupFirstExtraRow(related) == 0) rows.classes.push_back(model::GetElementTimetableRow(model::kGroups, related));
  }
}

void ReadOwnRows(int unit, OwnRows& rows) {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  const int groups = model::ElementCountOfKind(model::kGroups);
  const int rooms = model::ElementCountOfKind(model::kRooms);
  rows.Clear();
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& x) {
    if (x.room > 0 && x.room < rooms && IsPlainRoom(x.room)) rows.rooms.push_back(model::GetElementTimetableRow(model::kRooms, x.room));
    if (x.teacher > 0 && x.teacher < teachers) rows.classes.push_back(model::GetElementTimetableRow(model::kTeachers, x.teacher));
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
      if (g >= 0 && g < groups) AddGroup(rows, g, groups);
    });
  });
}

bool TakenByOwnRows(const OwnRows& rows, int cell) {
  for (const std::int16_t* row : rows.classes) {
    if (row[cell] > 0) return true;
  }
  for (const std::int16_t* row : rows.marked) {
    if (row[cell] < 0) return true;
  }
  for (const std::int16_t* row : rows.rooms) {
    if (row[cell] != 0) return true;
  }
  return false;
}

// An evaluation with a removal of teacher marks allowed may count the
// teacher's removed marks once and keep the counts for the evaluations after
// it: then none may be left out.
bool LeavesCountsBehind() {
  constexpr int kNumber = 0x0F;
  return Run().relaxedKind != 0 || (model::Condition(model::kWordQuestionMarksRemovable) & kNumber) != 0 ||
         (model::Condition(model::kWordBangMarksRemovable) & kNumber) != 0;
}

}  // namespace

int SettleCells(int unit, int currentCell, int options, std::vector<std::uint8_t>& settled) {
  const int cells = model::Working().cellsPerWeek;
  const int periods = model::PeriodsPerDay();
  if (cells <= 0 || periods <= 0 || !model::IsValidUnit(unit) || Run().selectedClassCells > 0 || LeavesCountsBehind()) {
    return kBoundDoesNotApply;
  }
  static std::vector<std::uint8_t> codes;
  codes.assign(static_cast<std::size_t>(cells), 0);
  settled.assign(static_cast<std::size_t>(cells), 0);
  std::array<std::uint8_t, 8> dayCodes{};
  const int evaluated = Run().searchClean ? options : options & ~kOptionChangeStep;
  DayDistributionCodes(unit, dayCodes, codes.data(), model::CountChainUnits(unit) - 1, evaluated);
  static OwnRows rows;
  ReadOwnRows(unit, rows);
  int open = 0;
  for (int cell = 0; cell < cells; ++cell) {
    const int day = cell / periods;
    const bool closed = cell == currentCell || codes[cell] != 0 || dayCodes[day] != 0 || model::IsNoClassCell(day, cell % periods);
    if (closed || TakenByOwnRows(rows, cell)) {
      settled[static_cast<std::size_t>(cell)] = 1;
    } else {
      ++open;
    }
  }
  return open;
}

bool NoCellCanBeFree(int unit, int currentCell, int options) {
  static std::vector<std::uint8_t> settled;
  return SettleCells(unit, currentCell, options, settled) == 0;
}

}  // namespace generator
