/*
 * Tries a move on the working timetable itself, records what it displaces and which conditions it
 * breaks, then puts the timetable back. PreviewUnitMove takes the unit's chain out, asks
 * FindMoveConflict for one blocker at a time, records and removes that blocker's chain, and places
 * the unit once nothing blocks it. Results gather in the static Preview(), rooms taken from
 * entries in GivenUpRooms(). Each exit after the first removal goes through EndPreview, which
 * restores kStepSnapshot, so that snapshot must hold the timetable as it stood before the call.
 */
#include "generator/move_preview.h"

#include <algorithm>
#include <vector>

#include "generator/chain_walk.h"
#include "generator/condition_account.h"
#include "generator/condition_texts.h"
#include "generator/engine_tables.h"
#include "generator/multiple_groups.h"
#include "generator/multiple_rooms.h"
#include "generator/period_sets.h"
#include "generator/place_unit.h"
#include "generator/preview_day_conditions.h"
#include "generator/remove_unit.h"
#include "generator/ring_choice.h"
#include "generator/timetable_shape.h"
#include "generator/timetable_snapshots.h"
#include "generator/unit_entry_queries.h"
#include "model/lists/record_lengths.h"
#include "model/lists/unit_queries_walk.h"
#include "model/lists/unit_cell_check.h"
#include "model/model.h"
#include "services/shell_state.h"

namespace generator {
namespace {

constexpr int kLinkedGroupsByte = 152;  // group record: four linked groups + 1
constexpr int kUnfixedRoomsBit = 87;    // "Aulas no fijas"
constexpr int kSplitBit = 31;
constexpr int kUnitCellBit = 56;
constexpr int kRecessBit = 0;
constexpr int kConditionEntryWidest = 12;
// The bits of the mask the preview lists: 1, 17-21, 24, 30, 31; 32, 33, 41,
// 55, 56; 68, 82-85, 87-95.
constexpr std::array<std::uint32_t, 3> kListedBits = {
    0x2u | 0x3E0000u | 0x1000000u | 0x40000000u | 0x80000000u,
    0x3u | (1u << 9) | (1u << 23) | (1u << 24),
    (1u << 4) | (0xFu << 18) | (0x1FFu << 23),
};

// The unit in the row at the cell, or at a period of the cell's
// "Incomp. totales" set when such sets exist; 0 when none.
int UnitAtCellOrSet(const std::int16_t* row, int cell) {
  if (row[cell] > 0) return row[cell];
  if (!(PeriodSetOptions() & kCommonSets)) return 0;
  // The set's periods are looked up on the same day: with 6 periods, cell 14 is period 2 of the
  // day starting at cell 12.
  const int dayStart = cell - cell % Periods();
  int found = 0;
  ForEachSetPeriod(cell % Periods(), kNonSimultaneousClass, [&](int q) {
    // Keeps the first unit met, even if the walk goes on to further periods.
    if (found == 0 && row[dayStart + q] > 0) found = row[dayStart + q];
  });
  return found;
}

const std::int16_t* Row(int kind, int row) { return model::GetElementTimetableRow(kind, row); }

// The words of the unit's entry list (header, entries and end word).
int EntryListWords(int unit) {
  const model::ConstWords list = model::UnitEntryListAt(unit);
  return list == nullptr ? 0 : model::BlockRecordLength(list);
}

// The rooms the preview took out of entries, put back once the chain is out again.
struct GivenUpRoom {
  // Points into the unit's entry list, so the list must stay in place until EndPreview writes the
  // word back.
  model::Words entry;
  int word;
};
std::vector<GivenUpRoom>& GivenUpRooms() {
  static std::vector<GivenUpRoom> rooms;
  return rooms;
}

struct Conflict {
  int unit = 0;
  int code = 0;
  int element = 0;
};

// The class of U at the cell gives up its room: the room byte for a taken
// cell, the whole first word for a taken incompatible period.
void GiveUpPreviewRoom(int u, model::Words entry, int room, bool cellTaken) {
  // The word is saved before either branch changes it; EndPreview has no other source for the old
  // room.
  GivenUpRooms().push_back({entry, model::WordAt(entry, 0)});
  if (cellTaken) {
    // Clears the low byte and keeps the high one: 0x1234 becomes 0x1200.
    model::SetWordAt(entry, 0, model::WordAt(entry, 0) & 0xFF00);
    SetGlobalCondition(kUnfixedRoomsBit, model::kRooms, room);
  } else {
    model::SetWordAt(entry, 0, 0);
  }
  // The room's row is cleared only where it names this unit, so another unit's class in that cell
  // is left alone.
  const int own = UnitCell(u);
  if (own < Cells() && CellOf(model::kRooms, room, own) == u) CellOf(model::kRooms, room, own) = 0;
}

// The multiple room that holds the room (or the room itself) and each larger one.
Conflict MultipleRoomConflict(int u, int room, int cell) {
  const int rooms = model::ElementCountOfKind(model::kRooms);
  int m = RoomFirstExtraRow(room) != 0 ? room : AssociatedMultipleRoom(room);
  // The step count bounds the walk even if the LargerRoom links should form a circle.
  for (int step = 0; m > 0 && m < rooms && step < rooms; m = LargerRoom(m), ++step) {
    const int v = PickUnitToFreeMultipleRoom(u, m, cell, MultipleRoomDemand(u, m), true);
    if (v > 0) return {v, kPreviewRoom, m};
    // Values from -3 to 0 let the walk go on to the next larger room; lower ones end it with a
    // message that names no unit.
    if (v < -3) return {0, kPreviewMultipleRoom, m};
  }
  return {};
}

Conflict RoomConflict(int u, int cell, model::Words entry, int entryRoom) {
  if (RoomFirstExtraRow(entryRoom) == 0) {
    int room = entryRoom;
    // A room whose next in the ring is itself stands alone and is used as it is.
    if (RingNext(room) != room) room = ChooseRoomInRing(room, cell, CountUnitRoomsInRing(room, u), false);
    const std::int16_t* row = Row(model::kRooms, room);
    const int taken = UnitAtCellOrSet(row, cell);
    if (taken > 0) {
      // The room gives way only if it belongs to no multiple room, the program flag is set and the
      // entry's room is not fixed. No conflict is then reported for it and the test goes on to the
      // multiple rooms.
      const bool mayGiveUp = AssociatedMultipleRoom(entryRoom) == 0 &&
                             (services::ShellState().programFlags & kRemoveUnfixedRoomsFlag) &&
                             !(model::WordAt(entry, 1) & model::kEntryRoomFixed);
      if (!mayGiveUp) return {taken, kPreviewRoom, room};
      GiveUpPreviewRoom(u, entry, room, row[cell] > 0);
    }
  }
  return MultipleRoomConflict(u, entryRoom, cell);
}

// A linked group's class at the cell (any of its rows for a multiple group).
int LinkedGroupUnit(int linked, int cell) {
  const int first = GroupFirstExtraRow(linked);
  if (first == 0) return UnitAtCellOrSet(Row(model::kGroups, linked), cell);
  // A multiple group's extra rows are consecutive, so the first row and the count are enough to
  // reach them.
  for (int r = 0; r < GroupExtraRows(linked); ++r) {
    const int v = UnitAtCellOrSet(Row(model::kGroups, first + r), cell);
    if (v > 0) return v;
  }
  return 0;
}

Conflict GroupConflict(int u, int cell, int g) {
  const int groups = model::ElementCountOfKind(model::kGroups);
  if (g < 0 || g >= groups) return {};
  if (GroupFirstExtraRow(g) == 0) {
    const int v = UnitAtCellOrSet(Row(model::kGroups, g), cell);
    if (v > 0) return {v, kPreviewGroup, g};
  } else {
    const int v = FindMultipleGroupBlocker(g, cell, CountGroupUseInUnit(g, u), true);
    if (v > 0) return {v, kPreviewGroup, g};
    // This case has no unit to remove, so it becomes a message; other results that are not
    // positive go on to the linked groups.
    if (v == kGroupTooSmall) return {0, kPreviewMultipleGroup, g};
  }
  for (int i = 0; i < 4; ++i) {
    // The byte holds the group number plus one: 8 means group 7, and 0 gives -1, which is skipped
    // as no link.
    const int linked = model::GroupRecord(g)[kLinkedGroupsByte + i] - 1;
    if (linked < 0 || linked >= groups) continue;
    const int v = LinkedGroupUnit(linked, cell);
    if (v > 0) return {v, kPreviewGroup, g};
  }
  return {};
}

// Tests the room, then the teacher, then the groups, and reports the first conflict. Because the
// room comes first, it may already have been given up when the teacher or a group turns out to
// block the cell.
Conflict EntryConflict(int u, int cell, model::Words entry, const model::UnpackedUnitEntry& x) {
  if (x.room > 0 && x.room < model::ElementCountOfKind(model::kRooms)) {
    const Conflict c = RoomConflict(u, cell, entry, x.room);
    if (c.code != 0) return c;
  }
  if (x.teacher > 0 && x.teacher < model::ElementCountOfKind(model::kTeachers)) {
    const int v = UnitAtCellOrSet(Row(model::kTeachers, x.teacher), cell);
    if (v > 0) return {v, kPreviewTeacher, x.teacher};
  }
  Conflict found;
  model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
    if (found.code == 0) found = GroupConflict(u, cell, g);
  });
  return found;
}

// A unit incompatible with U placed on the cell's day.
Conflict IncompatibleConflict(int start, int u, int cell) {
  const model::ConstWords words = model::GetUnitRelationWords(u);
  for (int i = 1; i <= model::CountUnitRelations(u); ++i) {
    const int w = model::WordAt(words, i);
    const int r = w & 0x7FFF;
    // Words with bit 15 are day relations and do not forbid a shared day: 0x8005 is skipped, while
    // 0x0005 names unit 5. Units of the moved chain are skipped too, since they travel with it.
    if ((w & 0x8000) || !model::IsValidUnit(r) || model::AreUnitsInSameChain(start, r)) continue;
    const int at = UnitCell(r);
    if (at < Cells() && at / Periods() == cell / Periods()) return {r, kPreviewIncompatible, u};
  }
  return {};
}

// Walks the chain as it would stand after the move: the first unit at the cell, each following one
// at the next free period of the same day. It stops at the first conflict, when the chain closes,
// or after kMaxChainUnits steps.
Conflict ChainConflict(int unit, int cell) {
  int u = unit;
  int at = cell;
  for (int index = 0; index < model::kMaxChainUnits; ++index) {
    Conflict c = IncompatibleConflict(unit, u, at);
    if (c.code != 0) return c;
    const model::Words entries = model::EntriesOfUnitOrBlock(u, 6);
    model::ForEachEntry(entries, [&](model::ConstWords entry, const model::UnpackedUnitEntry& x) {
      // The pointer arithmetic turns the callback's read-only entry into a writable one, which
      // giving up a room needs.
      if (c.code == 0) c = EntryConflict(u, at, entries + (entry - entries), x);
      return c.code == 0;
    });
    if (c.code != 0) return c;
    const int next = model::NextUnitInChainUnchecked(u);
    if (next == unit || !model::IsValidUnit(next)) break;
    const int period = model::FindNextFreePeriod(at % Periods(), at / Periods(), 1, next);
    // The rest of the chain does not fit in the day; no single unit is to blame, so unit 0 goes
    // with the message.
    if (period < 0) return {0, kPreviewChain, 0};
    // Changes the period and keeps the day: with 6 periods, cell 13 and period 3 give 13 - 1 + 3 =
    // 15.
    at = at - at % Periods() + period;
    u = next;
  }
  return {};
}

// Does not check for space, so callers must make sure that count is below kPreviewEntries.
void Append(int code, int value, int element) {
  MovePreview& p = Preview();
  p.entries[static_cast<std::size_t>(p.count++)] = {static_cast<std::uint8_t>(code), static_cast<std::uint16_t>(value),
                                                   static_cast<std::uint16_t>(element)};
}

// Step 6: the broken conditions the preview lists.
void ListConditions(int unit, int cell, std::uint32_t placed) {
  // A reference to the working timetable's own words, so the bits added below are written there
  // and not to a copy.
  std::array<std::uint32_t, 2>& global = model::Working().base.violatedConditionWords;
  ForEachChainUnit(unit, [&](int member) { global[1] |= CheckPreviewDayConditions(member); });
  if (model::IsAnySplitUnitViolated(unit, 0) != 0) placed |= 1u << kSplitBit;
  // global[0] holds bits 32 to 63, hence the - 1: bit 56 is bit 24 of global[0].
  if (model::CheckUnitCell(unit, true) != 0) global[kUnitCellBit / 32 - 1] |= 1u << (kUnitCellBit % 32);
  std::array<std::uint32_t, 3> words = {placed & kListedBits[0], global[0] & kListedBits[1], global[1] & kListedBits[2]};
  // Set after the masking, because kListedBits leaves bit 0 out and would erase it.
  if (model::UnitChainBreakLetter(unit, cell) == 'R') words[0] |= 1u << kRecessBit;
  const model::BaseTables& b = model::Working().base;
  MovePreview& p = Preview();
  // Conditions share the entries with the displaced units already recorded; those that no longer
  // fit are dropped, highest bits first.
  for (int bit = 0; bit < model::kConditionBits && p.count < kPreviewEntries; ++bit) {
    if (!(words[static_cast<std::size_t>(bit / 32)] >> (bit % 32) & 1)) continue;
    const int elements = b.conditionElementCounts.empty() ? 0 : b.conditionElementCounts[static_cast<std::size_t>(bit)];
    Append(kPreviewConditionBase + bit, elements, 0);
    // The width grows with the element count up to the cap: 3 elements give 7, 20 give 12.
    p.widest = std::max(p.widest, std::min(elements + 4, kConditionEntryWidest));
  }
}

// The teachers' rows before the step snapshot is restored.
std::vector<std::int16_t> CopyTeacherRows() {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  std::vector<std::int16_t> rows;
  // Row 0 is left out, so teacher t starts at (t - 1) * cells: with 30 cells, teacher 3 starts at
  // 60.
  for (int t = 1; t < teachers; ++t) rows.insert(rows.end(), Row(model::kTeachers, t), Row(model::kTeachers, t) + Cells());
  return rows;
}

// Step 7: the height the timetables of the teachers whose row differs from
// the copy take in the window.
void MeasureChangedTeachers(const std::vector<std::int16_t>& before) {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  const int cells = Cells();
  int changed = 0;
  MovePreview& p = Preview();
  for (int t = 1; t < teachers; ++t) {
    const auto saved = before.begin() + static_cast<std::ptrdiff_t>(t - 1) * cells;
    // The copy holds the rows with the move made, while Row now gives the restored ones; a
    // difference means that the move touches this teacher.
    if (std::equal(saved, saved + cells, Row(model::kTeachers, t))) continue;
    ++changed;
    p.changedTeachers.push_back(t);
    p.changedRows.insert(p.changedRows.end(), saved, saved + cells);
  }
  if (changed == 0) return;
  const PreviewSettings& s = p.settings;
  const int m = std::max(s.charWidth, 1);
  // With a character width of 8, a window of 800 and 5 days, 784 / (25 * 6) gives 5 timetables
  // side by side.
  const int perRow = std::max(1, (s.windowWidth - 2 * m) / ((3 * m + 1) * (model::DayCount() + 1)));
  const int c = s.lineHeight;
  const int h = ((c + 3) * (Periods() + 3)) / (c + 1) + 1;
  // Rounds up to whole rows: 6 changed teachers at 5 per row take 2 rows of height h.
  p.extraHeight = (changed + perRow - 1) / perRow * h;
}

// Restores the step snapshot. The entries that gave up their rooms get them
// back first, with the moved chain out, so that the restore places it again
// with its rooms. With `measure`, counts the teachers the move changed.
void EndPreview(int unit, bool measure) {
  // Must be taken before the restore, which wipes out the rows of the tried move.
  const std::vector<std::int16_t> before = measure ? CopyTeacherRows() : std::vector<std::int16_t>{};
  std::vector<GivenUpRoom>& rooms = GivenUpRooms();
  if (!rooms.empty()) {
    int u = unit;
    if (UnitCell(unit) < Cells()) RemoveUnit(u);
    // Goes backwards so that an entry listed twice ends with its oldest word: 0x1200 is written
    // first, then 0x1234.
    for (auto it = rooms.rbegin(); it != rooms.rend(); ++it) model::SetWordAt(it->entry, 0, it->word);
    rooms.clear();
  }
  RestoreTimetableSnapshot(kStepSnapshot);
  if (measure) MeasureChangedTeachers(before);
}

}  // namespace

MovePreview& Preview() {
  static MovePreview preview;
  return preview;
}

// Returns 1 while the search may go on and 0 once the list is full, even if the chain just fitted.
// A unit already listed also gives 1 and adds nothing.
int RecordDisplacedChain(int unit, int code, int element) {
  MovePreview& p = Preview();
  if (p.count >= kPreviewEntries) return 0;
  for (int i = 0; i < p.count; ++i) {
    // The code is checked first because in condition entries `value` is an element count, which
    // could equal a unit number by chance.
    if (p.entries[static_cast<std::size_t>(i)].code < kPreviewConditionBase && p.entries[static_cast<std::size_t>(i)].value == unit) return 1;
  }
  ForEachChainUnit(unit, [&](int member) {
    if (p.count >= kPreviewEntries) return;
    Append(code, member, element);
    p.widest = std::max(p.widest, EntryListWords(member));
  });
  return p.count < kPreviewEntries ? 1 : 0;
}

// More than a query, since a room conflict can be settled by taking the room out of the entry,
// which then waits in GivenUpRooms(). Conflicts that are messages return unit 0, so the caller has
// to read `code` to know them.
int FindMoveConflict(int unit, int cell, int& code, int& element) {
  code = 0;
  element = 0;
  if (!model::IsValidUnit(unit) || cell < 0 || cell >= Cells()) return kNoMoveConflict;
  const Conflict c = ChainConflict(unit, cell);
  if (c.code == 0) return kNoMoveConflict;
  code = c.code;
  element = c.element;
  return c.unit;
}

void PreviewUnitMove(int unit, int cell) {
  MovePreview& p = Preview();
  // The results are cleared before the arguments are tested, so a refused or empty move leaves an
  // empty preview. The settings are kept, as the caller's choices.
  p.count = 0;
  p.displaced = 0;
  p.widest = 0;
  p.extraHeight = 0;
  p.changedTeachers.clear();
  p.changedRows.clear();
  if (!model::IsValidUnit(unit) || cell < 0 || cell >= Cells() || cell == UnitCell(unit)) return;
  ResetConditionListing();
  GivenUpRooms().clear();
  int u = unit;
  if (UnitCell(unit) < Cells()) RemoveUnit(u);
  // Each pass takes one blocking chain out, so the next pass meets the next obstacle.
  for (;;) {
    int code = 0;
    int element = 0;
    const int blocker = FindMoveConflict(unit, cell, code, element);
    if (blocker == kNoMoveConflict) break;
    if (code >= kPreviewFirstMessage) {
      // A message means that the move is impossible, so the units recorded so far are dropped and
      // it stands alone, as wide as the columns.
      p.count = 0;
      Append(code, 0, element);
      p.widest = p.settings.columns;
      p.displaced = 0;
      EndPreview(unit, false);
      return;
    }
    // Stops without placing when the list is full or the blocker is not in the week; what was
    // recorded until then is kept.
    if (RecordDisplacedChain(blocker, code, element) == 0 || blocker <= 0 || UnitCell(blocker) >= Cells()) {
      p.displaced = p.count;
      EndPreview(unit, false);
      return;
    }
    int b = blocker;
    RemoveUnit(b);
    if (UnitCell(blocker) < Cells()) {
      // A unit that does not leave its cell would be named again.
      p.displaced = p.count;
      EndPreview(unit, false);
      return;
    }
  }
  // Noted before the conditions are added, so entries below `displaced` are units and those from
  // it on are conditions.
  p.displaced = p.count;
  const std::uint32_t placed = PlaceUnit(unit, cell);
  if (p.settings.options & kPreviewListConditions) {
    ListConditions(unit, cell, placed);
  } else {
    // Without the condition option the list is emptied, but `displaced` keeps the number of units.
    p.count = 0;
  }
  EndPreview(unit, (p.settings.options & kPreviewCountTeachers) != 0);
}

}  // namespace generator
