// BuildBaseTables: allocates and fills every base table of the working
// timetable, or frees all it allocated and returns its failure value.
#include <cassert>
#include <new>

#include "services/message_boxes.h"
#include "model/records/parameter_offsets.h"
#include "model/working/working_flags.h"
#include "services/numbers.h"
#include "services/wait_cursor.h"
#include "model/records/condition_access.h"
#include "model/lists/criteria.h"
#include "model/records/element_totals.h"
#include "model/records/hour_sets.h"
#include "model/checks/list_checks.h"
#include "model/model.h"
#include "model/relations/multiple_groups.h"
#include "model/relations/multiple_rooms.h"
#include "model/relations/relations.h"
#include "model/relations/relations_multiple.h"
#include "model/relations/relations_ring_checks.h"
#include "model/lists/unit_queries_walk.h"
#include "model/working/working_timetable.h"
#include "model/selection/selection.h"

namespace model {
namespace {

// Checkpoint number reported when a multiple group has no usable extra record. The build goes on
// after it.
constexpr int kBadExtraRecordCheck = 379;
constexpr int kGroupChecksShown = 7;
// Byte offset of parameter word 49, so 98. The change search takes its depth limit from the same
// word.
constexpr int kSnapshotLevelsWord = 49 * 2;
// The subject type that gives an ordinary group its own row in groupType6Cells.
constexpr int kFreeLessonPosition = 6;

// Allocates zeroed tables; after the first failure (reported once with "No
// hay memoria") it allocates nothing more.
struct Allocator {
  // Sticky, and also set by callers when a step other than an allocation fails, so that one test
  // after a group of calls covers both.
  bool failed = false;
  template <typename T>
  void operator()(std::vector<T>& table, std::size_t count, T fill = T{}) {
    // The skipped tables stay empty. Callers may therefore request many tables in a row, but must
    // test failed before they index one.
    if (failed) return;
    try {
      // assign replaces the whole content, so a table holds only the fill value afterwards,
      // whatever it held before. A count of zero leaves it empty.
      table.assign(count, fill);
    } catch (const std::bad_alloc&) {
      failed = true;
      services::ShowErrorById(services::kStrNoMemory);
    }
  }
};

// Table sizes, fixed once for the whole build. Units are numbered from 1, so units includes the
// unused entry 0: 300 units give 301 entries.
struct Counts {
  std::size_t units, subjects, groups, rooms, teachers, largest, cells, periods, extras;
};

Counts CurrentCounts(const WorkingTimetable& w) {
  // A negative count becomes 0 here, because converted directly to an unsigned size it would turn
  // into a huge allocation.
  auto size = [](int n) { return static_cast<std::size_t>(n > 0 ? n : 0); };
  return Counts{size(w.units + 1),           size(ElementCountOfKind(kSubjects)), size(ElementCountOfKind(kGroups)),
                size(ElementCountOfKind(kRooms)), size(ElementCountOfKind(kTeachers)), size(w.largestElementCount),
                size(w.cellsPerWeek),       size(PeriodsPerDay()),              size(ElementCount(kCountExtraGroups))};
}

bool IsMarked(int kind, int element) { return IsRecordMarked(ElementRecordAt(kind, element)); }

// Step 3: the first tables, the group unit counts and the room index tables.
void AllocateFirstTables(const Counts& n, int flags, Allocator& alloc, BaseTables& t) {
  alloc(t.periodWork8, 8 * n.periods);
  if (flags & 1) {
    alloc(t.unitStreamCopy, static_cast<std::size_t>(TableUsedLength(kUnitTable)) + 2);
    alloc(t.teacherMatrixCopy, n.teachers * n.cells);
  }
  // CountGroupUnits must not start after a memory failure, so the result is tested here and not
  // only by the caller.
  if (alloc.failed) return;
  if (!CountGroupUnits()) {
    alloc.failed = true;
    return;
  }
  alloc(t.cellWorkPairs, 2 * n.cells + 1);
  // The index tables are built only while memory has held out. A null result sets the sticky flag,
  // which turns the remaining requests of this step into no-ops.
  if (!alloc.failed && BuildElementIndexTables(6) == nullptr) alloc.failed = true;
  alloc(t.unitSubjectWord, n.units);
  alloc(t.unitPlacementOrder, n.units);
  alloc(t.unitWorkWords, n.units);
  alloc(t.unitClusterNumbers, n.units);
  alloc(t.unitScratch, n.units);
  // Cell 0 is a real cell, so an unplaced unit needs the separate value kNoCell.
  alloc(t.unitCellTable, n.units, static_cast<std::uint8_t>(kNoCell));
  // Zero can stand for an ordinary group because part rows are appended behind the rows of the
  // groups themselves, so no multiple group ever starts at row 0.
  alloc(t.multipleGroupRowStart, n.groups);
  alloc(t.roomRowStart, n.rooms);
  alloc(t.multipleGroupRowCount, n.groups);
  alloc(t.multipleGroupDeclaredParts, n.groups);
  for (ByteTable* room : {&t.roomRowsNeeded, &t.roomChainCapacity, &t.smallerRoomOf, &t.largerRoomOf,
                          &t.associatedMultipleRoomOf, &t.multipleRoomOrdinal, &t.equivalentRoomNext}) {
    alloc(*room, n.rooms);
  }
  alloc(t.roomWord148, n.rooms);
}

// Step 5: the other group tables.
void AllocateGroupTables(const Counts& n, Allocator& alloc, BaseTables& t) {
  // One entry more than there are groups, so that the end mark fits even when every group is
  // listed.
  alloc(t.overfullMultipleGroupList, n.groups + 1);
  // Group 0 is a valid index, so both partner tables start at 255 and not at zero.
  alloc(t.groupPartnerLess, n.groups, static_cast<std::uint8_t>(kNoPartner));
  alloc(t.groupPartnerMore, n.groups, static_cast<std::uint8_t>(kNoPartner));
  for (WordTable* words : {&t.groupUnitCounts, &t.multipleGroupPartCounts, &t.multipleGroupExcess, &t.partnerDeficit,
                           &t.groupWorkWords}) {
    alloc(*words, n.groups);
  }
  alloc(t.groupFullMarks, n.groups);
  alloc(t.groupDayCounts, 8 * n.groups);
  alloc(t.groupEntryMarks, n.groups);
  if (n.extras > 0) alloc(t.extraGroupCellCounts, n.extras * n.cells);
}

// Step 6: part rows of the multiple groups; false after message 96.
bool LayOutGroupRows(WorkingTimetable& w, const Counts& n) {
  BaseTables& t = w.base;
  // Each group keeps the row of its own index, and the part rows follow. With 40 groups, a first
  // multiple group of 3 parts plus an extra row gets start 40 and count 4, and the next one starts
  // at 44.
  w.groupRowCount = static_cast<int>(n.groups);
  std::size_t overfull = 0;
  for (int g = 0; g < static_cast<int>(n.groups); ++g) {
    int k = IsMultipleGroup(g);
    if (k <= 0) continue;
    t.multipleGroupDeclaredParts[g] = static_cast<std::uint8_t>(k);
    if (GroupHasExtraPartRow(GroupRecord(g))) ++k;
    // The row count is stored in a byte.
    if (k > 255) k = 255;
    // The larger of the computed count and a count already in the table wins, so this step never
    // shrinks a group's rows.
    if (t.multipleGroupRowCount[g] < k) {
      t.multipleGroupRowCount[g] = static_cast<std::uint8_t>(k);
    } else {
      k = t.multipleGroupRowCount[g];
    }
    // The counts differ when the group has an extra part row or when a larger count was already
    // stored. Either way the group goes on the list.
    if (t.multipleGroupRowCount[g] != t.multipleGroupDeclaredParts[g]) {
      t.overfullMultipleGroupList[overfull++] = static_cast<std::uint8_t>(g);
    }
    t.multipleGroupRowStart[g] = static_cast<std::int16_t>(w.groupRowCount);
    w.groupRowCount += k;
    // The limit covers the groups' own rows as well as the part rows: a total of 1280 passes and
    // 1281 fails. It also keeps every row start well within an int16.
    if (w.groupRowCount > kMaxGroupRows) {
      services::ShowErrorById(kTooManyMultipleGroupsMessage);
      return false;
    }
    // Without a valid extra record only the per-cell counts are skipped. The group keeps the part
    // rows assigned above.
    const int extra = GetGroupExtraIndex(g);
    if (extra < 0 || static_cast<std::size_t>(extra) >= n.extras) {
      services::Checkpoint(kBadExtraRecordCheck);
      continue;
    }
    const int firstFree = MultipleGroupFirstFreeCount(g);
    // The extra records follow the ordinary groups in the same list: with 40 groups, extra record
    // 2 is element 42.
    const std::uint8_t* grid = ElementRecordAt(kGroups, static_cast<int>(n.groups) + extra);
    std::uint8_t* row = t.extraGroupCellCounts.data() + static_cast<std::size_t>(extra) * n.cells;
    const int periods = PeriodsPerDay();
    for (int cell = 0; cell < static_cast<int>(n.cells); ++cell) {
      // A non-negative firstFree applies to the whole week; otherwise each cell has its own count
      // in the grid. Cells run day by day, so with 6 periods cell 14 is day 2, period 2, both
      // counted from 0.
      row[cell] = static_cast<std::uint8_t>(firstFree >= 0 ? firstFree
                                                          : GetGridCount(grid, cell / periods, cell % periods));
    }
  }
  t.overfullMultipleGroupList[overfull] = kListEnd;
  return true;
}

// Step 7: part rows of the rooms, one consecutive block per chain of larger
// rooms, smallest room first. Returns the number of rooms with part rows.
int LayOutRoomRows(WorkingTimetable& w, const Counts& n) {
  BaseTables& t = w.base;
  // As with the groups, rows below n.rooms belong to the rooms themselves and part rows are
  // appended. With 20 rooms, room 3 needing 2 rows and its larger room 7 needing 4 get starts 20
  // and 22, and the next chain begins at 26.
  w.roomRowCount = static_cast<int>(n.rooms);
  int ordinal = 0;
  for (std::size_t r = 0; r < n.rooms; ++r) {
    if (t.roomRowsNeeded[r] == 0) continue;
    // The ordinal follows the room index and not the chain. It selects the room's row in
    // unitMultipleRoomFit, so it must be given before the skip below.
    t.multipleRoomOrdinal[r] = static_cast<std::uint8_t>(ordinal++);
    // A room that has a smaller one gets its rows when the walk from the smallest room of its
    // chain reaches it.
    if (t.smallerRoomOf[r] != 0) continue;
    std::size_t j = r;
    // Room 0 ends the chain. The step count bounds the walk even if the links form a circle.
    for (std::size_t step = 0; j != 0 && j < n.rooms && step < n.rooms; ++step, j = t.largerRoomOf[j]) {
      t.roomRowStart[j] = static_cast<std::int16_t>(w.roomRowCount);
      w.roomRowCount += t.roomRowsNeeded[j];
    }
  }
  return ordinal;
}

// Step 9: the matrices and the per-kind, per-teacher, per-unit and per-cell
// tables.
void AllocateMainTables(WorkingTimetable& w, const Counts& n, Allocator& alloc) {
  BaseTables& t = w.base;
  // The row totals come from the two layout steps, which must therefore have run. Part rows are
  // included, so these matrices can have more rows than there are groups or rooms.
  alloc(t.matrix[kGroups], static_cast<std::size_t>(w.groupRowCount) * n.cells);
  alloc(t.matrix[kRooms], static_cast<std::size_t>(w.roomRowCount) * n.cells);
  alloc(t.matrix[kTeachers], n.teachers * n.cells);
  // Indexed by kind, so the order must match the kind constants.
  const std::array<std::size_t, 4> perKind = {n.subjects, n.groups, n.rooms, n.teachers};
  for (int kind = 0; kind < 4; ++kind) {
    alloc(t.elementUnplacedCounts[kind], 2 * perKind[kind]);
    // Subjects have only the unplaced counts and no run tables.
    if (kind == kSubjects) continue;
    alloc(t.elementRunBalance[kind], perKind[kind]);
    alloc(t.elementOddRuns[kind], perKind[kind]);
  }
  for (ByteTable& slot : t.teacherConditionTable) alloc(slot, n.teachers);
  for (int i = 0; i < 3; ++i) {
    alloc(t.teacherHalfDayCounts[i], 16 * n.teachers);
    alloc(t.teacherFullHalfDays[i], n.teachers);
    alloc(t.teacherWholeDayLimit[i], n.teachers);
    alloc(t.teacherHalfDayLimits[i], 2 * n.teachers);
    alloc(t.unplacedChainCounts[i], n.teachers);
  }
  for (ByteTable* one : {&t.teacherMaxDays, &t.teacherDayPattern, &t.teacherDaysAtMaximum, &t.teacherWarnings,
                         &t.teacherTypeFlags, &t.teacherOtherTypeCount, &t.teacherUnplacedOutCount,
                         &t.teacherRingOf, &t.teacherClassGapLimit, &t.teacherWeekGapLimit[0],
                         &t.teacherWeekGapLimit[1], &t.typeCounters[0], &t.typeCounters[1]}) {
    alloc(*one, n.teachers);
  }
  alloc(t.teacherBandDayCounts, 32 * n.teachers);
  alloc(t.teacherModuleDayCounts, 8 * n.teachers);
  alloc(t.teacherNonMeetingCounts, 16 * n.teachers);
  alloc(t.teacherLimitedCounts, 16 * n.teachers);
  alloc(t.teacherCellBandCounts, 4 * n.teachers);
  alloc(t.teacherCellBandCountsB, 4 * n.teachers);
  // These three have the largest element count because an index may be that of another kind.
  // elementTypeMarks, for one, is indexed by teacher and by group.
  alloc(t.teacherType5Count, n.largest);
  alloc(t.elementWorkTable, n.largest);
  alloc(t.elementTypeMarks, n.largest);
  for (ByteTable& work : t.teacherWorkBytes) alloc(work, n.teachers);
  alloc(t.teacherWork11, 11 * n.teachers);
  alloc(t.teacherWork32, 32 * n.teachers);
  for (ByteTable* unit : {&t.unitRunFlags, &t.unitTraitFlags, &t.unitChainFlags, &t.unitSubjectFlags,
                          &t.unitIncompatibleCount, &t.unitElementCount, &t.unitPlacingSelection,
                          &t.unitFormatFlags, &t.unitChainRunFlags, &t.unitWorkBytes[0], &t.unitWorkBytes[1]}) {
    alloc(*unit, n.units);
  }
  alloc(t.subjectCellTable, n.subjects * n.cells);
  alloc(t.cellWorkWords, n.cells);
  alloc(t.cellWork4, 4 * n.cells);
  alloc(t.cellWork16, 16 * n.cells);
  alloc(t.cellWork1, n.cells);
  alloc(t.teacherScratchRow, n.cells);
  alloc(t.teacherGapList, 2 * n.cells + 1);
  alloc(t.conditionElementCounts, static_cast<std::size_t>(kConditionBits));
  // Code 0 would mean kind 0, index 0, so empty slots need a value of their own.
  alloc(t.conditionElementCodes, static_cast<std::size_t>(kConditionBits * kConditionElementSlots), kNoConditionElement);
}

// Step 11: run membership, marks, types and group unit counts of each unit.
void FirstUnitPass(WorkingTimetable& w, const Counts& n) {
  BaseTables& t = w.base;
  RunParameterRecords& run = w.runParameters;
  const RunSetup& setup = w.runSetup;
  // Holds for each group the last unit that named it. Units start at 1, so 0 means none yet, and
  // nothing has to be cleared between units.
  std::vector<int> seenInUnit(n.groups, 0);
  for (int u = 1; u <= w.units; ++u) {
    if (IsUnitInvalid(u)) continue;
    int flags = IsUnitInRun(u, t.unitPlacingSelection.data()) ? kRunInRun : 0;
    // A placed unit is in the run whatever the selection says. An unplaced one loses the bit when
    // the run leaves such units out. Both branches assign the whole value, so they must come
    // before the group flag is added below.
    if (IsPlacedHeader(WordAt(UnitEntryListAt(u), 0))) {
      flags = kRunInRun;
    } else if (setup.leaveUnplacedOut) {
      flags = 0;
    }
    int marked = 0;
    ForEachUnitEntry(u, [&](ConstWords entry, const UnpackedUnitEntry& e) {
      if (IsMarked(kSubjects, e.subject) || IsMarked(kRooms, e.room) || IsMarked(kTeachers, e.teacher)) {
        marked = kTraitMarkedElement;
      }
      const int type = GetSubjectField156Low(e.subject);
      if (e.teacher != 0 && type >= 1 && type <= 5 && static_cast<std::size_t>(e.teacher) < n.teachers) {
        // Types 1 to 5 all mark the teacher for a block of type cells. Type 4 additionally sets a
        // flag on the teacher and bit 0 of the summary.
        if (type == 4) {
          run.typeSummaryBits |= 1;
          t.teacherTypeFlags[e.teacher] |= 0x08;
        }
        // Bit 2 belongs to teachers and bit 1 to groups. Teacher 7 and group 7 share one byte
        // without disturbing each other. Testing the bit first counts each teacher once.
        if (!(t.elementTypeMarks[e.teacher] & 2)) {
          t.elementTypeMarks[e.teacher] |= 2;
          ++run.teachersWithTypeMarks;
        }
      }
      ForEachGroupOfEntry(entry, [&](ConstWords, int g) {
        if (static_cast<std::size_t>(g) >= n.groups) return;
        flags |= kRunHasGroups;
        if (IsMarked(kGroups, g)) marked = kTraitMarkedElement;
        const bool ordinary = t.multipleGroupRowStart[g] == 0;
        if (ordinary && !IsFictitiousElement(kGroups, g)) t.unitTraitFlags[u] |= kTraitOrdinaryGroup;
        if (type == kFreeLessonPosition && ordinary && !(t.elementTypeMarks[g] & 1)) {
          t.elementTypeMarks[g] |= 1;
          ++run.groupsWithType6;
        }
        // An ordinary group counts once per unit, a multiple group once per mention. If three
        // entries of a unit name the same group, the count grows by 1 for an ordinary group and by
        // 3 for a multiple one.
        if (!ordinary || seenInUnit[g] != u) ++t.groupUnitCounts[g];
        seenInUnit[g] = u;
      });
    });
    // Must precede the next two lines, so that an ignored mark neither sets the trait nor pulls
    // the unit into the run.
    if (setup.dropMarkedElements) marked = 0;
    t.unitTraitFlags[u] |= static_cast<std::uint8_t>(marked);
    // A marked element brings an unplaced unit into the run even when the selection left it out,
    // unless unplaced units are excluded altogether.
    if (marked && !setup.leaveUnplacedOut) flags |= kRunInRun;
    t.unitRunFlags[u] = static_cast<std::uint8_t>(flags);
  }
}

// Step 12: element counts of the units and the type-5 cover of the teachers.
void SecondUnitPass(WorkingTimetable& w, const Counts& n) {
  BaseTables& t = w.base;
  for (int u = 1; u <= w.units; ++u) {
    if (IsUnitInvalid(u)) continue;
    const int count = CountUnitElementsForCriterion(u, nullptr);
    // Counts above 255 are stored as 255 so that they do not wrap in the byte.
    t.unitElementCount[u] = static_cast<std::uint8_t>(count < 255 ? count : 255);
    // Set by FirstUnitPass, which must have run for all units before this pass.
    const bool hasGroups = (t.unitRunFlags[u] & kRunHasGroups) != 0;
    ForEachUnitEntry(u, [&](ConstWords, const UnpackedUnitEntry& e) {
      if (e.teacher == 0 || static_cast<std::size_t>(e.teacher) >= n.teachers) return;
      ByteTable& counter = GetSubjectField156Low(e.subject) == 5 ? t.teacherType5Count : t.teacherOtherTypeCount;
      // Entries of type 5 count in any unit, other entries only in units with groups.
      if (&counter == &t.teacherOtherTypeCount && !hasGroups) return;
      if (counter[e.teacher] < 255) ++counter[e.teacher];
    });
  }
  // Teacher 0 means no teacher. The flag needs at least one type-5 entry and no fewer others: 2
  // against 5 sets it, 6 against 5 does not.
  for (std::size_t teacher = 1; teacher < n.teachers; ++teacher) {
    if (t.teacherType5Count[teacher] > 0 && t.teacherType5Count[teacher] <= t.teacherOtherTypeCount[teacher]) {
      t.teacherTypeFlags[teacher] |= 0x01;
      w.runParameters.typeSummaryBits |= 2;
    }
  }
}

// Step 13: partner groups, the one with fewer units first.
void PairPartnerGroups(BaseTables& t, const Counts& n) {
  for (std::size_t g = 0; g < n.groups; ++g) {
    const int p = GroupPartnerPlusOne(GroupRecord(static_cast<int>(g))) - 1;
    // A group without a partner gives p = -1. Skipping p <= g handles a pair only from its
    // lower-numbered group, so it is not entered twice.
    if (p < 0 || static_cast<std::size_t>(p) >= n.groups || static_cast<std::size_t>(p) <= g) continue;
    // groupPartnerLess[x] names the partner with fewer units than x, and groupPartnerMore[x] the
    // one with more. If group 3 has 12 units and group 8 has 10, Less[3] = 8 and More[8] = 3. On a
    // tie the lower-numbered group is treated as the one with fewer.
    if (t.groupUnitCounts[p] < t.groupUnitCounts[g]) {
      t.groupPartnerLess[g] = static_cast<std::uint8_t>(p);
      t.groupPartnerMore[p] = static_cast<std::uint8_t>(g);
    } else {
      t.groupPartnerLess[p] = static_cast<std::uint8_t>(g);
      t.groupPartnerMore[g] = static_cast<std::uint8_t>(p);
    }
  }
}

// Out-of-range periods give 0, which can also be a stored value, so callers that look at
// neighbours test the ends of the day themselves.
int SlotOfPeriod(int period) {
  return period >= 0 && period < kMaxPeriods ? Model().header[kPerPeriodBytesOffset + period] : 0;
}

// Step 14: the same-timetable rings and their tables.
bool NumberTeacherRings(WorkingTimetable& w, const Counts& n, Allocator& alloc) {
  BaseTables& t = w.base;
  if (!CheckTeacherRings()) return false;
  // The table was allocated with zeros, but 0 is the number of the first ring.
  std::fill(t.teacherRingOf.begin(), t.teacherRingOf.end(), static_cast<std::uint8_t>(kNoRing));
  w.ringCount = 0;
  for (int teacher = 1; teacher < static_cast<int>(n.teachers); ++teacher) {
    const int next = NextSameTimetableTeacher(teacher);
    // Skips teachers without a link, those linked to themselves, and those already numbered
    // through an earlier member of their ring.
    if (next == 0 || next == teacher || t.teacherRingOf[teacher] != kNoRing) continue;
    // Starting at the next teacher makes the walk end on the starting one, which closes the ring.
    // For 4, 9, 12 and back to 4, the members 9, 12 and 4 get the same number, and only then does
    // ringCount advance.
    int member = next;
    for (int step = 0; step <= kTeacherRingSteps && member != 0; ++step) {
      t.teacherRingOf[member] = static_cast<std::uint8_t>(w.ringCount);
      if (member == teacher) {
        ++w.ringCount;
        break;
      }
      member = NextSameTimetableTeacher(member);
    }
  }
  // Without rings the ring tables stay empty and the slot bounds are not filled in.
  if (w.ringCount == 0) return true;
  const std::size_t rings = static_cast<std::size_t>(w.ringCount);
  alloc(t.ringFreeSlots, rings);
  alloc(t.ringCellCounts, rings * n.cells);
  alloc(t.ringWork, 32 * rings);
  alloc(t.isolatedNoClassSlot, static_cast<std::size_t>(kMaxPeriods));
  if (alloc.failed) return false;
  const int periods = PeriodsPerDay();
  for (int p = 0; p < periods; ++p) {
    if (Parameters()[kPeriodLabel2Offset + p] != '-') continue;
    const int slot = SlotOfPeriod(p);
    // A slot is marked only if a single period with the '-' label makes it up. With slots 0, 0, 1,
    // 2, 2, such a label on period 2 marks slot 1, while one on period 0 marks nothing because
    // period 1 shares its slot.
    const bool apartBefore = p == 0 || SlotOfPeriod(p - 1) != slot;
    const bool apartAfter = p == periods - 1 || SlotOfPeriod(p + 1) != slot;
    if (apartBefore && apartAfter && slot < kMaxPeriods) t.isolatedNoClassSlot[slot] = 1;
  }
  const std::array<int, 4>& ranges = DayTables().dayHalfRanges;
  for (int i = 0; i < 4; ++i) w.ringSlotBounds[i] = SlotOfPeriod(ranges[i]);
  return true;
}

// Step 15: one shared block of per-cell rows for the marked elements.
void AllocateTypeRows(const ByteTable& marks, int bit, std::size_t elements, std::size_t cells,
                      std::vector<std::int32_t>& rows, ByteTable& block, Allocator& alloc) {
  alloc(rows, elements, std::int32_t{-1});
  if (alloc.failed) return;
  std::int32_t next = 0;
  // Marked elements are numbered without gaps, so the block holds only their rows. If elements 3
  // and 8 are marked and a week has 45 cells, they get rows 0 and 1, the block has 90 bytes and
  // element 8 starts at byte 45.
  for (std::size_t e = 0; e < elements && e < marks.size(); ++e) {
    if (marks[e] & bit) rows[e] = next++;
  }
  // With no marked element the block stays empty and every row index is -1.
  if (next > 0) alloc(block, static_cast<std::size_t>(next) * cells);
}

// Step 16: the counter codes and the run parameters of the set-up.
void FillRunParameters(WorkingTimetable& w) {
  RunParameterRecords& run = w.runParameters;
  run.counterCodeBits = {};
  run.counterCodeLetters = {};
  constexpr char kLetters[] = "MT1234";
  for (int code = 0; code < 4; ++code) {
    for (int i = 0; i < 8; ++i) {
      const char c = static_cast<char>(Parameters()[kCounterCodesOffset + 8 * code + i]);
      const char* found = c == 0 ? nullptr : std::char_traits<char>::find(kLetters, 6, c);
      // A code ends at its first zero or at the first character outside the letter list, and
      // whatever follows is ignored.
      if (found == nullptr) break;
      const int column = static_cast<int>(found - kLetters);
      // The bits tell which letters occur, the counts how often. The code MM1 sets bits 0 and 2,
      // so 0x05, with counts 2 for M and 1 for 1.
      run.counterCodeBits[code] |= static_cast<std::uint8_t>(1 << column);
      ++run.counterCodeLetters[code][column];
    }
  }
  for (int i = 0; i < 4; ++i) {
    // Entries 0 to 3 hold the implied-subjects choices, entries 4 to 7 the type fields.
    run.respectLevels[i] = static_cast<std::uint8_t>(GetImpliedSubjectsChoice(i));
    run.respectLevels[4 + i] = static_cast<std::uint8_t>(GetTypeFieldOfParam154(i));
  }
  run.bandDoubleDayBits = 0;
  for (int band = kBandPairs - 1; band >= 0; --band) {
    if (CheckBandDoubleDays(band)) run.bandDoubleDayBits |= 1 << band;
  }
}

int BuildSteps(bool rebuild, int buildFlags) {
  WorkingTimetable& w = Working();
  w.largestElementCount = GetLargestElementCount();
  w.cellsPerWeek = DayCount() * PeriodsPerDay();
  // Cell numbers are kept in bytes (the gap list, the unit cells).
  assert(w.cellsPerWeek <= kMaxCells);
  w.snapshotCount = ParameterWord(kSnapshotLevelsWord) + 8;
  // FirstUnitPass adds to these counters and bits, so values from an earlier build must be cleared
  // first.
  w.runParameters = RunParameterRecords{};
  w.load = LoadResults{};
  // Passed in with the checks to show; on return it carries the failure bits tested below.
  int roomFlags = kRoomChecksShown;
  CheckMultipleRooms(&roomFlags);
  if (roomFlags & kRoomCheckFailureFlags) return -1;
  // The index has to be renewed before the unit records are checked and the units counted.
  if (rebuild && RebuildUnitIndex() == nullptr) return -1;
  if (CheckUnitRecords() != 0) return -1;
  w.units = UnitCount();
  const services::WaitCursor wait;
  const Counts n = CurrentCounts(w);
  Allocator alloc;
  BaseTables& t = w.base;
  AllocateFirstTables(n, buildFlags, alloc, t);
  if (alloc.failed) return -1;
  // Room 0 stands for no room and keeps its zeros. LayOutRoomRows follows these links, so they
  // must be complete before it runs.
  for (std::size_t r = 1; r < n.rooms; ++r) {
    t.smallerRoomOf[r] = static_cast<std::uint8_t>(FindSmallerRoom(static_cast<int>(r)));
    t.largerRoomOf[r] = static_cast<std::uint8_t>(GetLargerRoom(static_cast<int>(r)));
    t.associatedMultipleRoomOf[r] = static_cast<std::uint8_t>(GetAssociatedMultipleRoom(static_cast<int>(r)));
  }
  // The model keeps a raw pointer into this table, so the table must not be resized while the
  // pointer is in use.
  Model().workingUnitCells = t.unitCellTable.data();
  Model().workingUnitCellCount = static_cast<int>(n.units);
  AllocateGroupTables(n, alloc, t);
  if (alloc.failed) return -1;
  int groupFlags = kGroupChecksShown;
  CheckMultipleGroups(&groupFlags);
  if (!CheckGroupRoomOccupancy()) return -1;
  if (!LayOutGroupRows(w, n)) return -1;
  const int roomsWithRows = LayOutRoomRows(w, n);
  if (roomsWithRows > 0) {
    alloc(t.unitMultipleRoomFit, n.units * static_cast<std::size_t>(roomsWithRows));
    if (alloc.failed) return -1;
    for (std::size_t r = 1; r < n.rooms; ++r) {
      if (t.roomRowsNeeded[r] == 0) continue;
      // One row of n.units bytes per room with part rows, chosen by ordinal. With 301 entries per
      // row, the room with ordinal 2 starts at byte 602.
      std::uint8_t* row = t.unitMultipleRoomFit.data() + t.multipleRoomOrdinal[r] * n.units;
      for (int u = 1; u <= w.units; ++u) {
        row[u] = static_cast<std::uint8_t>(CountUnitRoomUsesInWorkingTimetable(static_cast<int>(r), u));
      }
    }
  }
  AllocateMainTables(w, n, alloc);
  if (alloc.failed) return -1;
  AdoptPlacingSortState();
  // The selection table is handed over here before FirstUnitPass passes it to IsUnitInRun for each
  // unit.
  if (w.units > 0) UnitMatchesCriteria(1, t.unitPlacingSelection.data());
  // The order matters: SecondUnitPass reads the group flag set here, and PairPartnerGroups
  // compares the group unit counts added up here.
  FirstUnitPass(w, n);
  SecondUnitPass(w, n);
  PairPartnerGroups(t, n);
  if (!NumberTeacherRings(w, n, alloc)) return -1;
  // Runs after FirstUnitPass has set the marks. Bit 2 selects teachers and bit 1 groups, matching
  // the two uses of elementTypeMarks.
  AllocateTypeRows(t.elementTypeMarks, 2, n.teachers, n.cells, t.teacherTypeRow, t.teacherTypeCells, alloc);
  AllocateTypeRows(t.elementTypeMarks, 1, n.groups, n.cells, t.groupType6Row, t.groupType6Cells, alloc);
  alloc(t.fixedWork1536, 1536);
  alloc(t.fixedWork192, 192);
  if (alloc.failed) return -1;
  FillRunParameters(w);
  // Loading comes last because it fills the tables prepared above. A conflict count other than 0
  // becomes the result of the whole build.
  return LoadWorkingTimetable();
}

}  // namespace

// Subjects are left out: the tables of this size are indexed by groups, rooms or teachers.
int GetLargestElementCount() {
  int largest = ElementCountOfKind(kGroups);
  if (ElementCountOfKind(kRooms) > largest) largest = ElementCountOfKind(kRooms);
  if (ElementCountOfKind(kTeachers) > largest) largest = ElementCountOfKind(kTeachers);
  return largest;
}

int BuildBaseTables(bool rebuildUnitIndex, int buildFlags) {
  // A build starts from empty tables, so one left from an earlier command is never mixed in. The
  // unit index is kept, since BuildSteps renews it only on request.
  FreeBaseTables(false);
  const int result = BuildSteps(rebuildUnitIndex, buildFlags);
  // This covers every early return of BuildSteps, which frees nothing itself, and also a load that
  // met conflicts. The unit index is dropped only if this call was asked to rebuild it.
  if (result != 0) FreeBaseTables(rebuildUnitIndex);
  return result;
}

}  // namespace model
