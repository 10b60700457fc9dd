/*
 * Inserts, deletes, moves and sorts the periods of a day while keeping the data stored by period
 * in step. The bit-packed grids and the rows of the parameter block are shifted first, using the
 * old period count n; then period numbers held as references are passed through a renumbering
 * function that matches the shift. The public functions check the range of their arguments and do
 * nothing when it is wrong, and the helpers rely on those checks. Sorting only decides which moves
 * are needed and leaves each move to a callback.
 */
#include "model/records/period_columns.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "model/lists/entry_lists.h"
#include "model/lists/unit_entry.h"
#include "model/records/cell_grids.h"
#include "model/records/cell_tables.h"
#include "model/records/day_tables.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/records/grid_layout.h"
#include "model/records/model_counts.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/parameter_block.h"
#include "model/records/parameter_offsets.h"
#include "model/records/table_registry.h"
#include "model/relations/multiple_rooms_periods.h"
#include "services/byte_fields.h"

namespace model {
namespace {

using Column = std::array<int, kMaxPeriods>;
// The new number of a period reference, -1 when the period is gone.
using Renumber = std::function<int(int period)>;

// Value given to all eight settings of an inserted period, the same that ResetPeriod uses.
constexpr int kStaggeringNew = 7;
constexpr int kBandOffset = 8730;
constexpr int kDayEndOffset = kDayCellTablesOffset + kSecondCellTableOffset;
constexpr char kNewPeriodCharacter = 'R';
constexpr char kNotCountedCharacter = '-';
constexpr int kNoteKindLimit = 4;
constexpr int kNoteCellByte = 4;
constexpr int kNotePeriodByte = 5;
constexpr int kSubstitutionFixedWords = 3;
// Words 4 to 7 are the morning and afternoon limits at bytes 8 to 14 of the parameter block.
constexpr int kFirstLimitWord = 4;
constexpr int kLastLimitWord = 7;

std::uint8_t* P() { return Parameters(); }

// ---- Grids: one column of 2-bit marks or 4-bit counts per day.

struct GridShape {
  int dayBytes;
  int bits;
};
constexpr GridShape kMarkGrid = {kGridDayBytes, 2};
constexpr GridShape kCountGrid = {kCountDayBytes, 4};

int Cell(const std::uint8_t* grid, GridShape s, int day, int p) {
  const int perByte = 8 / s.bits;
  // Lower periods sit in the lower bits. With 2-bit marks, period 5 is in byte 1 at bit 2; with
  // 4-bit counts it is in byte 2 at bit 4.
  return (grid[s.dayBytes * day + p / perByte] >> (s.bits * (p % perByte))) & ((1 << s.bits) - 1);
}

void SetCell(std::uint8_t* grid, GridShape s, int day, int p, int value) {
  const int perByte = 8 / s.bits;
  services::WriteBits(grid + s.dayBytes * day + p / perByte, s.bits * (p % perByte), s.bits, value);
}

// Every grid with its shape and kind (-1 for the count grids).
void ForEachGrid(const std::function<void(std::uint8_t* grid, GridShape shape, int kind)>& visit) {
  for (int kind = kSubjects; kind <= kTeachers; ++kind) {
    // Rooms and teachers are visited from element 1, the other kinds from element 0.
    const int first = kind == kRooms || kind == kTeachers ? 1 : 0;
    for (int e = first; e < ElementCountOfKind(kind); ++e) visit(AvailabilityGrid(ElementRecordAt(kind, e)), kMarkGrid, kind);
  }
  const int groups = ElementCount(kCountGroups);
  // The extra groups are stored behind the regular ones in the same record list, and their records
  // hold counts instead of marks.
  for (int extra = 0; extra < ElementCount(kCountExtraGroups); ++extra) visit(GroupRecord(groups + extra), kCountGrid, -1);
}

// Applies a change of the column order to every day of every grid.
void ChangeGridColumns(const std::function<void(Column& cells, int day, int kind)>& change) {
  ForEachGrid([&](std::uint8_t* grid, GridShape shape, int kind) {
    for (int day = 0; day < kMaxDays; ++day) {
      // Each day is unpacked into 48 plain numbers, changed and packed again, so the callers can
      // use ordinary array algorithms. All 48 columns are written back, including those beyond the
      // period count.
      Column cells{};
      for (int p = 0; p < kMaxPeriods; ++p) cells[static_cast<std::size_t>(p)] = Cell(grid, shape, day, p);
      change(cells, day, kind);
      for (int p = 0; p < kMaxPeriods; ++p) SetCell(grid, shape, day, p, cells[static_cast<std::size_t>(p)]);
    }
  });
}

// ---- Per-period rows: `size` bytes a period from `offset`.

struct Rows {
  int offset;
  int size;
};
// The rows every operation moves; the band and hour-set bytes follow
// insertions and deletions only.
std::vector<Rows> MovedRows() {
  std::vector<Rows> rows = {{kPeriodSettingsOffset, kPeriodSettingsRow}, {kPeriodStartOffset, 2}, {kPeriodEndOffset, 2},
                            {kPeriodLabelOffset, 1}, {kPeriodLabel2Offset, 1}, {kPeriodOptionOffset, 1},
                            {kPeriodCodesOffset, kCodeBytes}};
  // Both cell tables of a day hold one word per period, so each of them is a row set of its own.
  for (int day = 0; day < kMaxDays; ++day) {
    rows.push_back({kDayCellTablesOffset + kDayCellTablesStride * day, 2});
    rows.push_back({kDayEndOffset + kDayCellTablesStride * day, 2});
  }
  return rows;
}
// These bytes belong to the position in the day rather than to the period, so MovePeriod leaves
// them where they are.
constexpr Rows kStayingRows[] = {{kBandOffset, 1}, {kPeriodValuesOffset, 1}};
constexpr Rows kIncompatibilityRows = {kNonSimultaneousOffset, 2 * kNonSimultaneousRow};

// Shifts rows p to n - 1 down by one. Row n must exist, so n has to be below 48. Row p keeps its
// old content until the caller overwrites it.
void OpenRow(Rows r, int p, int n) {
  std::uint8_t* base = P() + r.offset;
  std::memmove(base + r.size * (p + 1), base + r.size * p, static_cast<std::size_t>(r.size * (n - p)));
}

// Moves the rows behind p up by one. Row n - 1 keeps its old bytes, so a caller that needs it
// empty has to clear it.
void CloseRow(Rows r, int p, int n) {
  std::uint8_t* base = P() + r.offset;
  std::memmove(base + r.size * p, base + r.size * (p + 1), static_cast<std::size_t>(r.size * (n - 1 - p)));
}

void MoveRow(Rows r, int from, int to) {
  std::uint8_t* base = P() + r.offset;
  // Rotates only the rows between the two places. Moving 2 to 4 turns A B C D E into A B D E C;
  // moving 4 to 2 gives A B E C D.
  if (from < to) {
    std::rotate(base + r.size * from, base + r.size * (from + 1), base + r.size * (to + 1));
  } else {
    std::rotate(base + r.size * to, base + r.size * from, base + r.size * (from + 1));
  }
}

// ---- Period references.

void RenumberIncompatibilities(const Renumber& renumber) {
  for (int row = 0; row < kMaxPeriods; ++row) {
    for (int slot = 0; slot < kNonSimultaneousRow; ++slot) {
      const int value = NonSimultaneousEntry(row, slot);
      // Empty entries are skipped, since the renumbering functions expect real period numbers. A
      // result of -1 empties the entry.
      if (value >= 0) SetNonSimultaneousEntry(row, slot, renumber(value));
    }
  }
}

void RenumberPlacements(const Renumber& renumber) {
  for (int u = 1; u <= UnitCount(); ++u) {
    Words entry = UnitEntryListAt(u);
    const int header = WordAt(entry, 0);
    if (!IsPlacedHeader(header)) continue;
    const int placement = PlacementOfHeader(header);
    const int period = renumber(PeriodOfPlacement(placement));
    const int now = period < 0 ? kNotPlaced : MakePlacement(DayOfPlacement(placement), period);
    // The placement fills the low 11 bits of the header word; the mask keeps the other bits. Only
    // the period changes, the day stays, and a unit whose period is gone becomes unplaced.
    SetWordAt(entry, 0, (header & ~0x7FF) | now);
  }
}

// Timetable notes of a cell: a length byte, then the record.
template <class Visit>
void ForEachCellNote(Visit visit) {
  std::uint8_t* data = TableData(kTimetableNoteTable);
  const int size = TableCapacity(kTimetableNoteTable);
  // Each record's length byte leads to the next record. A length of kTimetableNoteEnd or less ends
  // the walk, and so does a record that would run past the table.
  for (int pos = 0; pos < size && data[pos] > kTimetableNoteEnd; pos += data[pos]) {
    if (pos + data[pos] > size) return;
    std::uint8_t* note = data + pos;
    // The length must exceed 5 before byte 5, the period, may be read. Records of other kinds or
    // with a cell outside the week are passed over.
    if (data[pos] > kNotePeriodByte && note[1] < kNoteKindLimit && note[kNoteCellByte] < CellsPerWeek()) visit(note);
  }
}

void RenumberNotes(const Renumber& renumber) {
  ForEachCellNote([&](std::uint8_t* note) {
    // The byte cannot hold -1, so a negative result becomes period 0 and the note is kept.
    note[kNotePeriodByte] = static_cast<std::uint8_t>(std::max(0, renumber(note[kNotePeriodByte])));
  });
}

bool SubstitutionsUse(int p) {
  const auto& header = Model().substitutionHeader;
  // The substitution records have their own period count, taken from their header and not from the
  // parameter block, and it determines the record size.
  const int periods = services::ReadI32(header.data() + kSubstitutionPeriodsOffset);
  const int records = services::ReadI32(header.data() + kSubstitutionRecordCountOffset);
  if (p < 0 || p >= periods || periods > kMaxPeriods || records <= 0) return false;
  const std::int64_t size = SubstitutionRecordSize(periods);
  const std::uint8_t* data = TableData(kSubstitutionRecordTable);
  // Stops at the table's capacity even if the header announces more records. The 64-bit arithmetic
  // keeps a large count from overflowing the product.
  for (std::int64_t r = 0; r < records && (r + 1) * size <= TableCapacity(kSubstitutionRecordTable); ++r) {
    // Three fixed words come first, then one word per period; a nonzero word means the period is
    // in use.
    if (services::ReadU16(data + r * size + 2 * (kSubstitutionFixedWords + p)) != 0) return true;
  }
  return false;
}

// Collects the uses as flags in one number, so a period can be reported as used in several ways at
// once. Nothing is changed.
int CheckPeriod(int p) {
  int uses = SubstitutionsUse(p) ? kPeriodUsedBySubstitutions : 0;
  for (int u = 1; u <= UnitCount(); ++u) {
    const int header = WordAt(UnitEntryListAt(u), 0);
    if (IsPlacedHeader(header) && PeriodOfPlacement(PlacementOfHeader(header)) == p) uses |= kPeriodUsedByUnits;
  }
  ForEachCellNote([&](std::uint8_t* note) {
    if (note[kNotePeriodByte] == p) uses |= kPeriodUsedByNotes;
  });
  return uses;
}

// ---- Insertion and deletion.

// The new cell of an inserted period in a grid of the kind.
int NewCellMark(const Column& cells, int p, int n, int kind, int periodKind) {
  const bool recess = periodKind == kNewPeriodRecess;
  if (kind == kSubjects) return recess ? kMarkNo : kMarkBlank;
  if (kind == kGroups) return recess || periodKind == kNewPeriodNoClass ? kMarkNo : kMarkBlank;
  if (kind != kTeachers) return kMarkBlank;
  if (periodKind == kNewPeriodNoClass) return kMarkNo;
  // A teacher marked on both sides keeps the weaker mark across the new
  // period, unless it goes before the last period of the day.
  if (p > 0 && p + 1 < n) {
    const int before = cells[static_cast<std::size_t>(p - 1)];
    const int after = cells[static_cast<std::size_t>(p + 1)];
    if (before != kMarkBlank && after != kMarkBlank) return std::min(before, after);
  }
  return kMarkBlank;
}

void InsertPeriod(int p, int n, int periodKind) {
  ChangeGridColumns([&](Column& cells, int, int kind) {
    // Copies from the back because source and target overlap. The target ends at n + 1, which fits
    // since n is below 48.
    std::copy_backward(cells.begin() + p, cells.begin() + n, cells.begin() + n + 1);
    cells[static_cast<std::size_t>(p)] = kMarkBlank;
    // Count grids come with kind -1 and keep the blank value set above.
    if (kind >= 0) cells[static_cast<std::size_t>(p)] = NewCellMark(cells, p, n, kind, periodKind);
  });
  for (const Rows& r : MovedRows()) OpenRow(r, p, n);
  // Row p is not rewritten for these bytes, so a period inserted before another one starts with
  // the value of the period it pushed down.
  for (const Rows& r : kStayingRows) OpenRow(r, p, n);
  // The new row.
  std::uint8_t* block = P();
  std::fill_n(block + kPeriodSettingsOffset + kPeriodSettingsRow * p, kPeriodSettingsRow, kStaggeringNew);
  services::WriteU16(block + kPeriodStartOffset + 2 * p, 0);
  services::WriteU16(block + kPeriodEndOffset + 2 * p, 0);
  const auto start = [&](int q) { return services::ReadU16(block + kPeriodStartOffset + 2 * q); };
  const auto end = [&](int q) { return services::ReadU16(block + kPeriodEndOffset + 2 * q); };
  // The new period fills the gap between its neighbours: if the one before ends at 600 and the
  // next starts at 630, it gets 600 to 630. Without a gap both times stay 0. At either end of the
  // day only the side with a neighbour is set, and testing p first keeps the reads off rows that
  // do not exist.
  if (p == 0 || p == n || end(p - 1) < start(p + 1)) {
    if (p < n) services::WriteU16(block + kPeriodEndOffset + 2 * p, start(p + 1));
    if (p > 0) services::WriteU16(block + kPeriodStartOffset + 2 * p, end(p - 1));
  }
  block[kPeriodLabelOffset + p] = kNewPeriodCharacter;
  // A recess gets '-' in the second label, which marks it as treated apart.
  block[kPeriodLabel2Offset + p] = periodKind == kNewPeriodRecess ? kNotCountedCharacter : kNewPeriodCharacter;
  block[kPeriodOptionOffset + p] = 0;
  std::fill_n(block + kPeriodCodesOffset + kCodeBytes * p, kCodeBytes, ' ');
  for (int day = 0; day < kMaxDays; ++day) {
    services::WriteU16(block + kDayCellTablesOffset + kDayCellTablesStride * day + 2 * p, 0);
    services::WriteU16(block + kDayEndOffset + kDayCellTablesStride * day + 2 * p, 0);
  }
  // Incompatibilities: the rows after p move down, every number from p up grows.
  OpenRow(kIncompatibilityRows, p, n);
  // The opened row still holds a copy of the old row p and must be emptied before the numbers are
  // changed.
  for (int slot = 0; slot < kNonSimultaneousRow; ++slot) SetNonSimultaneousEntry(p, slot, -1);
  // With p = 3, number 2 stays and 3 becomes 4.
  const Renumber grow = [p](int v) { return v >= p ? v + 1 : v; };
  RenumberIncompatibilities(grow);
  SetParameterWord(kPeriodsOffset, n + 1);
  // The first afternoon period counts from 1 and p from 0. If it is 5, inserting at p = 4 makes it
  // 6, so the new period joins the morning; inserting at p = 5 leaves it at 5.
  if (p < ParameterWord(kFirstAfternoonOffset)) SetParameterWord(kFirstAfternoonOffset, ParameterWord(kFirstAfternoonOffset) + 1);
  for (int w = kFirstLimitWord; w <= kLastLimitWord; ++w) {
    // The same shift keeps each limit on the period it named before. A limit of 0 never grows.
    if (ParameterWord(2 * w) > p) SetParameterWord(2 * w, ParameterWord(2 * w) + 1);
  }
  RenumberPlacements(grow);
  RenumberNotes(grow);
}

void DeletePeriod(int p, int n) {
  ChangeGridColumns([&](Column& cells, int, int) {
    std::copy(cells.begin() + p + 1, cells.begin() + n, cells.begin() + p);
    // The freed last column is zeroed so that no old mark stays beyond the new period count.
    cells[static_cast<std::size_t>(n - 1)] = 0;
  });
  for (const Rows& r : MovedRows()) CloseRow(r, p, n);
  for (const Rows& r : kStayingRows) CloseRow(r, p, n);
  CloseRow(kIncompatibilityRows, p, n);
  // CloseRow left a copy of the last set at n - 1; it is emptied here.
  for (int slot = 0; slot < kNonSimultaneousRow; ++slot) SetNonSimultaneousEntry(n - 1, slot, -1);
  // References to the deleted period become empty entries and higher numbers drop by one.
  RenumberIncompatibilities([p](int v) { return v == p ? -1 : v > p ? v - 1 : v; });
  SetParameterWord(kPeriodsOffset, n - 1);
  const int afternoon = ParameterWord(kFirstAfternoonOffset);
  // With 5 as the first afternoon period, deleting p = 3 makes it 4. Deleting p = 4, that period
  // itself, leaves 5, which now names the period that moved up. The number is not lowered below 2.
  if (p + 1 < afternoon && afternoon > 2) SetParameterWord(kFirstAfternoonOffset, afternoon - 1);
  for (int w = kFirstLimitWord; w <= kLastLimitWord; ++w) {
    if (ParameterWord(2 * w) > p + 1) SetParameterWord(2 * w, ParameterWord(2 * w) - 1);
  }
  // A unit placed at the deleted period leaves the timetable.
  RenumberPlacements([p](int v) { return v == p ? -1 : v > p ? v - 1 : v; });
  // Unlike a unit, a note at the deleted period is kept: it goes to the period before, or stays at
  // 0 when the first period is deleted.
  RenumberNotes([p](int v) { return v >= p ? v - 1 : v; });
}

// The order of two periods with time ranges: start, end, type byte.
std::array<int, 3> OrderKey(int p) {
  const std::uint8_t* block = Parameters();
  // Arrays compare element by element, so the end matters only for equal starts and the type byte
  // only when both times are equal.
  return {services::ReadU16(block + kPeriodStartOffset + 2 * p), services::ReadU16(block + kPeriodEndOffset + 2 * p),
          block[kPeriodOptionOffset + p]};
}

// Between a period with a time range and the next one with a range, the
// later one out of order; false when there is none.
bool FirstUnorderedPair(int& first, int& second) {
  int previous = -1;
  for (int p = 0; p < Periods(); ++p) {
    if (!PeriodHasTimeRange(p)) continue;
    // Compares with the nearest earlier period that has a range, skipping those without one. Equal
    // keys count as ordered.
    if (previous >= 0 && OrderKey(p) < OrderKey(previous)) {
      first = previous;
      second = p;
      return true;
    }
    previous = p;
  }
  return false;
}

}  // namespace

// A check returns the use flags without changing anything. The other modes return 0 when refused
// as well as when no substitution uses p, so the result alone does not show whether the change was
// made.
int InsertOrDeletePeriod(int p, int mode, int kind) {
  const int n = Periods();
  if (mode == kCheckPeriod) return p >= 0 && p < n ? CheckPeriod(p) : 0;
  if (mode == kDeletePeriod) {
    // The last remaining period cannot be deleted.
    if (p < 0 || p >= n || n <= 1) return 0;
    MarkDataModified();
    DeletePeriod(p, n);
  } else {
    // p equal to n is accepted and appends a period; a day that already has 48 takes no more.
    if (p < 0 || p > n || n >= kMaxPeriods) return 0;
    MarkDataModified();
    InsertPeriod(p, n, kind);
  }
  // Neither operation changes the substitution records, so this still tests their column p under
  // the old numbering.
  return SubstitutionsUse(p) ? kPeriodUsedBySubstitutions : 0;
}

// The period count and the morning and afternoon limits stay as they are, so a period moved across
// a limit changes sides.
void MovePeriod(int from, int to) {
  const int n = Periods();
  if (from < 0 || to < 0 || from >= n || to >= n || from == to) return;
  MarkDataModified();
  ChangeGridColumns([&](Column& cells, int, int) {
    if (from < to) {
      std::rotate(cells.begin() + from, cells.begin() + from + 1, cells.begin() + to + 1);
    } else {
      std::rotate(cells.begin() + to, cells.begin() + from, cells.begin() + from + 1);
    }
  });
  for (const Rows& r : MovedRows()) MoveRow(r, from, to);
  MoveRow(kIncompatibilityRows, from, to);
  // Follows the rotation of the rows. Moving 1 to 3 maps 1 to 3, 2 to 1 and 3 to 2, and leaves the
  // others alone.
  const Renumber renumber = [from, to](int v) {
    if (v == from) return to;
    if (to > from && v > from && v <= to) return v - 1;
    if (to < from && v >= to && v < from) return v + 1;
    return v;
  };
  RenumberIncompatibilities(renumber);
  RenumberPlacements(renumber);
  // The period's cells in the per-cell tables: out at `from`, in again at `to`.
  const int days = DayCount();
  std::array<std::array<std::uint8_t, kMaxDays>, 4> kept{};
  std::array<std::uint8_t*, 4> tables = {Model().header.data() + kCellChoiceMarksOffset};
  // The array has room for the header table and exactly three tables of the parameter block, so a
  // change in the number of offsets needs new sizes for kept and tables.
  for (std::size_t t = 0; t < kParameterCellTableOffsets.size(); ++t) tables[t + 1] = P() + kParameterCellTableOffsets[t];
  for (std::size_t t = 0; t < tables.size(); ++t) {
    // These tables are indexed by day * n + period. The period's cells are saved first, because
    // taking out its column discards them.
    for (int day = 0; day < days; ++day) kept[t][static_cast<std::size_t>(day)] = tables[t][day * n + from];
  }
  // For each resize the period word already holds the new count, while the old count is passed as
  // an argument. The order is therefore count first, then tables, both for the removal and for the
  // insertion.
  SetParameterWord(kPeriodsOffset, n - 1);
  ResizeCellTables(from, n);
  SetParameterWord(kPeriodsOffset, n);
  ResizeCellTables(to, n - 1);
  for (std::size_t t = 0; t < tables.size(); ++t) {
    for (int day = 0; day < days; ++day) tables[t][day * n + to] = kept[t][static_cast<std::size_t>(day)];
  }
}

PeriodOrderFault FindPeriodOrderFault() {
  PeriodOrderFault fault;
  for (int p = 0; p < Periods(); ++p) {
    // A start time without a valid range is a fault and is reported before any fault of order. A
    // period whose start is 0 and which has no range is simply untimed.
    if (!PeriodHasTimeRange(p) && OrderKey(p)[0] != 0) {
      fault.endNotAfterStart = true;
      fault.first = p;
      return fault;
    }
  }
  fault.unordered = FirstUnorderedPair(fault.first, fault.second);
  return fault;
}

bool PeriodsUnsorted() {
  int first = -1;
  int second = -1;
  return FirstUnorderedPair(first, second);
}

// A selection sort over the periods with a time range. The callback has to carry out the move at
// once and keep the period count, because the keys are read again from the parameter block in the
// next round.
void SortPeriods(void (*move)(int from, int to)) {
  const int n = Periods();
  for (int i = 0; i < n; ++i) {
    if (!PeriodHasTimeRange(i)) continue;
    int smallest = i;
    for (int j = i + 1; j < n; ++j) {
      // The strict comparison leaves periods with equal keys in their present order.
      if (PeriodHasTimeRange(j) && OrderKey(j) < OrderKey(smallest)) smallest = j;
    }
    // With starts 600, 480, 540 the moves are 1 to 0 and then 2 to 1, giving 480, 540, 600.
    // Periods in between shift down by one, untimed ones included.
    if (smallest != i) move(smallest, i);
  }
}

}  // namespace model
