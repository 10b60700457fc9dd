/*
 * Joins another timetable to the one in memory. AddTimetableCommand reads it, refuses what doesn't
 * fit, asks whether its periods are appended and has the elements matched; a Plan then carries the
 * sizes and number maps to Apply. Apply first rewrites the other file's sections in place to the
 * current numbering, then builds the joined tables in local buffers, and then installs them and
 * rebuilds the indexes. The refusals and the undo snapshot must come before Apply, which has no
 * way back once it starts.
 */
#include "files/add_timetable.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "files/byte_buffers.h"
#include "files/correspondence.h"
#include "files/element_files.h"
#include "files/file_messages.h"
#include "files/other_timetable.h"
#include "files/session_map_layout.h"
#include "files/timetable_state.h"
#include "files/timetable_layout.h"
#include "files/timetable_model.h"
#include "model/lists/element_renumbering.h"
#include "model/model.h"
#include "model/records/substitution_periods.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "services/wait_cursor.h"

namespace files {
namespace {

constexpr int kStrDifferentDays = 213;
constexpr int kStrAppendPeriods = 140;
constexpr int kStrTooManyCells = 233;
constexpr int kStrTooManyElements = 172;
constexpr int kStrTooManyMultipleRows = 96;
constexpr int kUndoAddTimetable = 38;
constexpr int kMaxCellsPerWeek = 252;
// The mark grid holds seven days of equal size, whatever the number of days in use, so a day's
// offset doesn't depend on the timetable.
constexpr int kGridDayBytes = model::kAvailabilityGridSize / 7;
constexpr int kEndWord = 0xFFFF;
constexpr int kMaxMultipleGroupRows = 1280;
constexpr int kCountGridDayBytes = model::kCellCountGridSize / 7;

// What the steps of one merge share. The command fills the periods, NumberAddedElements the counts
// and maps, and Apply reads them all.
struct Plan {
  // Owned by AddTimetableCommand. Apply changes its image in place, so it can serve for one merge
  // only.
  OtherTimetable& other;
  int periods = 0;       // P, the current periods per day
  int otherPeriods = 0;  // Q
  int appended = 0;      // N = P + Q when periods are appended, else 0
  std::array<int, 4> count{};
  // The added elements of a kind are numbered from count on, so they take the range count to count
  // + added - 1.
  std::array<int, 4> added{};
  model::ElementRenumbering maps;  // other number -> current number
};

// Two bits for each period, four periods to a byte, lowest bits first: period 6 is in bits 4 and 5
// of the day's byte 1.
int Mark(const std::uint8_t* grid, int day, int period) {
  return (grid[kGridDayBytes * day + period / 4] >> (2 * (period % 4))) & 3;
}
void SetMark(std::uint8_t* grid, int day, int period, int value) {
  services::WriteBits(grid + kGridDayBytes * day + period / 4, 2 * (period % 4), 2, value);
}

// Marks of a group or teacher when periods are appended: period p takes the
// mark of p - P; an element new to one side is unavailable (N) in the other
// side's periods.
void ShiftMarks(std::uint8_t* record, const Plan& plan, bool added, bool hasCounterpart) {
  std::uint8_t* grid = record + model::kAvailabilityGridOffset;
  const int days = model::DayCount();
  for (int d = 0; d < days; ++d) {
    // Runs downwards because source and target share one grid. For an added element with P = 5 and
    // N = 11, period 10 takes the mark of 5 before 5 takes that of 0; upwards, 10 would get the
    // mark of 0. A current element stops at P, so its own periods keep their marks.
    for (int p = plan.appended - 1; p >= (added ? 0 : plan.periods); --p) {
      if (!added && !hasCounterpart) {
        SetMark(grid, d, p, model::kMarkNo);
      } else {
        SetMark(grid, d, p, p >= plan.periods ? Mark(grid, d, p - plan.periods) : model::kMarkNo);
      }
    }
  }
}

// Four bits for each period, two periods to a byte: period 3 is the upper half of the day's byte
// 1. A count can't exceed 15.
int CellCount(const std::uint8_t* grid, int day, int period) {
  return (grid[kCountGridDayBytes * day + period / 2] >> (4 * (period % 2))) & 15;
}
void SetCellCount(std::uint8_t* grid, int day, int period, int value) {
  services::WriteBits(grid + kCountGridDayBytes * day + period / 2, 4 * (period % 2), 4, value);
}

// The session map of the administration codes: a row for each added group
// before the common row, and the periods of each day widened to `effective`
// (the periods per day are still the current file's).
void WidenSessionMap(const Plan& plan, int effective) {
  InsertSessionMapGroupRows(plan.count[model::kGroups], plan.added[model::kGroups]);
  InsertSessionMapPeriods(plan.periods, effective - plan.periods);
}

// The extra records of multiple groups: no part may have a class where the
// group is marked; the appended periods take the counts of the other file's.
// Message 96 when the groups and their parts need more rows than there are.
void AdjustMultipleGroupCounts(const Plan& plan) {
  const int groups = model::ElementCountOfKind(model::kGroups);
  const int extras = model::ElementCount(model::kCountExtraGroups);
  int rows = groups;
  for (int g = 0; g < groups; ++g) {
    const std::uint8_t* record = model::GroupRecord(g);
    // Byte 149 is the number of the group's extra record counted from 1, so 0 means none. Numbers
    // beyond the existing extras are passed over before they are used as an index.
    if (model::GroupMultiple(record) == 0 || record[149] == 0 || record[149] > extras) continue;
    rows += model::GroupMultiple(record);
    // The extra records follow the ordinary groups in the same table, so extra number 1 is the
    // record right after the last group.
    std::uint8_t* counts = model::GroupRecord(groups + record[149] - 1);
    const std::uint8_t* marks = record + model::kAvailabilityGridOffset;
    for (int d = 0; d < model::DayCount(); ++d) {
      // Downwards for the same reason as in ShiftMarks. Without appended periods the loop doesn't
      // run, and the function just adds up the rows.
      for (int p = plan.appended - 1; p >= 0; --p) {
        if (Mark(marks, d, p) != 0) {
          SetCellCount(counts, d, p, 0);
        } else if (p >= plan.periods) {
          SetCellCount(counts, d, p, CellCount(counts, d, p - plan.periods));
        }
      }
    }
  }
  if (rows > kMaxMultipleGroupRows) services::ShowErrorById(kStrTooManyMultipleRows);
}

// An added record's references to other elements through the maps.
void TranslateRecord(int kind, std::uint8_t* r, const Plan& plan) {
  const auto map = [&](int k, int v) { return static_cast<std::uint8_t>(plan.maps.Map(k, v)); };
  // For fields that hold the element plus one, with 0 for none: a stored 5 is element 4, and if
  // that maps to 12 the field becomes 13.
  const auto mapPlusOne = [&](int k, int offset) {
    if (r[offset] != 0) r[offset] = static_cast<std::uint8_t>(plan.maps.Map(k, r[offset] - 1) + 1);
  };
  if (kind == model::kGroups) {
    // Values from 254 up aren't group numbers and must not go through the map.
    if (r[146] < 254) r[146] = map(model::kGroups, r[146]);
    mapPlusOne(model::kGroups, 150);
    for (int offset = 152; offset <= 155; ++offset) mapPlusOne(model::kGroups, offset);
    r[177] = map(model::kGroups, r[177]);
    if (r[165] != 0) r[165] = map(model::kRooms, r[165]);
  } else if (kind == model::kRooms) {
    if (r[146] != 0 && r[146] != 255) r[146] = map(model::kRooms, r[146]);
    if (r[147] != 0) r[147] = map(model::kRooms, r[147]);
    if (r[151] != 0) r[151] = map(model::kRooms, r[151]);
  } else if (kind == model::kTeachers) {
    if (r[146] < 254) r[146] = map(model::kGroups, r[146]);
    // These two references are words, unlike the byte fields above, and 0 in them means none.
    for (int offset : {162, 186}) {
      const int v = services::ReadU16(r + offset);
      if (v != 0) services::WriteU16(r + offset, plan.maps.Map(model::kTeachers, v));
    }
  }
}

// The kind's new records: the current ones, then the other file's elements
// without counterpart in its order; groups with their extra records after them.
Bytes MergedElementRecords(int kind, Plan& plan, int& extraCount) {
  // Needs NumberAddedElements to have run, as it tells added elements from matched ones by their
  // new number.
  const std::size_t size = static_cast<std::size_t>(model::RecordSize(kind));
  const int count = plan.count[kind];
  const int extra = kind == model::kGroups ? model::ElementCount(model::kCountExtraGroups) : 0;
  const std::uint8_t* current = model::TableData(kind);
  Bytes records(current, current + count * size);
  // The extra records are held back and joined again at the end. The new groups go between, since
  // extras are found by counting on from the last group.
  Bytes extras(current + count * size, current + (count + extra) * size);
  const std::span<std::uint8_t> other = plan.other.Section(kind);
  const int otherCount = plan.other.Count(kind);
  const auto& toCurrent = Correspondence().otherToCurrent[kind];
  extraCount = extra;
  for (int i = 0; i < otherCount; ++i) {
    // A number below the current count is a match with a current element, whose own record stays;
    // the other file's record is dropped.
    if (toCurrent[i] < count) continue;
    const std::size_t at = records.size();
    records.insert(records.end(), other.begin() + static_cast<std::ptrdiff_t>(i * size),
                   other.begin() + static_cast<std::ptrdiff_t>((i + 1) * size));
    std::uint8_t* r = records.data() + at;
    if (kind == model::kGroups && model::GroupMultiple(r) != 0 && r[149] != 0) {
      // In the other file the extras come after all its groups, matched ones included, so the
      // position counts from otherCount.
      const std::size_t from = static_cast<std::size_t>(otherCount + r[149] - 1) * size;
      if (from + size <= other.size()) {
        extras.insert(extras.end(), other.begin() + static_cast<std::ptrdiff_t>(from),
                      other.begin() + static_cast<std::ptrdiff_t>(from + size));
        // The copied extra follows those already present: with 3 current extras the first one
        // copied becomes number 4.
        r[149] = static_cast<std::uint8_t>(++extraCount);
      }
    }
  }
  for (int i = 0; i < count + plan.added[kind]; ++i) {
    std::uint8_t* r = records.data() + i * size;
    const bool added = i >= count;
    // Only groups and teachers have their marks shifted. Teacher 0 of the current file is left as
    // it is.
    if (plan.appended > 0 && (kind == model::kGroups || kind == model::kTeachers) && (added || i > 0 || kind == model::kGroups)) {
      ShiftMarks(r, plan, added, Correspondence().currentToOther[kind][i] >= 0);
    }
    if (!added) continue;
    // The low twelve bits become the element's new number, and the upper four are kept as they
    // were in the other file.
    services::WriteU16(r + model::kOrderWordOffset, (services::ReadU16(r + model::kOrderWordOffset) & ~0xFFF) | i);
    TranslateRecord(kind, r, plan);
  }
  records.insert(records.end(), extras.begin(), extras.end());
  return records;
}

// Head words of placed units move by P periods on the same day.
void ShiftPlacements(std::span<std::uint8_t> units, int shift) {
  std::size_t pos = 0;
  while (pos + 2 <= units.size() && services::ReadU16(&units[pos]) != kEndWord) {
    const int head = services::ReadU16(&units[pos]);
    if (model::IsPlacedHeader(head)) services::WriteU16(&units[pos], head + shift);
    pos += 2;
    while (pos + 2 <= units.size() && services::ReadU16(&units[pos]) != kEndWord) {
      // The six bytes are skipped in one step, so that a value inside them can't be taken for an
      // end word.
      pos += 6;
      while (pos + 2 <= units.size() && services::ReadU16(&units[pos]) != kEndWord) pos += 2;
      pos += 2;
    }
    pos += 2;
  }
}

// Records of word 0 (n in its low byte) and n + extra words: those words get
// the offset.
void RaiseCountedRecords(std::span<std::uint8_t> records, int extra, int offset) {
  std::size_t pos = 0;
  while (pos + 2 <= records.size()) {
    const int n = services::ReadU16(&records[pos]) & 0xFF;
    for (int w = 1; w <= n + extra && pos + 2 * w + 2 <= records.size(); ++w) {
      services::WriteU16(&records[pos + 2 * w], services::ReadU16(&records[pos + 2 * w]) + offset);
    }
    pos += 2u * (1u + n + extra);
  }
}

// Timetable notes: a note with a cell moves with the appended periods; a
// note of a unit follows the unit's new number.
void ShiftTimetableNotes(std::span<std::uint8_t> notes, const Plan& plan, int units) {
  // The first byte of a note is its length and also the end test: a value not above the end byte
  // stops the loop, so each step moves forward.
  for (std::size_t pos = 0; pos < notes.size() && notes[pos] > model::kTimetableNoteEnd; pos += notes[pos]) {
    if (pos + notes[pos] > notes.size()) return;
    std::uint8_t* note = &notes[pos];
    // With this bit bytes 4 and 5 are the day and period of a cell; otherwise the same two bytes
    // are a unit number. A day outside the week leaves the period unchanged.
    if ((note[1] & 4) != 0) {
      if (note[4] < model::DayCount() && plan.appended > 0) note[5] = static_cast<std::uint8_t>(note[5] + plan.periods);
    } else {
      services::WriteU16(note + 4, services::ReadU16(note + 4) + units);
    }
  }
}

// The current list in use without its final end word, then the other's.
Bytes JoinLists(int slot, std::size_t usedLength, std::span<const std::uint8_t> other, std::size_t endBytes) {
  const std::uint8_t* current = model::TableData(slot);
  // The end marker is cut off because the other list brings its own. The lists without one pass
  // endBytes 0. The minimum keeps an empty list from running below zero.
  Bytes out(current, current + usedLength - std::min(usedLength, endBytes));
  out.insert(out.end(), other.begin(), other.end());
  return out;
}

// Each teacher's class list of the other file after the pairs of the current
// teacher it maps to.
Bytes JoinClassLists(std::span<const std::uint8_t> other, const Plan& plan) {
  std::vector<Bytes> lists(model::kTeacherClassListCount);
  // Cuts a table into one list per teacher. The lists come one after the other, each made of
  // four-byte pairs closed by an end word, so a list's place in the row is its teacher number.
  const auto split = [&](std::span<const std::uint8_t> bytes, bool mapped) {
    std::size_t pos = 0;
    for (int t = 0; t < model::kTeacherClassListCount && pos + 2 <= bytes.size(); ++t) {
      const std::size_t start = pos;
      while (pos + 4 <= bytes.size() && services::ReadU16(&bytes[pos]) != kEndWord) pos += 4;
      const int target = mapped ? plan.maps.Map(model::kTeachers, t) : t;
      if (target < model::kTeacherClassListCount) {
        lists[target].insert(lists[target].end(), bytes.begin() + static_cast<std::ptrdiff_t>(start),
                             bytes.begin() + static_cast<std::ptrdiff_t>(pos));
      }
      pos += 2;
    }
  };
  // The current file goes in first and unmapped, so its pairs stay ahead of the added ones.
  split({model::TableData(model::kTeacherClassListTable),
         static_cast<std::size_t>(std::max(model::TableCapacity(model::kTeacherClassListTable), 0))}, false);
  split(other, true);
  Bytes out;
  // Empty lists get their end word too; leaving one out would shift the lists of all later
  // teachers.
  for (const Bytes& list : lists) {
    out.insert(out.end(), list.begin(), list.end());
    out.push_back(0xFF);
    out.push_back(0xFF);
  }
  return out;
}

// The per-period settings of the other file's period q become those of
// period p = P + q.
void CopyPeriodSettings(const Plan& plan) {
  std::uint8_t* pb = model::Parameters();
  const std::uint8_t* other = plan.other.image.data() + kParameterBlockOffset;
  for (int p = plan.periods; p < plan.appended; ++p) {
    const int q = p - plan.periods;
    std::memcpy(pb + 512 + 8 * p, other + 512 + 8 * q, 8);
    std::memcpy(pb + 896 + 2 * p, other + 896 + 2 * q, 2);
    std::memcpy(pb + 992 + 2 * p, other + 992 + 2 * q, 2);
    pb[1088 + p] = other[1088 + q];
    pb[1136 + p] = other[1136 + q];
    for (int d = 0; d < model::DayCount(); ++d) {
      std::memcpy(pb + 7386 + 192 * d + 2 * p, other + 7386 + 192 * d + 2 * q, 2);
      std::memcpy(pb + 7482 + 192 * d + 2 * p, other + 7482 + 192 * d + 2 * q, 2);
    }
    pb[7338 + p] = other[7338 + q];
    for (int w = 0; w < 64; ++w) {
      // Read as signed: a negative value is copied as it stands, and others are period numbers
      // that move with the rest. With P = 6 a stored 2 becomes 8.
      const int v = services::ReadI16(other + 1194 + 128 * q + 2 * w);
      services::WriteU16(pb + 1194 + 128 * p + 2 * w, v >= 0 ? v + plan.periods : v);
    }
  }
}

// The bytes the records really take up, without the spare room at the end of the table. It gives 0
// when the length can't be worked out, and JoinLists then takes nothing from the current table.
std::size_t UsedLength(int slot, int count) {
  const std::span<const std::uint8_t> table(model::TableData(slot), static_cast<std::size_t>(std::max(model::TableCapacity(slot), 0)));
  return GetTableByteLength(slot, table, count).value_or(0);
}

std::size_t UsedNotes(int slot, std::uint8_t endByte) {
  return NoteSectionLength({model::TableData(slot), static_cast<std::size_t>(std::max(model::TableCapacity(slot), 0))}, endByte);
}

// Replaces the whole table and leaves zeroed spare bytes after the data. Pointers into the old
// table must not be used afterwards, which is why the joined buffers are all built first.
void Install(int slot, Bytes&& bytes, std::size_t spare) {
  bytes.resize(bytes.size() + spare, 0);
  model::Model().registry.tables[slot] = std::move(bytes);
}

// The new numbers of the other file's elements without counterpart; false
// after "Demasiados elementos".
bool NumberAddedElements(Plan& plan) {
  CorrespondenceState& c = Correspondence();
  for (int k = 0; k < model::kElementKindCount; ++k) {
    plan.count[k] = model::ElementCountOfKind(k);
    for (int i = 0; i < plan.other.Count(k); ++i) {
      if (c.otherToCurrent[k][i] >= 0) continue;
      // Unmatched elements are numbered in the other file's order, the same order in which
      // MergedElementRecords adds their records; number and position must agree. With 20 groups
      // the first two added are 20 and 21.
      const int number = plan.count[k] + plan.added[k]++;
      // Both the limit of the kind and the size of the correspondence map must hold, as the number
      // is used as an index into that map.
      if (number >= model::kElementMaxima[k] || number >= static_cast<int>(c.currentToOther[k].size())) {
        services::ShowErrorById(kStrTooManyElements);
        return false;
      }
      SetCorrespondent(k, number, i);
    }
    // Copied after the loop, so that the map also covers the numbers just given.
    plan.maps.to[k].assign(c.otherToCurrent[k].begin(), c.otherToCurrent[k].begin() + plan.other.Count(k));
  }
  return true;
}

void Apply(Plan& plan) {
  OtherTimetable& other = plan.other;
  // Both totals are taken before anything is installed. They are the offsets for the other file's
  // block and unit numbers, and later also the base for the new totals.
  const int blocks = model::BlockCount();
  const int units = model::UnitCount();
  // The other file's sections in the current numbering.
  if (plan.appended > 0) ShiftPlacements(other.Section(model::kUnitTable), plan.periods);
  model::RenumberEntrySection(other.Section(model::kBlockTable), plan.maps);
  model::RenumberEntrySection(other.Section(model::kUnitTable), plan.maps);
  model::RenumberClassListSubjects(other.Section(model::kTeacherClassListTable), plan.maps);
  // Relation records have one unit number more than their count says, while those of the second
  // block table have just as many as it says; hence the 1 and the 0.
  RaiseCountedRecords(other.Section(model::kUnitRelationTable), 1, units);
  RaiseCountedRecords(other.Section(model::kBlockSecondTable), 0, blocks);
  model::RenumberDistributionPairs(other.Section(model::kDistributionPairTable), plan.maps);
  model::RenumberDistributionNotes(other.Section(model::kDistributionNoteTable), plan.maps);
  const std::span<std::uint8_t> notes = std::span<std::uint8_t>(other.image).subspan(other.notesStart, other.notesLength);
  model::RenumberTimetableNotes(notes, plan.maps);
  ShiftTimetableNotes(notes, plan, units);

  std::array<Bytes, 4> records;
  int extraCount = 0;
  for (int k = 0; k < model::kElementKindCount; ++k) {
    int extra = 0;
    records[k] = MergedElementRecords(k, plan, extra);
    if (k == model::kGroups) extraCount = extra;
  }
  // The last argument is the size of the end marker to drop: 2 bytes for lists closed by an end
  // word, 1 for notes closed by an end byte, 0 for lists that have none.
  Bytes blockList = JoinLists(model::kBlockTable, UsedLength(model::kBlockTable, blocks), other.Section(model::kBlockTable), 2);
  Bytes unitList = JoinLists(model::kUnitTable, UsedLength(model::kUnitTable, units), other.Section(model::kUnitTable), 2);
  Bytes relations = JoinLists(model::kUnitRelationTable, UsedLength(model::kUnitRelationTable, units),
                              other.Section(model::kUnitRelationTable), 0);
  Bytes seconds = JoinLists(model::kBlockSecondTable, UsedLength(model::kBlockSecondTable, blocks),
                            other.Section(model::kBlockSecondTable), 0);
  Bytes pairs = JoinLists(model::kDistributionPairTable, UsedLength(model::kDistributionPairTable, 0),
                          other.Section(model::kDistributionPairTable), 2);
  Bytes distributionNotes = JoinLists(model::kDistributionNoteTable, UsedNotes(model::kDistributionNoteTable, model::kDistributionNoteEnd),
                                      other.Section(model::kDistributionNoteTable), 1);
  Bytes timetableNotes = JoinLists(model::kTimetableNoteTable, UsedNotes(model::kTimetableNoteTable, model::kTimetableNoteEnd), notes, 1);
  Bytes classLists = JoinClassLists(other.Section(model::kTeacherClassListTable), plan);
  Bytes map = model::Model().generatingBlockMap;
  // One word for each unit, with word 0 not belonging to any. The map is brought to exactly units
  // + 1 words, so that the first word added belongs to the first added unit.
  map.resize(2u * (units + 1), 0);
  for (int u = 0; u < other.measure.unitCount; ++u) {
    // An entry of 0 stays 0 and any other is raised by the current blocks, low byte first: entry
    // 260 with 40 blocks gives 300, stored as 44 and 1.
    const int entry = services::ReadU16(&other.image[other.mapStart + 2 * (u + 1)]);
    map.push_back(static_cast<std::uint8_t>((entry == 0 ? 0 : entry + blocks) & 0xFF));
    map.push_back(static_cast<std::uint8_t>((entry == 0 ? 0 : entry + blocks) >> 8));
  }

  // Everything is in hand: the model takes it.
  for (int k = 0; k < model::kElementKindCount; ++k) {
    // Table and element count change together, since the count is what separates the groups from
    // the extra records behind them.
    Install(k, std::move(records[k]), static_cast<std::size_t>(model::kGrowthSpareUnits * model::kTableGrowthUnits[k]));
    model::SetElementCount(k, plan.count[k] + plan.added[k]);
    model::Model().header[model::kHandOrderOffset + k] |= 0x80;
  }
  model::SetElementCount(model::kCountExtraGroups, extraCount);
  // Has to come before the new period count is stored, as the map still has the old layout. With P
  // = 6 and Q = 8 a day is widened to 14 when periods are appended and to 8 when not.
  WidenSessionMap(plan, plan.appended > 0 ? plan.appended : std::max(plan.periods, plan.otherPeriods));
  // Works on the installed group table and both its counts, so it can't be moved above the loop.
  AdjustMultipleGroupCounts(plan);
  Install(model::kBlockTable, std::move(blockList), 16);
  Install(model::kUnitTable, std::move(unitList), 16);
  Install(model::kUnitRelationTable, std::move(relations), 16);
  Install(model::kBlockSecondTable, std::move(seconds), 16);
  Install(model::kDistributionPairTable, std::move(pairs), 4);
  Install(model::kDistributionNoteTable, std::move(distributionNotes), 0);
  Install(model::kTimetableNoteTable, std::move(timetableNotes), 0);
  Install(model::kTeacherClassListTable, std::move(classLists), 16);
  model::Model().generatingBlockMap = std::move(map);
  model::SetElementCount(model::kCountBlocks, blocks + static_cast<int>(other.measure.blockCount));
  model::SetElementCount(model::kCountUnits, units + static_cast<int>(other.measure.unitCount));
  if (plan.appended > 0) {
    CopyPeriodSettings(plan);
    model::SetParameterWord(model::kPeriodsOffset, plan.appended);
  } else {
    // Without appending, the two timetables share the same periods and the longer day sets the
    // number.
    model::SetParameterWord(model::kPeriodsOffset, std::max(plan.periods, plan.otherPeriods));
  }
  const int substitutionPeriods = services::ReadI32(model::Model().substitutionHeader.data() + model::kSubstitutionPeriodsOffset);
  // The substitution data keep their own period count, which is brought up to the day's new
  // length. This has to follow the change of the period parameter above.
  if (substitutionPeriods != model::PeriodsPerDay()) {
    model::InsertSubstitutionPeriods(substitutionPeriods, model::PeriodsPerDay() - substitutionPeriods);
  }
  services::WriteI32(model::Model().header.data() + model::kShownPeriodCountOffset, model::PeriodsPerDay());
  // The levels of the added elements name labels of the other file's own
  // label group of their kind.
  const std::span<const std::uint8_t> names = other.NameList();
  for (int k = 0; k < model::kElementKindCount; ++k) {
    // The labels are one run of counted strings with a fixed number for each kind, so those of
    // kind k start at string k times that number.
    const std::size_t labels = static_cast<std::size_t>(model::CountedStringOffset(names, k * model::kLabelsPerKind));
    for (int i = plan.count[k]; i < plan.count[k] + plan.added[k]; ++i) RelinkElementLevel(k, i, names.subspan(labels));
  }
  // The indexes are derived from the lists installed above and are rebuilt before the windows are
  // refreshed, so that nothing is drawn from the old ones.
  model::RebuildUnitIndex();
  model::BuildBlockOffsets();
  model::BuildDayTables();
  model::MarkDataModified();
  if (model::Model().notifications.refreshDataWindows) model::Model().notifications.refreshDataWindows();
}

}  // namespace

// Returns 1 when the timetable was added and 0 in every other case: nothing read, a refusal, or a
// cancelled question or choice.
int AddTimetableCommand(platform::WindowHandle owner) {
  std::optional<OtherTimetable> read = ReadOtherTimetable(owner);
  if (!read) return 0;
  Plan plan{*read, 0, 0, 0, {}, {}, {}};
  // The number of days must agree because nothing here converts days; a different number of
  // periods is handled.
  if (plan.other.ParameterWord(0) != model::DayCount()) {
    services::ShowErrorById(kStrDifferentDays);
    return 0;
  }
  plan.periods = model::PeriodsPerDay();
  plan.otherPeriods = plan.other.ParameterWord(1);
  const int answer = services::AskYesNoCancelById(kStrAppendPeriods, services::kStyleQuestion | services::kStyleSecondDefault);
  if (answer == platform::kAnswerCancel) return 0;
  // On No, appended stays 0, which the later steps take to mean that the periods coincide.
  if (answer == platform::kAnswerYes) {
    plan.appended = plan.periods + plan.otherPeriods;
    // Two limits apply, one for a day and one for the week. With 7 days the 252 cells allow 36
    // periods a day, and with 6 days 42.
    if (plan.appended > model::kMaxPeriods || model::DayCount() * plan.appended > kMaxCellsPerWeek) {
      services::ShowErrorById(kStrTooManyCells);
      return 0;
    }
  }
  // The block and unit totals tested below are read from the other file's measure, so its sections
  // must be located first.
  if (!LocateLaterSections(plan.other)) return 0;
  if (model::BlockCount() + plan.other.measure.blockCount > kMaxListRecords) {
    services::ShowErrorById(kStrTooManyBlocks);
    return 0;
  }
  if (model::UnitCount() + plan.other.measure.unitCount > kMaxListRecords) {
    services::ShowErrorById(kStrTooManyUnits);
    return 0;
  }
  for (int k = 0; k < model::kElementKindCount; ++k) {
    // These point into the image held by read, which lives until the command returns and so
    // outlasts the choice and the merge.
    Correspondence().other[k] = {plan.other.Section(k).data(), plan.other.Count(k), model::RecordSize(k)};
  }
  Correspondence().reducedRecords = false;
  // Frees the correspondence maps on every way out from here on. It must not happen earlier,
  // because Apply still reads them while it merges the records.
  struct MapsFreed {
    ~MapsFreed() { FreeCorrespondenceMaps(kModeAllShown); }
  } freed;
  if (ChooseCorrespondences(owner, kModeAllShown) == 0 || !NumberAddedElements(plan)) return 0;
  // Taken after the last point where the command can stop, so a cancelled or refused merge leaves
  // no undo step, and before Apply makes its first change.
  model::TakeUndoSnapshot(kUndoAddTimetable, 0);
  {
    // The inner block ends the wait cursor before the closing notice is shown.
    const services::WaitCursor wait;
    Apply(plan);
  }
  services::ShowNoticeById(kStrDone);
  return 1;
}

}  // namespace files
