// The check of the unit list.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "model/records/elements.h"
#include "model/lists/entry_lists.h"
#include "model/checks/list_checks.h"
#include "model/records/model_header.h"
#include "model/relations/multiple_rooms.h"
#include "model/records/parameter_block.h"
#include "model/relations/repeated_elements.h"
#include "model/lists/unit_relations.h"
#include "model/selection/unit_criteria.h"

namespace model {
namespace {

constexpr int kChainWalkLimit = 49;
constexpr int kChainNotClosed = 50;
// One table byte holds the three marks as separate bits, since teacher 5, room 5 and group 5 share
// the same index.
constexpr int kSeenTeacher = 1;
constexpr int kSeenRoom = 2;
constexpr int kSeenGroup = 4;
constexpr int kElementTableSize = 4096;

// A fault of a unit: the field, the value shown (-1 none), the other unit.
struct UnitFault {
  int field = -1;
  int value = -1;
  int other = 0;
  int message = kUnitErrorMessage;
};

// Takes bits 12 and 13 of the relation word as a number from 0 to 3: 0x2000 gives 2.
int SplitBits(int unit) { return (WordAt(UnitRelationRecordAt(unit), 0) >> 12) & 3; }

// The words keep their high bit, so callers that want the unit number mask with 0x7FFF.
std::vector<int> RelationUnits(int unit) {
  std::vector<int> units;
  const ConstWords words = GetUnitRelationWords(unit);
  for (int i = 1; i <= CountUnitRelations(unit); ++i) units.push_back(WordAt(words, i));
  return units;
}

// The unit itself comes first, and callers skip it by number. The size test ends the walk on a
// chain that doesn't come to an end by itself.
std::vector<int> ChainUnits(int unit) {
  std::vector<int> members = {unit};
  for (int m = NextChainMember(unit, unit); m != 0 && members.size() <= kMaxChainUnits; m = NextChainMember(unit, m)) {
    members.push_back(m);
  }
  return members;
}

// Day and period count from 0 and are shown from 1. The cell is looked up last, when both are
// known to be in range.
UnitFault CheckPlacement(int unit) {
  const int placement = GetUnitPlacementWord(unit);
  if (placement == kNotPlaced) return {};
  const int day = DayOfPlacement(placement);
  const int period = PeriodOfPlacement(placement);
  if (day >= DayCount()) return {kFieldDay, day + 1};
  if (period >= PeriodsPerDay()) return {kFieldPeriod, period + 1};
  if (IsNoClassCell(day, period)) return {kFieldInvalidPeriod, period + 1};
  return {};
}

// Walks the ring from its marked start, or from the unit when no start is marked, until a link
// leads back to the start. Each member must be a valid unit, share the start's fix code and, when
// the unit has a split, carry the same split bits.
UnitFault CheckChain(int unit, bool hasSplit, int split) {
  int start = FindMarkedChainStart(unit);
  if (start == 0) start = unit;
  const int fixCode = GetUnitFixCode(start);
  const std::vector<int> relations = RelationUnits(unit);
  int length = 0;
  bool closed = false;
  for (int m = start; length < kChainWalkLimit;) {
    ++length;
    const UnitFault broken{kFieldChain, m, m};
    if (!IsValidUnit(m)) return broken;
    // Incompatible with a member of its own chain (a split relation may tie them).
    if (std::any_of(relations.begin(), relations.end(), [m](int w) { return w == m; })) return broken;
    if (hasSplit && SplitBits(m) != split) return {kFieldSplitDays, m, m};
    if (m != start && GetUnitFixCode(m) != fixCode) return broken;
    const int link = GetUnitChainLink(m);
    const int next = link & 0x7FFF;
    // The last mark may only stand on the member that links back to the start.
    if ((link & kLastMark) != 0 && next != start) return broken;
    if (next == start) {
      closed = true;
      break;
    }
    m = next;
  }
  // After 49 steps without closing, the length becomes 50 and is reported as too long when the day
  // has fewer periods. A closed ring of 9 units fails the same way on a day of 8.
  if (!closed) length = kChainNotClosed;
  if (length > PeriodsPerDay()) return {kFieldChainTooLong, length, 0};
  return {};
}

// Relations must be mutual: when this unit names r, the words of r must name this unit. The
// validity test has to come first, because the later steps read r's records.
UnitFault CheckRelations(int unit, bool hasSplit, int split) {
  for (int word : RelationUnits(unit)) {
    const int r = word & 0x7FFF;
    if (!IsValidUnit(r)) return {kFieldIncompatible, r, r};
    if (hasSplit && (word & kSplitRelation) != 0 && SplitBits(r) != split) return {kFieldSplitDays, r, r};
    const std::vector<int> back = RelationUnits(r);
    if (std::none_of(back.begin(), back.end(), [unit](int w) { return (w & 0x7FFF) == unit; })) {
      return {kFieldIncompatible, r, r};
    }
  }
  return {};
}

UnitFault CheckPosterior(int unit, ConstWords entry, const std::vector<int>& chain) {
  const int subject = EntrySubject(entry);
  const int posterior = SubjectPosterior(SubjectRecord(subject));
  if (posterior == 0) return {};
  // The posterior is stored one higher than the subject number, leaving 0 for none: 8 points to
  // subject 7.
  const int related = (posterior - 1) & 0xFFF;
  // Only the entries after this one are compared, so two entries of the same subject meet once. A
  // group in common is needed for a fault.
  for (ConstWords e = NextEntry(entry); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    if ((EntrySubject(e) == subject || EntrySubject(e) == related) && EntriesShareGroup(entry, e)) {
      return {kFieldPosteriorInUnit, -1, 0};
    }
  }
  // In the other units of the chain only the related subject counts; the same subject may come
  // again there.
  for (int other : chain) {
    if (other == unit) continue;
    for (ConstWords e = EntriesOfUnitOrBlock(other, 6); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
      if (EntrySubject(e) == related && EntriesShareGroup(entry, e)) return {kFieldPosteriorInChain, -1, other};
    }
  }
  return {};
}

// Positions 1 to 4 bind the teacher through the whole chain: with 2 here, an entry of the same
// teacher in another unit whose subject has position 0 or 3 is a fault. The caller leaves out
// entries without a teacher.
UnitFault CheckTeacherPosition(int unit, ConstWords entry, const std::vector<int>& chain) {
  const int position = SubjectPosition(SubjectRecord(EntrySubject(entry)));
  if (position < 1 || position > 4) return {};
  for (int other : chain) {
    if (other == unit) continue;
    for (ConstWords e = EntriesOfUnitOrBlock(other, 6); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
      if (EntryTeacher(e) == EntryTeacher(entry) && SubjectPosition(SubjectRecord(EntrySubject(e))) != position) {
        return {kFieldPositionDiffers, -1, other};
      }
    }
  }
  return {};
}

// Element number checks report by themselves; they give a fault with no field.
constexpr UnitFault kReported{-2};

UnitFault CheckEntries(int unit, const std::vector<int>& chain, std::array<std::uint8_t, kElementTableSize>& seen,
                       std::vector<int>& groups) {
  const int repetition = RepetitionOptions();
  for (ConstWords e = EntriesOfUnitOrBlock(unit, 6); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    const int room = EntryRoom(e);
    if (CheckRecordElementIndex(kUnitErrorMessage, unit, room, 2)) return kReported;
    // Only rooms with a class maximum of 0 are held to one use per unit; the others may repeat
    // whatever the option says.
    if (room != 0 && GetRoomMaxClasses(room) == 0) {
      if ((seen[room] & kSeenRoom) != 0 && (repetition & kRepeatRoomsAllowed) == 0) return {kFieldRoom, room};
      seen[room] |= kSeenRoom;
    }
    // Must come before CheckPosterior, which reads the subject's record by this number.
    if (CheckRecordElementIndex(kUnitErrorMessage, unit, EntrySubject(e), 0)) return kReported;
    if (UnitFault fault = CheckPosterior(unit, e, chain); fault.field >= 0) return fault;
    const int teacher = EntryTeacher(e);
    if (teacher != 0) {
      if ((seen[teacher] & kSeenTeacher) != 0 && (repetition & kRepeatTeachersAllowed) == 0) {
        return {kFieldTeacher, teacher};
      }
      seen[teacher] |= kSeenTeacher;
      if (UnitFault fault = CheckTeacherPosition(unit, e, chain); fault.field >= 0) return fault;
    }
    if (CheckRecordElementIndex(kUnitErrorMessage, unit, teacher, 3)) return kReported;
    for (ConstWords g = EntryGroups(e); WordAt(g, 0) != kEndWord; g += kWordBytes) {
      const int group = WordAt(g, 0);
      if (CheckRecordElementIndex(kUnitErrorMessage, unit, group, 1)) return kReported;
      // The mark keeps the list free of duplicates, so the pair test below never compares a group
      // with itself.
      if ((seen[group] & kSeenGroup) == 0) groups.push_back(group);
      seen[group] |= kSeenGroup;
    }
  }
  // Groups are gathered over all entries before they are compared, so a disjoint pair is found
  // even when its groups stand in different entries. After the sort, the lower number of the pair
  // is the one shown.
  std::sort(groups.begin(), groups.end());
  for (std::size_t i = 0; i < groups.size(); ++i) {
    for (std::size_t j = i + 1; j < groups.size(); ++j) {
      if (AreGroupsDisjoint(groups[i], groups[j])) return {kFieldGroup, groups[i], 0, kDisjointGroupsMessage};
    }
  }
  return {};
}

// Runs the tests in order and returns the first fault. The chain is tested before ChainUnits
// gathers its members for the entry tests, and `seen` must be all zero on entry.
UnitFault CheckUnit(int unit, std::array<std::uint8_t, kElementTableSize>& seen) {
  if (UnitFault fault = CheckPlacement(unit); fault.field >= 0) return fault;
  const bool hasSplit = GetUnitRelationKind(unit, 0) != 0;
  const int split = hasSplit ? SplitBits(unit) : 0;
  if (UnitFault fault = CheckChain(unit, hasSplit, split); fault.field >= 0) return fault;
  if (UnitFault fault = CheckRelations(unit, hasSplit, split); fault.field >= 0) return fault;
  std::vector<int> groups;
  return CheckEntries(unit, ChainUnits(unit), seen, groups);
}

}  // namespace

// Compares each group of one entry with each of the other and stops at the first match; an empty
// list shares nothing.
int EntriesShareGroup(ConstWords entryA, ConstWords entryB) {
  const ConstWords a = FirstEntryWithGroups(const_cast<Words>(entryA));
  const ConstWords b = FirstEntryWithGroups(const_cast<Words>(entryB));
  for (ConstWords g = a; WordAt(g, 0) != kEndWord; g += kWordBytes) {
    for (ConstWords h = b; WordAt(h, 0) != kEndWord; h += kWordBytes) {
      if (WordAt(g, 0) == WordAt(h, 0)) return 1;
    }
  }
  return 0;
}

// Four bytes of the first group's record hold group numbers plus 1, so a byte of 0 matches no
// group and group 6 is found as 7. Only groupA's record is read.
int AreGroupsDisjoint(int groupA, int groupB) {
  const ConstRecord record = GroupRecord(groupA);
  for (int i = 0; i < 4; ++i) {
    if (record[152 + i] == groupB + 1) return 1;
  }
  return 0;
}

// Stops at the first faulty unit and returns its number, or 0 when none is found. Invalid units
// are passed over.
int CheckUnitRecords() {
  SetCheckErrorRecords(0, 0);
  LastUnitCheckReport() = {};
  std::array<std::uint8_t, kElementTableSize> seen{};
  for (int unit = 1; unit <= UnitCount(); ++unit) {
    if (IsUnitInvalid(unit)) continue;
    const UnitFault fault = CheckUnit(unit, seen);
    // Cleared before the result is looked at, so that the next unit doesn't take this one's
    // elements for repeats.
    seen.fill(0);
    if (fault.field == -1) continue;
    if (fault.field >= 0) {
      // The other unit is stored first because ReportRecordError sets only the error record.
      SetCheckErrorRecords(0, fault.other);
      ReportRecordError(fault.message, unit, fault.value, fault.field);
    }
    SetCheckErrorRecords(unit, CheckErrorOtherRecord());
    LastUnitCheckReport() = {unit, CheckErrorOtherRecord()};
    return unit;
  }
  return 0;
}

}  // namespace model
