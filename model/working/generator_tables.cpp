// BuildPlacementTables: the base tables, then the per-unit difficulty, the
// snapshots, the element chain flags, room-type capacities, meeting loads,
// the order in which a run takes the units and the pending classes per
// teacher; for placing runs the half-day plan of each teacher.
#include "model/working/generator_tables.h"
#include "model/working/movable_range.h"

#include <algorithm>
#include <new>
#include <set>

#include "services/message_boxes.h"
#include "services/numbers.h"
#include "services/wait_cursor.h"
#include "model/lists/criteria.h"
#include "model/working/generation_prep.h"
#include "model/model.h"
#include "model/working/recount.h"
#include "model/lists/unit_descriptions.h"
#include "model/lists/unit_queries_walk.h"
#include "model/working/working_timetable_load.h"
#include "model/selection/selection.h"
#include "model/lists/group_shares.h"

namespace model {
namespace {

constexpr int kUnitListKind = 6;
constexpr int kChainFlagsWord = 118;  // word 59
constexpr int kChainsWord = 122;      // word 61
constexpr int kSnapshotsWord = 98;    // word 49
constexpr int kRunListWord = 314;     // word 157
constexpr int kConditionCheckWord = 32;

// One record for the whole program. SortUnitsForPlacement fills it afresh; the two setters below
// shift its bounds afterwards.
RunCounts& SavedRunCounts() {
  static RunCounts counts;
  return counts;
}

std::uint8_t ClampedByte(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// Sizes and resets the tables of a run. On lack of memory it shows a message and returns false
// with some tables already filled; BuildPlacementTables then releases them.
bool AllocateGeneratorTables(WorkingTimetable& w) {
  PlacementTables& p = w.placement;
  const std::size_t units = static_cast<std::size_t>(w.units + 1);
  const std::size_t largest = static_cast<std::size_t>(std::max(w.largestElementCount, 1));
  const std::size_t teachers = static_cast<std::size_t>(ElementCountOfKind(kTeachers));
  // The other sizes derive from this: a parameter of 4 gives 12 snapshots, 5 search depths and 6
  // level words. The lower bounds used below keep a negative parameter from producing a huge size.
  const int snapshots = static_cast<std::int16_t>(ParameterWord(kSnapshotsWord)) + 8;
  try {
    p.unitDifficulty.assign(units, 0);
    const std::size_t cells = static_cast<std::size_t>(w.cellsPerWeek);
    p.cellDisplacementList.assign(cells * kDisplacementSlots, 0);
    p.cellDisplacementWeight.assign(cells, 0);
    p.searchMarks.assign(units, kSearchUntouched);
    const std::size_t depths = static_cast<std::size_t>(std::max(snapshots - 7, 1));
    p.searchUnitPerDepth.assign(depths, 0);
    p.dependentUnits.assign(depths, {});
    p.savedStepCounters.assign(depths, {});
    p.teacherGapCount.assign(teachers + 1, 0);
    p.teacherPendingGapExcess.assign(teachers + 1, 0);
    p.teacherGapLimitState.assign(teachers + 1, 0);
    p.teacherShiftRanges.assign((teachers + 1) * 4 * kMaxDays, -1);
    // One cell per unit and snapshot, all starting as not placed.
    p.timetableSnapshots.assign(units * static_cast<std::size_t>(std::max(snapshots, 8)), kNoCell);
    // Depends on the stored count, so CountEquivalentRoomEntries must have run for this timetable.
    p.roomSnapshots.assign(static_cast<std::size_t>(EquivalentRoomCount()) * static_cast<std::size_t>(std::max(snapshots, 8)), 0);
    p.teacherWorkWords.assign(teachers + 1, 0);
    for (WordTable& level : p.levelWords) level.assign(static_cast<std::size_t>(std::max(snapshots - 6, 2)), 0);
    p.levelBytes.assign(teachers + 1, 0);
    p.levelRecords.assign(largest, 0);
    p.elementFlags.assign(largest, 0);
    p.elementWork.assign(largest, 0);
    p.fixedWork2016.assign(2016, 0);
    const std::size_t listTables[3] = {416, 416, 208};
    for (int i = 0; i < 3; ++i) p.preferenceListValues[i].assign(listTables[i], 0);
    if (ParameterWord(kRunListWord) & 0x500) {
      for (int u = 1; u <= w.units; ++u) {
        // Takes units that are split in a chain and whose first relation word has bits 12 and 13
        // clear.
        if ((w.base.unitRunFlags[u] & kRunSplitInChain) && ((WordAt(UnitRelationRecordAt(u), 0) >> 12) & 3) == 0) {
          p.runUnitList.push_back(static_cast<std::int16_t>(u));
        }
      }
    }
  } catch (const std::bad_alloc&) {
    services::ShowErrorById(services::kStrNoMemory);
    return false;
  }
  return true;
}

// The room and teacher bits equal the difficult bits that AnalyseShiftsAndDifficulty sets, so its
// findings and the record marks end up in the same place.
int LocalKindBit(int kind) { return kind == kGroups ? 0x01 : kind == kRooms ? 0x02 : 0x04; }

// Step 3: the elements that the user marked as difficult.
void MarkDifficultElements(int flags, ByteTable& local) {
  // Small runs skip this: with 30 or fewer units left to place, nothing is marked and local stays
  // all zero.
  if (!(flags & 0x20) || CurrentRunOptions().ignoreRecordMarks || !MoreUnplacedRunUnitsThan(30)) return;
  std::vector<std::uint8_t> shifts(512, 0);
  AnalyseShiftsAndDifficulty(local.data(), shifts.data());
  for (int kind = kGroups; kind <= kTeachers; ++kind) {
    for (int e = 0; e < ElementCountOfKind(kind) && e < static_cast<int>(local.size()); ++e) {
      // The record mark adds to the analysis: a room or teacher found difficult there keeps its
      // bit even without a mark, while for groups the mark alone decides.
      if (ElementRecordAt(kind, e)[kLevelByteOffset] & 0x80) {
        local[e] |= static_cast<std::uint8_t>(LocalKindBit(kind));
      } else if (kind == kGroups) {
        local[e] &= static_cast<std::uint8_t>(~0x01);
      }
    }
  }
}

// Step 4: the half bands of the periods follow ParameterBlock word 46.
void AdjustHalfBands() {
  const int mode = static_cast<std::int16_t>(ParameterWord(92));
  if (mode >= 3) return;
  const DerivedDayTables& dt = DayTables();
  const int periods = PeriodsPerDay();
  for (int p = 0; p < periods; ++p) {
    int v = dt.periodBandClass[p];
    if (v == 0) continue;
    if (mode == 2) v = 0;
    // Mode 0 drops a band that lies in the wrong half: class 1 after the first half, or class 2
    // inside it when the day has two halves. Mode 2 drops all bands, mode 1 keeps them as they
    // are.
    if (mode == 0 && ((v == 1 && p > dt.dayHalfRanges[1]) || (v == 2 && p <= dt.dayHalfRanges[1] && dt.dayHalfCount == 2))) v = 0;
    for (int d = 0; d < DayCount(); ++d) {
      // Written to the model's header, not to the working tables, so the bit outlasts the run.
      // Periods of band class 0 were skipped above and keep theirs.
      std::uint8_t& b = Model().header[kCellChoiceMarksOffset + d * periods + p];
      b = static_cast<std::uint8_t>(v != 0 ? b | 0x02 : b & ~0x02);
    }
  }
}

// Step 8: order, trait 0x08 and difficulty of each unit.
void RateUnits(WorkingTimetable& w, const ByteTable& local) {
  BaseTables& t = w.base;
  // Starts from plain unit order, with slot 0 unused; SortUnitsForPlacement rearranges it later.
  for (int u = 0; u <= w.units; ++u) t.unitPlacementOrder[u] = static_cast<std::int16_t>(u);
  for (int u = 1; u <= w.units; ++u) {
    if (IsUnitInvalid(u)) continue;
    int groups = 0;
    int teachers = 0;
    int rooms = 0;
    CountUnitElements(u, &groups, &teachers, &rooms, 1);
    // The size of a unit is its number of elements plus the other units of its chain.
    const int s = groups + teachers + rooms + CountChainUnits(u) - 1;
    // Only units that the run still has to place can get the trait: unplaced, not fixed, no simple
    // meeting and part of the run.
    if (!CurrentRunOptions().ignoreRecordMarks && t.unitCellTable[u] == kNoCell && GetUnitFixCode(u) == 0 &&
        !IsSimpleMeetingUnit(u) && (t.unitRunFlags[u] & kRunInRun)) {
      bool marked = false;
      auto bit = [&](int e, int b) { return e < static_cast<int>(local.size()) && (local[e] & b); };
      ForEachUnitEntry(u, [&](ConstWords e, const UnpackedUnitEntry& x) {
        if (bit(x.room, 0x02) || bit(x.teacher, 0x04)) marked = true;
        ForEachGroupOfEntry(e, [&](ConstWords, int g) { marked = marked || bit(g, 0x01); });
      });
      if (marked) t.unitTraitFlags[u] |= kTraitMarkedElement;
    }
    // Size fills the upper five bits and relations the lower three, so size weighs more. Size 5
    // with 2 relations gives 42; size 40 with 9 relations is capped to 255.
    w.placement.unitDifficulty[u] = ClampedByte((std::min(s, 31) << 3) | std::min(CountUnitRelations(u), 7));
  }
}

// Step 10: the chain bits of the elements used by every unit of long chains.
void MarkChainElements(WorkingTimetable& w, int mode) {
  BaseTables& t = w.base;
  ByteTable& flags = w.placement.elementFlags;
  // With the preset, the three pause bits 0x02, 0x04 and 0x08 start on and are taken away below;
  // without it they stay off.
  const bool preset = mode != 0 && ParameterWord(kChainFlagsWord) == 4;
  std::fill(flags.begin(), flags.end(), preset ? 0x0E : 0);
  // Serves as the visited mark here: 0xFF is untouched, 0 means the unit's chain has been walked,
  // so each chain is handled once.
  std::fill(t.unitPlacingSelection.begin(), t.unitPlacingSelection.end(), 0xFF);
  const int threshold = DayCount() * 3;
  const int options = DayTables().periodSetFlags;
  std::array<std::vector<int>, 4> counter;
  for (int k = kGroups; k <= kTeachers; ++k) counter[k].assign(flags.size(), 0);
  std::vector<std::uint8_t> partial(flags.size(), 0);
  for (int u = 1; u <= w.units; ++u) {
    if (IsUnitInvalid(u) || t.unitPlacingSelection[u] == 0) continue;
    std::array<std::vector<int>, 4> perChain;
    for (int k = kGroups; k <= kTeachers; ++k) perChain[k].assign(flags.size(), 0);
    const int size = CountChainUnits(u);
    for (int m = u; m != 0; m = NextChainMember(u, m)) {
      t.unitPlacingSelection[m] = 0;
      // Comes after the visited mark, so units without a chain are marked but not counted.
      if (size < 2 || ParameterWord(kChainsWord) == 0) continue;
      const bool paused = (t.unitRunFlags[m] & kRunMarkedSubject) == 0;
      auto count = [&](int kind, int e, int pauseBit, int chainBit) {
        if (e >= static_cast<int>(flags.size())) return;
        ++perChain[kind][e];
        // One use in a unit without the marked-subject flag is enough to lose the pause bit.
        if (paused) flags[e] &= static_cast<std::uint8_t>(~pauseBit);
        // The counter is compared before it grows: with 5 days the threshold is 15, and the
        // sixteenth use sets the chain bit.
        if (counter[kind][e]++ >= threshold) flags[e] |= static_cast<std::uint8_t>(chainBit);
      };
      std::vector<int> seen;
      ForEachUnitEntry(m, [&](ConstWords e, const UnpackedUnitEntry& x) {
        // Rooms count only if they have no equivalents and no extra rows, and if option bit 2 is
        // off.
        if (x.room != 0 && !(options & 2) && t.equivalentRoomNext[x.room] == x.room && t.roomRowStart[x.room] == 0) {
          count(kRooms, x.room, 0x04, 0x40);
        }
        if (x.teacher != 0 && !(options & 6)) count(kTeachers, x.teacher, 0x08, 0x80);
        ForEachGroupOfEntry(e, [&](ConstWords, int g) {
          // The seen list keeps a group named in several entries of one unit from being counted
          // more than once.
          if (g >= ElementCountOfKind(kGroups) || IsMultipleGroup(g) || std::find(seen.begin(), seen.end(), g) != seen.end()) return;
          seen.push_back(g);
          if (!(options & 1) || (GroupRecord(g)[145] & 0x1C) == 0) count(kGroups, g, 0x02, 0x20);
        });
      });
    }
    for (int k = kGroups; k <= kTeachers; ++k) {
      const int bit = k == kGroups ? 0x20 : k == kRooms ? 0x40 : 0x80;
      for (std::size_t e = 0; e < flags.size(); ++e) {
        // An element used in 2 units of a chain of 3 is partial. The bits are only collected here,
        // because a later chain could set the chain bit again; they are removed after the loop.
        if (perChain[k][e] > 0 && perChain[k][e] < size) partial[e] |= static_cast<std::uint8_t>(bit);
      }
    }
  }
  bool noClassPeriod = false;
  for (int p = 0; p < PeriodsPerDay(); ++p) noClassPeriod = noClassPeriod || IsNoClassPeriod(p);
  for (std::size_t e = 0; e < flags.size(); ++e) {
    flags[e] &= static_cast<std::uint8_t>(~partial[e]);
    // A single '-' period in the day drops the chain bits of rooms and teachers; the group bit
    // 0x20 stays.
    if (noClassPeriod) flags[e] &= static_cast<std::uint8_t>(~0xC0);
  }
}

void MarkFullGroups(WorkingTimetable& w) {
  BaseTables& t = w.base;
  for (int g = 0; g < ElementCountOfKind(kGroups); ++g) {
    if (t.multipleGroupRowStart[g] != 0) continue;
    const std::int16_t* row = GetElementTimetableRow(kGroups, g);
    const int free = static_cast<int>(std::count(row, row + w.cellsPerWeek, 0));
    // A group is full when its units need all the free cells it has: 4 free cells and 4 units mark
    // it, 5 free cells do not.
    if (free <= t.groupUnitCounts[g]) t.groupFullMarks[g] = 1;
  }
}

// The order matters: rooms are counted before allocation, local is filled before RateUnits reads
// it, and sorting needs the traits and difficulty that RateUnits writes. Any failure returns -1
// and leaves the release to the caller.
int BuildGeneratorSteps(int mode, int flags) {
  WorkingTimetable& w = Working();
  if (BuildBaseTables(mode != 999, flags & 0x1F) != 0) return -1;
  CountEquivalentRoomEntries();
  const services::WaitCursor wait;
  if (!AllocateGeneratorTables(w)) return -1;
  ByteTable local(static_cast<std::size_t>(std::max(w.largestElementCount, 1)), 0);
  MarkDifficultElements(flags, local);
  AdjustHalfBands();
  std::fill(w.base.unitFormatFlags.begin(), w.base.unitFormatFlags.end(), 0);
  FillUnitFormatFlags(w.base.unitFormatFlags.data());
  FillRoomTypeCapacities();
  FillMeetingLoads(flags);
  RateUnits(w, local);
  // Copies the marks into bit 0 of each record's mark byte, clearing it where there is none, so an
  // earlier selection 0 is replaced.
  if (CurrentRunOptions().storeMarksAsSelection) {
    for (int kind = kGroups; kind <= kTeachers; ++kind) {
      for (int e = 0; e < ElementCountOfKind(kind) && e < static_cast<int>(local.size()); ++e) {
        std::uint8_t& b = ElementRecordAt(kind, e)[kMarkByteOffset];
        b = static_cast<std::uint8_t>((local[e] & LocalKindBit(kind)) ? b | 1 : b & ~1);
      }
    }
  }
  MarkChainElements(w, mode);
  // Must follow MarkChainElements, which refills the flags whose 0x80 bit is removed here. Flag
  // 0x80 of the caller keeps the bits.
  if (!(flags & 0x80)) ClearTeacherMarkFlags();
  RecountTeacherGroupOccupancy();
  MarkFullGroups(w);
  if (ParameterWord(kConditionCheckWord) & 1) CheckTeacherConditions();
  SortUnitsForPlacement();
  BuildTeacherOccurrenceIndex();
  if (mode == 2 && DayTables().dayHalfCount == 2 &&
      (ParameterWord(104) == 0 || (ParameterWord(108) == 0 && ParameterWord(110) == 0))) {
    PlanTeacherHalfDays();
  }
  return 0;
}

}  // namespace

const RunCounts& PlacementRunCounts() { return SavedRunCounts(); }

// Changes only the bound: the unit order is not touched and the position is not checked.
void SetMovableRangeStart(int position) { SavedRunCounts().firstPlaced = position; }

// Moves a pending unit to the front of the movable range and takes it out of the run. A position
// outside the pending part returns false with nothing changed.
bool SetPendingUnitAside(int position) {
  WorkingTimetable& w = Working();
  RunCounts& counts = SavedRunCounts();
  WordTable& order = w.base.unitPlacementOrder;
  if (position < counts.firstUnplaced || position > w.units || static_cast<std::size_t>(position) >= order.size()) {
    return false;
  }
  const int unit = order[static_cast<std::size_t>(position)];
  // With firstPlaced 4, firstUnplaced 7 and position 9, the unit goes to 4 and those at 4 to 8
  // move up by one. The bounds become 5 and 8, and the order of the others is kept.
  std::rotate(order.begin() + counts.firstPlaced, order.begin() + position, order.begin() + position + 1);
  ++counts.firstPlaced;
  ++counts.firstUnplaced;
  --counts.unitsToPlace;
  if (w.base.unitTraitFlags[static_cast<std::size_t>(unit)] & kTraitMarkedElement) --counts.unitsToPlaceMarked;
  // Without this a new sort would rate the unit as pending again; with the flag cleared it falls
  // into class 3.
  w.base.unitRunFlags[static_cast<std::size_t>(unit)] &= static_cast<std::uint8_t>(~kRunInRun);
  return true;
}

// Four header bytes are saved around the build and put back on failure too. If a step fails, base
// and placement tables are both released, so no half-built set remains.
int BuildPlacementTables(int mode, int flags) {
  std::uint8_t* kept = Model().header.data() + kCellChoiceUnitOffset;
  const std::array<std::uint8_t, 4> saved = {kept[0], kept[1], kept[2], kept[3]};
  const int result = BuildGeneratorSteps(mode, flags);
  std::copy(saved.begin(), saved.end(), kept);
  if (result != 0) {
    FreeBaseTables(true);
    FreePlacementTables();
  }
  return result;
}

// Stops counting as soon as n is exceeded. Needs the base tables, since it reads the cells and run
// flags of the units.
bool MoreUnplacedRunUnitsThan(int n) {
  const WorkingTimetable& w = Working();
  int count = 0;
  for (int u = 1; u <= w.units; ++u) {
    if (IsUnitInvalid(u) || w.base.unitCellTable[u] != kNoCell || !(w.base.unitRunFlags[u] & kRunInRun)) continue;
    if (!IsSimpleMeetingUnit(u) && ++count > n) return true;
  }
  return false;
}

// Leaves the order in three parts: units the run may not move, then placed movable units, then
// those still to place. Each class runs from high to low difficulty, so the hardest pending unit
// comes first in its part.
void SortUnitsForPlacement() {
  WorkingTimetable& w = Working();
  BaseTables& t = w.base;
  RunCounts& counts = SavedRunCounts();
  counts = RunCounts{};
  // Class 4 is invalid or outside a marked-only run, 3 fixed or not in the run, 2 placed and
  // marked, 1 placed, 0 still to place.
  auto classOf = [&](int u) {
    const bool marked = (t.unitTraitFlags[u] & kTraitMarkedElement) != 0;
    if (IsUnitInvalid(u) || (CurrentRunOptions().markedUnitsOnly && !marked)) return 4;
    if (GetUnitFixCode(u) != 0 || !(t.unitRunFlags[u] & kRunInRun)) return 3;
    if (t.unitCellTable[u] == kNoCell) return 0;
    return marked ? 2 : 1;
  };
  std::vector<int> classes(static_cast<std::size_t>(w.units + 1), 0);
  for (int u = 1; u <= w.units; ++u) classes[u] = classOf(u);
  const ByteTable& difficulty = w.placement.unitDifficulty;
  // Difficulty stays below 256, so it can never outweigh the class: class 1 with difficulty 0
  // ranks 256, above class 0 with 255.
  auto rank = [&](int u) { return classes[u] * 256 + (difficulty.empty() ? 0 : difficulty[u]); };
  // A selection sort that takes, for each position, the first unit of the
  // highest rank from that position on and swaps it in; the positions of
  // each rank are kept in order so the same swaps are found without scanning.
  constexpr int kRanks = 5 * 256;
  std::vector<std::set<int>> positions(kRanks);
  for (int pos = 1; pos <= w.units; ++pos) positions[rank(t.unitPlacementOrder[pos])].insert(pos);
  // The highest rank only ever falls, because a swap moves units without changing their rank.
  int top = kRanks - 1;
  int placed = 0;
  int unplaced = 0;
  for (int pos = 1; pos <= w.units; ++pos) {
    while (positions[top].empty()) --top;
    const int best = *positions[top].begin();
    positions[top].erase(positions[top].begin());
    if (best != pos) {
      // The unit pushed out of pos now stands at best, so its set must follow; otherwise a later
      // step would pick a position that holds another unit.
      std::set<int>& moved = positions[rank(t.unitPlacementOrder[pos])];
      moved.erase(pos);
      moved.insert(best);
      std::swap(t.unitPlacementOrder[pos], t.unitPlacementOrder[best]);
    }
    const int u = t.unitPlacementOrder[pos];
    if (classes[u] == 0) {
      ++counts.unitsToPlace;
      if (t.unitTraitFlags[u] & kTraitMarkedElement) ++counts.unitsToPlaceMarked;
    } else {
      // Here unplaced counts every unit that is not pending, and placed only classes 3 and 4. With
      // 2 units of class 3 and 3 of class 1, firstPlaced becomes 3 and firstUnplaced 6.
      ++unplaced;
      if (classes[u] >= 3) ++placed;
    }
  }
  counts.firstPlaced = placed + 1;
  counts.firstUnplaced = unplaced + 1;
}

// Copies the index into one flat list: the units of teacher t lie from occurrenceStarts[t] up to,
// but not including, occurrenceStarts[t + 1]. If the index cannot be built or memory runs out,
// both tables are left empty.
void BuildTeacherOccurrenceIndex() {
  PlacementTables& p = Working().placement;
  const int teachers = ElementCountOfKind(kTeachers);
  p.occurrenceStarts.clear();
  p.occurrenceUnits.clear();
  if (BuildElementOccurrenceIndex(kTeachers, kUnitListKind) < 0) return;
  try {
    p.occurrenceStarts.assign(static_cast<std::size_t>(teachers + 1), 0);
    for (int t = 0; t < teachers; ++t) {
      const std::span<const std::uint16_t> units = OccurrencesOf(t);
      p.occurrenceUnits.insert(p.occurrenceUnits.end(), units.begin(), units.end());
      p.occurrenceStarts[t + 1] = static_cast<int>(p.occurrenceUnits.size());
    }
  } catch (const std::bad_alloc&) {
    p.occurrenceStarts.clear();
    p.occurrenceUnits.clear();
  }
  // Also reached after a failed allocation, so the temporary index is released either way.
  FreeElementOccurrenceIndex();
}

}  // namespace model
