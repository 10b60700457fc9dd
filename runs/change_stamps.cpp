/*
 * Keeps a copy of the tables that an evaluation reads and, on each update, finds what differs from
 * it and stamps those rows, units or loads with the update's number. One flag, `same`, runs
 * through the steps of an update; a step clears it when a change cannot be pinned to one piece,
 * and the update then moves the stamp that stands for everything. A reader must therefore weigh
 * that common stamp together with the single ones. Rows and units get their stamp lists sized
 * before anything is stamped in them.
 */
#include "runs/change_stamps.h"

#include <algorithm>
#include <cstring>

#include "generator/generator.h"
#include "model/model.h"

namespace runs {
namespace {

// Compares `now` with the copy (whole, then in blocks where it differs),
// calls changed(i) for each element that differs and copies it. False when
// the sizes differ: the copy then takes `now` whole.
template <typename T, typename Changed>
bool Compare(const std::vector<T>& now, std::vector<T>& copy, Changed changed) {
  if (copy.size() != now.size()) {
    // No element is reported here, so the caller has to treat false as a change of everything.
    copy = now;
    return false;
  }
  const std::size_t n = now.size();
  // An empty table has no data to compare (memcmp must not be given null).
  if (n == 0 || std::memcmp(now.data(), copy.data(), n * sizeof(T)) == 0) return true;
  // With 150 elements the blocks are 0-63, 64-127 and 128-149; only a block that differs is walked
  // element by element.
  constexpr std::size_t kBlock = 64;
  for (std::size_t at = 0; at < n; at += kBlock) {
    const std::size_t end = std::min(n, at + kBlock);
    if (std::memcmp(now.data() + at, copy.data() + at, (end - at) * sizeof(T)) == 0) continue;
    for (std::size_t i = at; i < end; ++i) {
      // Bytes are compared, not values: a float going from 0.0 to -0.0 counts as a change, and an
      // unchanged NaN does not.
      if (std::memcmp(&now[i], &copy[i], sizeof(T)) == 0) continue;
      copy[i] = now[i];
      changed(i);
    }
  }
  return true;
}

constexpr std::uint8_t kEveryBit = 0xFF;
constexpr std::uint8_t kPendingBit = 0x80;  // UnitPlacingFlags

}  // namespace

std::array<UnitBytes, kUnitBytesRead> UnitBytesRead() {
  // The entries point at the live tables, and their order fixes which copy in unitBytes_ each is
  // compared with.
  const model::BaseTables& b = model::Working().base;
  return {{{&b.unitCellTable, kEveryBit},
           {&b.unitRunFlags, kEveryBit},
           {&b.unitTraitFlags, static_cast<std::uint8_t>(kEveryBit & ~kPendingBit)},
           {&b.unitChainFlags, kEveryBit},
           {&b.unitSubjectFlags, kEveryBit},
           {&b.unitIncompatibleCount, kEveryBit},
           {&b.unitElementCount, kEveryBit},
           {&b.unitPlacingSelection, kEveryBit},
           {&b.unitFormatFlags, kEveryBit},
           {&b.unitChainRunFlags, kEveryBit},
           {&b.unitWorkBytes[0], kEveryBit},
           {&b.unitWorkBytes[1], kEveryBit},
           {&generator::Run().attempts, kEveryBit}}};
}

ChangeStamps& Changes() {
  static ChangeStamps stamps;
  return stamps;
}

// A row outside the stamped range answers with the current number, so it counts as just changed,
// never as unchanged.
std::uint32_t ChangeStamps::Row(int kind, int row) const {
  const std::vector<std::uint32_t>& rows = rows_[static_cast<std::size_t>(kind & 3)];
  return row >= 0 && static_cast<std::size_t>(row) < rows.size() ? rows[static_cast<std::size_t>(row)] : now_;
}

std::uint32_t ChangeStamps::Unit(int unit) const {
  return unit >= 0 && static_cast<std::size_t>(unit) < units_.size() ? units_[static_cast<std::size_t>(unit)] : now_;
}

void ChangeStamps::Update() {
  // Raised before any comparison, so that every stamp set below carries this update's number.
  ++now_;
  const model::WorkingTimetable& w = model::Working();
  // False on the first update, when cells_ is still 0, and whenever the week's length changed,
  // since the rows are then cut differently.
  bool same = cells_ == w.cellsPerWeek && cells_ > 0;
  cells_ = w.cellsPerWeek;
  for (int kind : {model::kGroups, model::kRooms, model::kTeachers}) UpdateRows(kind, same);
  UpdateRecords(model::kSubjects, same);
  // Must come before the unit bytes: it sizes units_, which they stamp by index.
  UpdateUnitLists(same);
  UpdateUnitBytes(same);
  UpdateLoads(same);
  if (!same) all_ = now_;
}

void ChangeStamps::UpdateRows(int kind, bool& same) {
  const std::size_t k = static_cast<std::size_t>(kind);
  const model::WordTable& matrix = model::Working().base.matrix[k];
  // At least 1, as it divides below. With 40 cells a week, matrix element 85 belongs to row 2.
  const std::size_t cells = static_cast<std::size_t>(std::max(cells_, 1));
  std::vector<std::uint32_t>& rows = rows_[k];
  if (rows.size() != matrix.size() / cells) {
    rows.assign(matrix.size() / cells, now_);
    same = false;
  }
  same = Compare(matrix, matrix_[k], [&](std::size_t i) { rows[i / cells] = now_; }) && same;
  // The record comparison does not tell which element changed, so all rows of the kind are
  // stamped.
  if (UpdateRecords(kind, same)) std::fill(rows.begin(), rows.end(), now_);
  if (kind != model::kTeachers) return;
  same = Compare(model::Working().placement.teacherGapLimitState, gapLimits_, [&](std::size_t t) {
           if (t < rows.size()) rows[t] = now_;
         }) && same;
}

// A change of a subject record dates every piece (same false); of another
// kind's, every row of the kind (the caller's part). True when one changed.
bool ChangeStamps::UpdateRecords(int kind, bool& same) {
  bool changed = false;
  const std::size_t k = static_cast<std::size_t>(kind);
  if (!Compare(model::Model().registry.tables[k], records_[k], [&](std::size_t) { changed = true; })) {
    changed = true;
    same = false;
  }
  if (!changed) return false;
  recordsChanged_ = now_;
  if (kind == model::kSubjects) same = false;
  return true;
}

// A byte of a unit's list changed: the unit's stamp, or every piece's when
// the byte lies outside the units' lists.
void ChangeStamps::StampUnitAt(int slot, std::size_t byte, bool& same) {
  const std::vector<std::int32_t>& offsets = offsets_[static_cast<std::size_t>(slot)];
  // The first offset above the byte ends the list that holds it. With offsets 0, 0, 10, 25, byte
  // 12 stops at 25, index 3, and gives unit 2; byte 25 finds none and dates everything.
  const auto after = std::upper_bound(offsets.begin(), offsets.end(), static_cast<std::int32_t>(byte));
  const std::size_t unit = static_cast<std::size_t>(after - offsets.begin()) - 1;
  if (after == offsets.begin() || after == offsets.end() || unit == 0 || unit >= units_.size()) {
    same = false;
    return;
  }
  units_[unit] = now_;
}

void ChangeStamps::UpdateUnitLists(bool& same) {
  const std::size_t units = static_cast<std::size_t>(model::Working().units) + 1;
  if (units_.size() != units) {
    units_.assign(units, now_);
    same = false;
  }
  const model::ListOffsetTables& offsets = model::OffsetTables();
  // Compare stands left of && so that it runs, and renews the copy, even when `same` is already
  // false; a false set by the callback is also kept. The offsets go before the lists because
  // StampUnitAt looks them up.
  same = Compare(offsets.unitEntries, offsets_[0], [&](std::size_t) { same = false; }) && same;
  same = Compare(offsets.unitRelations, offsets_[1], [&](std::size_t) { same = false; }) && same;
  for (int i = 0; i < 2; ++i) {
    const int slot = i == 0 ? model::kUnitTable : model::kUnitRelationTable;
    same = Compare(model::Model().registry.tables[static_cast<std::size_t>(slot)], lists_[static_cast<std::size_t>(i)],
                   [&](std::size_t byte) { StampUnitAt(i, byte, same); }) && same;
  }
}

void ChangeStamps::UpdateUnitBytes(bool& same) {
  const std::array<UnitBytes, kUnitBytesRead> tables = UnitBytesRead();
  std::vector<std::uint8_t> masked;
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const model::ByteTable* now = tables[t].table;
    if (tables[t].bits != kEveryBit) {
      masked.resize(now->size());
      // The copy holds masked bytes too, so a flip of the left-out bit goes unseen: 0x85 and 0x05
      // both compare as 0x05.
      std::transform(now->begin(), now->end(), masked.begin(), [&](std::uint8_t v) { return static_cast<std::uint8_t>(v & tables[t].bits); });
      now = &masked;
    }
    same = Compare(*now, unitBytes_[t], [&](std::size_t unit) {
             if (unit < units_.size()) units_[unit] = now_;
           }) && same;
  }
}

void ChangeStamps::UpdateLoads(bool& same) {
  const model::PlacementTables& p = model::Working().placement;
  // One stamp serves the whole table: any changed load dates them all.
  same = Compare(p.roomKindCellCapacity, roomLoadCopy_, [&](std::size_t) { roomLoads_ = now_; }) && same;
  same = Compare(p.cellMeetingLoad, meetingLoadCopy_, [&](std::size_t) { meetingLoads_ = now_; }) && same;
}

}  // namespace runs
