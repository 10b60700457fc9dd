// LoadWorkingTimetable: the element marks, the teacher conditions of the run,
// the room links, the unit descriptions and then every placed unit, class by
// class, stopping at the first inconsistency of the stored timetable.
#include "model/working/working_timetable_load.h"
#include "model/working/chain_placement.h"

#include <algorithm>
#include <vector>

#include "model/records/parameter_offsets.h"
#include "model/working/working_flags.h"
#include "services/message_boxes.h"
#include "services/wait_cursor.h"
#include "model/working/enter_class.h"
#include "model/working/generation_prep.h"
#include "model/checks/list_checks.h"
#include "model/model.h"
#include "model/working/occupancy.h"
#include "model/fields/totals_buffer.h"
#include "model/relations/relations_ring_checks.h"
#include "model/lists/unit_descriptions.h"
#include "model/lists/unit_chain_members.h"
#include "model/lists/unit_queries_walk.h"

namespace model {
namespace {

// Bits 4 to 9 of the flags CheckMultipleRooms gives back. One of them is enough for
// StartChecksPass to refuse the load; bits 0 to 3 do not stop it.
constexpr int kLoadRoomCheckFailureFlags = 0x3F0;
constexpr int kGapLimitWord = 120;  // ParameterBlock word 60

// A teacher value: record byte, shift and width; the letter that switches it
// off and the value then used.
struct TeacherValue {
  // 0 marks a value that no letter can switch off; ValueOf then goes straight to the record.
  int letter;
  int offset;
  int shift;
  int width;
  int off;
};

// Condition slots 0..16 (slots 2 and 8 are counted, not loaded).
constexpr TeacherValue kTeacherValueSlots[kTeacherConditionSlots] = {
    {84, 147, 0, 5, 0},   {86, 156, 0, 7, 96},  {0, 0, 0, 0, 0},      {90, 157, 0, 8, 96},
    {92, 151, 0, 5, 31},  {96, 152, 0, 5, 31},  {85, 145, 5, 3, 7},   {80, 153, 0, 5, 31},
    {0, 0, 0, 0, 0},      {105, 169, 0, 8, 252}, {106, 170, 0, 8, 252}, {116, 198, 0, 8, 252},
    {117, 199, 0, 8, 252}, {107, 171, 0, 8, 0},  {108, 172, 0, 8, 0},  {118, 200, 0, 8, 0},
    {119, 201, 0, 8, 0}};
// Byte 148 holds three values: bits 0 to 2 are read here, bits 3 and 4 by kDayPattern and bits 5
// to 7 by kHalfDays[0][0].
constexpr TeacherValue kMaxDaysValue = {82, 148, 0, 3, 7};
constexpr TeacherValue kDayPattern = {83, 148, 3, 2, 0};
constexpr TeacherValue kBandLimits[4] = {{88, 197, 0, 8, 96}, {104, 175, 0, 8, 96}, {110, 191, 0, 8, 96}, {111, 194, 0, 8, 96}};
constexpr TeacherValue kModuleLimit = {103, 166, 0, 8, 96};
constexpr TeacherValue kWholeDay[3] = {{87, 147, 5, 3, 7}, {94, 150, 5, 3, 7}, {98, 153, 5, 3, 7}};
constexpr TeacherValue kHalfDays[3][2] = {{{89, 148, 5, 3, 0}, {91, 149, 5, 3, 0}},
                                          {{93, 151, 5, 3, 0}, {95, 152, 5, 3, 0}},
                                          {{97, 154, 5, 3, 0}, {99, 155, 5, 3, 0}}};

// Shifts the field down and masks it to its width. Slot 6 with record byte 0xA3 gives (0xA3 >> 5)
// & 7 = 5; with letter 85 ignored in the run it gives 7 whatever the record holds.
int ValueOf(int teacher, const TeacherValue& v) {
  if (v.letter != 0 && IsTeacherConditionIgnoredInRun(v.letter)) return v.off;
  return (TeacherRecord(teacher)[v.offset] >> v.shift) & ((1 << v.width) - 1);
}

std::uint8_t Byte(int v) { return static_cast<std::uint8_t>(v); }

// The availability mark takes bit 7 of each cell and leaves the lower seven bits at 0 for the
// class count that EnterUnit adds.
void LoadSubjectCells(WorkingTimetable& w) {
  const int periods = PeriodsPerDay();
  for (int s = 0; s < ElementCountOfKind(kSubjects); ++s) {
    const std::uint8_t* grid = AvailabilityGrid(SubjectRecord(s));
    for (int cell = 0; cell < w.cellsPerWeek; ++cell) {
      w.base.subjectCellTable[s * w.cellsPerWeek + cell] = GetGridMark(grid, cell / periods, cell % periods) ? 128 : 0;
    }
  }
}

// These tables are counted up during the load, so a second load must start them from zero again.
// This has to run before LoadElements, which stores limits in spare bytes of some of the same
// rows.
void ClearCountedTables(BaseTables& t) {
  for (ByteTable* table : {&t.teacherConditionTable[8], &t.teacherConditionTable[2], &t.teacherUnplacedOutCount,
                           &t.teacherBandDayCounts, &t.teacherModuleDayCounts, &t.groupDayCounts,
                           &t.teacherDaysAtMaximum, &t.teacherNonMeetingCounts, &t.teacherLimitedCounts,
                           &t.teacherCellBandCounts, &t.teacherCellBandCountsB, &t.teacherHalfDayCounts[0],
                           &t.teacherHalfDayCounts[1], &t.teacherHalfDayCounts[2], &t.teacherFullHalfDays[0],
                           &t.teacherFullHalfDays[1], &t.teacherFullHalfDays[2], &t.teacherTypeCells,
                           &t.groupType6Cells}) {
    std::fill(table->begin(), table->end(), 0);
  }
  for (WordTable& counts : t.elementUnplacedCounts) std::fill(counts.begin(), counts.end(), 0);
}

// Ors the band bits of the week's cells together: cells with 0x10 and 0x41 give 0x50, so the first
// and the third band are in use.
int UsedBandBits(int cells) {
  int bits = 0;
  for (int cell = 0; cell < cells && cell < 256; ++cell) bits |= Parameters()[kCellBandOffset + cell];
  return bits & 0xF0;
}

void LoadTeacherValues(BaseTables& t, int teacher, int bandBits, int days) {
  for (int s = 0; s < kTeacherConditionSlots; ++s) {
    if (s == 2 || s == 8) continue;
    int value = ValueOf(teacher, kTeacherValueSlots[s]);
    // Slot 0 carries the top bit of byte 156 above its five-bit minimum, which is why
    // CheckTeacherConditions masks the slot with 0x1F. The lower seven bits of that byte are slot
    // 1.
    if (s == 0 && !IsTeacherConditionIgnoredInRun(84)) value |= TeacherRecord(teacher)[156] & 0x80;
    // Slots 13 to 16 belong to the bits 0x10, 0x20, 0x40 and 0x80. Slot 15 is set to 0 when no
    // cell of the week carries 0x40, so a band without cells asks nothing of the teacher.
    if (s >= 13 && (bandBits & (0x10 << (s - 13))) == 0) value = 0;
    t.teacherConditionTable[s][teacher] = Byte(value);
  }
  t.teacherMaxDays[teacher] = Byte(ValueOf(teacher, kMaxDaysValue));
  t.teacherDayPattern[teacher] = Byte(ValueOf(teacher, kDayPattern));
  // A teacher has 32 bytes, 8 for each band, and the last byte of each 8 keeps the limit beside
  // the day counts. Band 2 of teacher 3 has its limit at 96 + 16 + 7 = 119.
  for (int b = 0; b < 4; ++b) t.teacherBandDayCounts[32 * teacher + 8 * b + 7] = Byte(ValueOf(teacher, kBandLimits[b]));
  t.teacherModuleDayCounts[8 * teacher + 7] = Byte(ValueOf(teacher, kModuleLimit));
  const std::uint8_t* record = TeacherRecord(teacher);
  t.teacherWeekGapLimit[0][teacher] = record[158];
  t.teacherWeekGapLimit[1][teacher] = record[158];
  t.teacherClassGapLimit[teacher] = record[165];
  for (int i = 0; i < 3; ++i) {
    // Limits are cut to the length of the week: a stored 7 becomes 5 in a week of five days.
    t.teacherWholeDayLimit[i][teacher] = Byte(std::min(ValueOf(teacher, kWholeDay[i]), days));
    for (int h = 0; h < 2; ++h) {
      t.teacherHalfDayLimits[i][2 * teacher + h] = Byte(std::min(ValueOf(teacher, kHalfDays[i][h]), days));
    }
    // Bytes 0 to 13 of the row are the half days of up to seven days. Bytes 14 and 15 start at the
    // number of days and count the empty days of each half, so LoadOccupiedSessions takes one off
    // for each half day it marks.
    t.teacherHalfDayCounts[i][16 * teacher + 14] = Byte(days);
    t.teacherHalfDayCounts[i][16 * teacher + 15] = Byte(days);
  }
}

// Marks half days as occupied from record bytes 176 and 177, one byte per half and one bit per
// day. Only the first of the three tables is touched, and LoadTeacherValues must have set its
// bytes 14 and 15 before.
void LoadOccupiedSessions(BaseTables& t, int teacher, int days) {
  if (IsTeacherConditionIgnoredInRun(73)) return;
  const std::uint8_t* record = TeacherRecord(teacher);
  std::uint8_t* half = t.teacherHalfDayCounts[0].data() + 16 * teacher;
  for (int d = 0; d < days; ++d) {
    for (int h = 0; h < DayTables().dayHalfCount; ++h) {
      if ((record[176 + h] & (1 << d)) == 0) continue;
      const bool wasEmpty = half[2 * d + h] == 0;
      // The mark sits above the seven-bit class count, so readers of the count mask it off with
      // 0x7F.
      half[2 * d + h] |= 0x80;
      if (!wasEmpty) continue;
      --half[14 + h];
      // A day counts as full when its second half is marked. With both bits of day 2 set, half[4]
      // finds half[5] empty, then half[5] finds half[4] at 0x80 and adds the day once.
      if (half[2 * d + 1 - h] != 0) ++t.teacherFullHalfDays[0][teacher];
    }
  }
}

void AdjustDayPattern(BaseTables& t, int teacher, int days) {
  int m = std::min<int>(t.teacherMaxDays[teacher], days);
  // A teacher with a minimum of classes per day cannot have more days than
  // CountTeacherDaysWithFreeCells finds.
  if (TeacherRecord(teacher)[147] & 0x1F) m = std::min(m, CountTeacherDaysWithFreeCells(teacher));
  t.teacherMaxDays[teacher] = Byte(m);
  int p = t.teacherDayPattern[teacher];
  // The pattern means something only for 2 to 4 days and fewer than the week has. In a week of
  // five days, 5 days give 0, 4 days turn pattern 3 into 1 but keep 2, and 3 days keep 3.
  if (m < 2 || m > 4 || m >= days) {
    p = 0;
  } else if (m > 3 && (p & 1)) {
    p = 1;
  } else if (m + 1 >= days && p == 3) {
    p = 1;
  }
  t.teacherDayPattern[teacher] = Byte(p);
}

void LoadElements(WorkingTimetable& w) {
  BaseTables& t = w.base;
  const int days = DayCount();
  const int periods = PeriodsPerDay();
  const int bandBits = UsedBandBits(w.cellsPerWeek);
  for (int kind = kGroups; kind <= kTeachers; ++kind) {
    for (int e = 0; e < ElementCountOfKind(kind); ++e) {
      if (kind == kTeachers) LoadTeacherValues(t, e, bandBits, days);
      if (kind == kRooms) {
        const int next = e >= 1 ? NextEquivalentRoom(e) : 0;
        // A room without an equivalent points to itself and keeps its word 148; a room in a ring
        // gets the next room and 0 for the word. Room 4 stores 4 when there is no next one and 7
        // when room 7 follows.
        t.equivalentRoomNext[e] = Byte(e == 0 ? 0 : next == 0 ? e : next);
        t.roomWord148[e] = static_cast<std::int16_t>(e >= 1 && next == 0 ? GetRoomWord148(e) : 0);
      }
      // Byte 7 of the group's eight holds a record value; the bytes before it are the day counts
      // that EnterUnit raises.
      if (kind == kGroups) t.groupDayCounts[8 * e + 7] = GroupRecord(e)[147];
      const std::uint8_t* grid = AvailabilityGrid(ElementRecordAt(kind, e));
      std::int16_t* row = GetElementTimetableRow(kind, e);
      for (int cell = 0; cell < w.cellsPerWeek; ++cell) {
        // Availability goes in with its sign turned: a mark of 3 becomes -3 and an unmarked cell
        // 0.
        row[cell] = static_cast<std::int16_t>(-GetGridMark(grid, cell / periods, cell % periods));
      }
      // Both calls change in place what LoadTeacherValues stored above, so they must stay behind
      // it.
      if (kind == kTeachers) {
        LoadOccupiedSessions(t, e, days);
        AdjustDayPattern(t, e, days);
      }
    }
  }
  const std::size_t cells = static_cast<std::size_t>(w.cellsPerWeek);
  // The matrix can have rows behind the last group and room. The loop above does not reach them,
  // so what an earlier load left there is cleared here.
  std::fill(t.matrix[kGroups].begin() + ElementCountOfKind(kGroups) * cells, t.matrix[kGroups].end(), 0);
  std::fill(t.matrix[kRooms].begin() + ElementCountOfKind(kRooms) * cells, t.matrix[kRooms].end(), 0);
}

void DescribeWorkingUnits(WorkingTimetable& w) {
  BaseTables& t = w.base;
  for (int u = 1; u <= w.units; ++u) {
    if (IsUnitInvalid(u)) {
      // An invalid unit also loses its kRunInRun bit, which a valid one keeps below.
      t.unitRunFlags[u] = t.unitChainFlags[u] = t.unitSubjectFlags[u] = 0;
      t.unitSubjectWord[u] = 0;
      continue;
    }
    UnitDescription rec;
    t.unitIncompatibleCount[u] = Byte(DescribeUnitFlags(u, &rec));
    // Only kRunInRun survives from the earlier flags; the other bits come fresh from the
    // description.
    t.unitRunFlags[u] = Byte((t.unitRunFlags[u] & kRunInRun) | rec.chainState);
    int chain = rec.spreadFlags;
    if (rec.chainState & kRunMarkedSubject) chain |= 0x08;
    const int kinds = UnitGroupKinds(u);
    if (kinds & kUnitHasMultipleGroup) chain |= 0x40;
    if (kinds & kUnitHasOrdinaryGroup) chain |= 0x80;
    t.unitChainFlags[u] = Byte(chain);
    t.unitSubjectFlags[u] = Byte(rec.subjectFlags);
    t.unitSubjectWord[u] = static_cast<std::int16_t>(rec.subjectWord);
    // Bits are only added to the traits, so those set before this pass stay.
    int traits = t.unitTraitFlags[u];
    // Bit 0x20 comes from spreadFlags, as the bits added above are 0x08, 0x40 and 0x80.
    if (chain & 0x20) traits |= GetChainRelationState(u);
    ForEachUnitEntry(u, [&](ConstWords, const UnpackedUnitEntry& e) {
      if (e.subject < ElementCountOfKind(kSubjects)) {
        const int b = SubjectFlags(SubjectRecord(e.subject));
        if ((b & 0x20) && (b & 3)) traits |= kTraitSpreadSubject;
      }
    });
    if (CountUnitGroups(u) != 0) traits |= kTraitLarge;
    t.unitTraitFlags[u] = Byte(traits);
  }
  // A second pass is needed because IsChainTiedToSplit reads the run flags of chain members and
  // related units, which can have higher numbers than u.
  for (int u = 1; u <= w.units; ++u) {
    if (!IsUnitInvalid(u) && IsChainTiedToSplit(u)) t.unitTraitFlags[u] |= kTraitRelatedSplit;
  }
}

// Keeps the pair of units, shows the message and returns the raised count. That is never 0 after
// the reset in LoadWorkingTimetable, so LoadUnits stops on it.
int ConsistencyError(int unit, int other, int field) {
  WorkingTimetable& w = Working();
  w.load.conflictUnits = {unit, other};
  ++w.load.conflictCount;
  ReportRecordError(kUnitErrorMessage, unit, other, field);
  return w.load.conflictCount;
}

// The relation words of the unit without the split bit whose unit is placed
// on the same day; the first such unit, else 0.
int IncompatibleOnSameDay(int unit, int placement) {
  // The walk goes on after a hit, but the test on found skips the remaining words, so the first
  // match in list order is kept.
  int found = 0;
  ForEachRelationWord(unit, [&](int word) {
    const int other = word & 0x7FFF;
    if (found != 0 || (word & 0x8000) || !IsValidUnit(other)) return;
    const int p = GetUnitPlacementWord(other);
    if (IsPlacedHeader(p) && DayOfPlacement(p) == DayOfPlacement(placement)) found = other;
  });
  return found;
}

// With kTraitMarkedElement a unit is left out when it is fixed but unplaced. Without it, a unit
// stays in only if all five conditions of the last line hold, so a placed unit gives true there;
// LoadUnits changes run flag and counters by the result only for unplaced units.
bool IsLeftOut(const BaseTables& t, int u, bool placed) {
  const bool fixed = GetUnitFixCode(u) != 0;
  if (t.unitTraitFlags[u] & kTraitMarkedElement) return fixed && !placed;
  return !(!fixed && !placed && ExceedsLoneUnitLimit(u) && !IsSimpleMeetingGroupUnit(u) && (t.unitRunFlags[u] & kRunInRun));
}

// Enters every class of one unit; the conflict count.
int EnterUnit(WorkingTimetable& w, int u, int cell, int out) {
  BaseTables& t = w.base;
  const bool placed = cell != kNoCell;
  const int periods = PeriodsPerDay();
  // The groups already met in this unit, over all its classes, so that a group attending several
  // of them is recognised.
  std::vector<int> seen;
  int result = 0;
  ForEachEntry(EntriesOfUnitOrBlock(u, 6), [&](ConstWords ce, const UnpackedUnitEntry& e) {
    Words entry = const_cast<Words>(ce);
    if (e.subject >= ElementCountOfKind(kSubjects)) return true;  // refused by the list checks before
    const int lowerType = GetSubjectField156Low(e.subject);
    const bool upperType = GetSubjectField156High(e.subject) != 0;
    // Room, teacher and groups are entered in this order and the first nonzero result ends the
    // unit. What was entered before the conflict is not taken back here.
    if ((result = EnterClassElement(u, entry, kRooms, cell, out)) != 0) return false;
    if (!placed) {
      // Each subject has two counters, the even one for units still to be placed and the odd one
      // for those left out: subject 4 left out counts at index 9.
      ++t.elementUnplacedCounts[kSubjects][2 * e.subject + (out ? 1 : 0)];
      if (out && e.teacher < static_cast<int>(t.teacherUnplacedOutCount.size())) ++t.teacherUnplacedOutCount[e.teacher];
    } else if ((t.subjectCellTable[e.subject * w.cellsPerWeek + cell] & 0x7F) < 127) {
      // The count stops at 127, because one more would carry into bit 7, the availability mark
      // from LoadSubjectCells.
      ++t.subjectCellTable[e.subject * w.cellsPerWeek + cell];
    }
    if ((result = EnterClassElement(u, entry + 2 * kWordBytes, kTeachers, cell, out)) != 0) return false;
    // Type 5 is written only for a chain of one unit and a teacher whose type flags have bit 0.
    const bool type5Ok = lowerType != 5 || (CountChainUnits(u) == 1 && (t.teacherTypeFlags[e.teacher] & 0x01));
    if (placed && e.teacher != 0 && lowerType >= 1 && lowerType <= 5 && type5Ok) {
      // TeacherTypeCells gives null for a teacher without a row of types, who is then passed over.
      if (std::uint8_t* typeCells = TeacherTypeCells(e.teacher)) typeCells[cell] = Byte(lowerType);
    }
    bool stop = false;
    ForEachGroupOfEntry(ce, [&](ConstWords at, int g) {
      // The group walk cannot be ended from inside, so after a conflict the remaining groups are
      // skipped and the entry walk ends on the stop flag.
      if (stop || g >= ElementCountOfKind(kGroups)) return;
      const bool multiple = t.multipleGroupRowStart[g] != 0;
      const bool first = std::find(seen.begin(), seen.end(), g) == seen.end();
      if (placed && lowerType == 6 && !multiple) {
        if (std::uint8_t* cells = GroupType6Cells(g)) cells[cell] = 6;
      }
      if (upperType && placed && !multiple && first) ++t.groupDayCounts[8 * g + cell / periods];
      // A group met again in the unit is entered once only, except a multiple group of a placed
      // unit, which is entered for each of its classes.
      if (!first && !(multiple && placed)) return;
      seen.push_back(g);
      if ((result = EnterClassElement(u, const_cast<Words>(at), kGroups, cell, out)) != 0) stop = true;
    });
    return !stop;
  });
  return result;
}

int LoadUnits(WorkingTimetable& w) {
  BaseTables& t = w.base;
  // Counter 5 takes invalid units, 4 placed units without a fix code, 2 and 3 unplaced units kept
  // in and left out, and 0 and 1 the same split for unplaced units with a simple group.
  w.load.counters.fill(0);
  for (int u = 1; u <= w.units; ++u) {
    const int header = WordAt(UnitEntryListAt(u), 0);
    if (header & kInvalidUnitBit) {
      ++w.load.counters[5];
      continue;
    }
    const int placement = PlacementOfHeader(header);
    const bool placed = IsPlacedHeader(header);
    const int c = placed ? CellOfPlacementWord(placement) : kNoCell;
    // A placement behind the last cell of the week becomes kNoCell, and EnterUnit then treats the
    // unit as unplaced, while the checks below still go by the header.
    const int cell = c < w.cellsPerWeek ? c : kNoCell;
    t.unitCellTable[u] = Byte(cell);
    const int out = IsLeftOut(t, u, placed) ? 1 : 0;
    if (!placed) {
      if (out) t.unitRunFlags[u] &= static_cast<std::uint8_t>(~kRunInRun);
      ++w.load.counters[2 + out];
      if (FirstSimpleGroupOfUnit(u, 1) != kNoSimpleGroup) ++w.load.counters[out];
    } else {
      if (GetUnitFixCode(u) == 0) ++w.load.counters[4];
      // Both checks come before EnterUnit, so a unit that fails them has added nothing to the
      // tables.
      if (const int member = FindChainPlacementError(u)) {
        return ConsistencyError(member, NextUnitInChain(member), kFieldChain);
      }
      if (const int other = IncompatibleOnSameDay(u, placement)) return ConsistencyError(u, other, kFieldIncompatible);
    }
    if (EnterUnit(w, u, cell, out) != 0) return w.load.conflictCount;
  }
  return 0;
}

void RefillExtraGroupCells(WorkingTimetable& w) {
  BaseTables& t = w.base;
  const int periods = PeriodsPerDay();
  for (int g = 0; g < ElementCountOfKind(kGroups); ++g) {
    if (t.multipleGroupRowStart[g] == 0) continue;
    const int extra = GetGroupExtraIndex(g);
    // The whole row of the group must lie in the table: with 60 cells a week, extra index 2 needs
    // 180 entries.
    if (extra < 0 || static_cast<std::size_t>((extra + 1) * w.cellsPerWeek) > t.extraGroupCellCounts.size()) continue;
    const std::uint8_t* grid = AvailabilityGrid(GroupRecord(g));
    const int firstFree = MultipleGroupFirstFreeCount(g);
    for (int cell = 0; cell < w.cellsPerWeek; ++cell) {
      // An unavailable cell keeps 0. Any other takes the group's first free count, or the count
      // for that very cell when the former is negative.
      int value = 0;
      if (GetGridMark(grid, cell / periods, cell % periods) == 0) {
        value = firstFree >= 0 ? firstFree : GetGroupCellCount(g, cell / periods, cell % periods);
      }
      t.extraGroupCellCounts[extra * w.cellsPerWeek + cell] = Byte(value);
    }
  }
}

// Room flags, unit records and teacher rings can refuse the load. The checks of equivalent rooms
// and linked groups run too, but their results are not asked for.
bool StartChecksPass() {
  int roomFlags = kRoomChecksShown;
  CheckMultipleRooms(&roomFlags);
  if (roomFlags & kLoadRoomCheckFailureFlags) return false;
  if (CheckUnitRecords() != 0) return false;
  CheckEquivalentRoomRings();
  CheckLinkedGroups();
  return CheckTeacherRings() != 0;
}

}  // namespace

// Zeroes the gap limit both in the parameter block and in the run parameters, so the two agree,
// and tells whether letter 81 is ignored in the run.
int ClearGapModeIfDisabled() {
  const bool off = IsTeacherConditionIgnoredInRun(81) != 0;
  if (off) {
    SetParameterWord(kGapLimitWord, 0);
    Model().runParameters.values[1] = 0;
  }
  return off;
}

// Looks for kRunSplitInChain first in the unit's own chain, then in the chains of all units
// related to any member. Relation words count here with or without their top bit, and unitRunFlags
// must be filled before.
bool IsChainTiedToSplit(int unit) {
  const BaseTables& t = Working().base;
  auto chainHasSplit = [&](int leader) {
    for (int m = leader; m != 0; m = NextChainMember(leader, m)) {
      if (m < static_cast<int>(t.unitRunFlags.size()) && (t.unitRunFlags[m] & kRunSplitInChain)) return true;
    }
    return false;
  };
  if (chainHasSplit(unit)) return true;
  bool tied = false;
  for (int m = unit; m != 0 && !tied; m = NextChainMember(unit, m)) {
    ForEachRelationWord(m, [&](int word) {
      const int other = word & 0x7FFF;
      tied = tied || (IsValidUnit(other) && chainHasSplit(other));
    });
  }
  return tied;
}

namespace {

// The chain member after which the members stop following the leader in
// the next usable periods of its day (or, the leader unplaced, stop being
// unplaced); 0 when the chain is whole. cellOf gives a member's cell.
template <typename CellOf>
int ChainBreakFromLeader(int leader, CellOf cellOf) {
  const int cell = cellOf(leader);
  const bool leaderPlaced = cell != kNoCell;
  const int periods = PeriodsPerDay();
  const int day = leaderPlaced && periods > 0 ? cell / periods : 0;
  int period = leaderPlaced && periods > 0 ? cell % periods : 0;
  int previous = leader;
  for (int m = NextChainMember(leader, leader); m != 0; m = NextChainMember(leader, m)) {
    const int c = cellOf(m);
    if (!leaderPlaced) {
      if (c != kNoCell) return previous;
    } else {
      // Each member must stand in the period FindNextFreePeriod gives after the one before. With 6
      // periods a leader in cell 8 is on day 1 in period 2; if period 3 is next, the member must
      // be in cell 9, and in cell 10 it makes the leader the result.
      const int expected = FindNextFreePeriod(period, day, 1, m);
      if (c == kNoCell || expected < 0 || c != day * periods + expected) return previous;
      period = expected;
    }
    previous = m;
  }
  return 0;
}

// The leader of the unit's chain in a table of cells: the start the links
// mark, else the member in the earliest period (the unit while none is placed).
int ChainLeaderInCells(int unit, const std::uint8_t* cells) {
  const int periods = PeriodsPerDay();
  int leader = unit;
  int earliest = kNoCell;
  int m = unit;
  // The step limit ends the walk when the links run into a ring that does not come back to the
  // unit.
  for (int step = 0; step < kMaxChainUnits && IsValidUnit(m); ++step) {
    const int link = GetUnitChainLink(m);
    if ((link & kLastMark) != 0) return link & 0x7FFF;
    // An unplaced member counts as kNoCell, which is not below the starting value, so it cannot
    // become leader. On equal periods the member met first stays.
    const int period = cells[m] == kNoCell || periods == 0 ? kNoCell : cells[m] % periods;
    if (period < earliest) {
      leader = m;
      earliest = period;
    }
    m = link & 0x7FFF;
    if (m == unit) break;
  }
  return leader;
}

bool IsInChain(int unit) { return IsValidUnit(unit) && NextChainMember(unit, unit) != 0; }

// The unit of a chain leads it in the cells, which break the chain.
bool LeadsBrokenChain(int unit, const std::uint8_t* cells) {
  // The leader test lets a broken chain be reported under its leader and not under its other
  // members.
  const auto cellOf = [cells](int member) { return static_cast<int>(cells[member]); };
  return ChainLeaderInCells(unit, cells) == unit && ChainBreakFromLeader(unit, cellOf) != 0;
}

}  // namespace

// Judges the placements stored in the unit headers, starting from FindChainLeader, while
// FirstBrokenChain judges a table of cells indexed by unit number.
int FindChainPlacementError(int unit) {
  if (!IsValidUnit(unit)) return 0;
  return ChainBreakFromLeader(FindChainLeader(unit), [](int member) {
    const int placement = GetUnitPlacementWord(member);
    return IsPlacedHeader(placement) ? CellOfPlacementWord(placement) : kNoCell;
  });
}

int FirstBrokenChain(const std::uint8_t* cells) {
  for (int unit = 1; unit <= UnitCount(); ++unit) {
    if (IsInChain(unit) && LeadsBrokenChain(unit, cells)) return unit;
  }
  return 0;
}

std::vector<int> UnitsInChains() {
  std::vector<int> units;
  for (int unit = 1; unit <= UnitCount(); ++unit) {
    if (IsInChain(unit)) units.push_back(unit);
  }
  return units;
}

// Unit i of units_ owns the part of read_ from starts_[i] up to starts_[i + 1]; two units chained
// to each other give starts 0, 2 and 4. Links are followed only here, so a watch holds for the
// chains as they stood when it was built.
BrokenChainWatch::BrokenChainWatch() : units_(UnitsInChains()) {
  starts_.push_back(0);
  for (int unit : units_) {
    const std::size_t start = read_.size();
    auto read = [&](int m) {
      if (std::find(read_.begin() + static_cast<std::ptrdiff_t>(start), read_.end(), m) == read_.end()) read_.push_back(m);
    };
    // The members the leader's walk passes, then those the break's walk passes.
    int m = unit;
    for (int step = 0; step < kMaxChainUnits && IsValidUnit(m); ++step) {
      read(m);
      m = GetUnitChainLink(m) & 0x7FFF;
      if (m == unit) break;
    }
    for (int member : ChainMembers(unit)) read(member);
    starts_.push_back(read_.size());
  }
  cellsRead_.assign(read_.size(), 0);
  // With every answer unknown, the first FirstBroken judges each chain it reaches, whatever the
  // zeros in cellsRead_ happen to match.
  answers_.assign(units_.size(), kUnknown);
}

int BrokenChainWatch::FirstBroken(const std::uint8_t* cells) {
  for (std::size_t i = 0; i < units_.size(); ++i) {
    bool moved = answers_[i] == kUnknown;
    // All cells of the unit are stored even after one has moved, otherwise the next call would
    // compare with old values.
    for (std::size_t r = starts_[i]; r < starts_[i + 1]; ++r) {
      const std::uint8_t cell = cells[read_[r]];
      moved = moved || cellsRead_[r] != cell;
      cellsRead_[r] = cell;
    }
    if (moved) answers_[i] = LeadsBrokenChain(units_[i], cells) ? kBreaks : kWhole;
    // Units behind the first broken one are not looked at, but their stored cells and answers are
    // left as a matching pair and stay usable for a later call.
    if (answers_[i] == kBreaks) return units_[i];
  }
  return 0;
}

// Returns -1 when the start checks refuse, 0 when every unit went in, and otherwise the conflict
// count, with the tables filled only up to the unit that failed.
int LoadWorkingTimetable() {
  WorkingTimetable& w = Working();
  CopyRunParameters();
  w.load.conflictCount = 0;
  const services::WaitCursor wait;
  if (!StartChecksPass()) return -1;
  LoadSubjectCells(w);
  ClearCountedTables(w.base);
  LoadElements(w);
  DescribeWorkingUnits(w);
  const int result = LoadUnits(w);
  if (result == 0) {
    // The warnings compare finished counts with the minima, so they wait until all units are
    // entered.
    CheckTeacherConditions();
    RefillExtraGroupCells(w);
  }
  return result;
}

}  // namespace model
