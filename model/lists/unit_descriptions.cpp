/*
 * Judges how units may be placed from their chains, subjects and relations. DescribeUnitFlags
 * draws the parts together: GetUnitChainState supplies the chain bits, CollectIncompatibleSet the
 * mutually related units, and AddUnitSubjects merges the subjects of their chain members into one
 * spread mode, which is then reduced to suit the set size and the day count. The other functions
 * single out lone units and simple meeting units.
 */
#include "model/lists/unit_descriptions.h"

#include <algorithm>
#include <vector>

#include "model/records/list_words.h"
#include "model/working/generation_prep.h"
#include "model/model.h"
#include "model/lists/unit_queries_walk.h"
#include "services/byte_fields.h"

namespace model {
namespace {

constexpr int kLoneLimitOffset = 96;  // ParameterBlock word 48
constexpr int kNoLoneValue = 0x7FFF;

// Starts with the unit itself and follows the links until 0; the cap on the count ends the walk
// even if the links never come back to 0.
std::vector<int> ChainOf(int unit) {
  std::vector<int> members;
  for (int m = unit; m != 0 && members.size() < static_cast<std::size_t>(kMaxChainUnits);
       m = NextChainMember(unit, m)) {
    members.push_back(m);
  }
  return members;
}

bool IsMeetingSubject(int subject) {
  return subject < ElementCountOfKind(kSubjects) && SubjectComplementary(SubjectRecord(subject));
}

int SubjectByte(int subject, int offset) {
  return subject < ElementCountOfKind(kSubjects) ? SubjectRecord(subject)[offset] : 0;
}

bool NoRoomOrFictitious(int room) { return room == 0 || IsFictitiousElement(kRooms, room) != 0; }

// Adds the entries of one unit to the spread description; false when the
// spread modes conflict.
bool AddUnitSubjects(int unit, int* mode, UnitDescription* rec) {
  bool conflict = false;
  ForEachUnitEntry(unit, [&](ConstWords, const UnpackedUnitEntry& e) {
    const int m = SubjectByte(e.subject, 145) & 3;
    // Mode 2 cannot be joined with a mode that has bit 0 set: 1 then 3 gives 3, but 2 then 3, or 3
    // then 2, is a conflict. The mode found so far is then kept, and the other subject fields are
    // still gathered.
    if ((*mode == 2 && (m & 1)) || (m == 2 && (*mode & 1))) {
      conflict = true;
    } else {
      *mode |= m;
    }
    rec->subjectFlags |= SubjectByte(e.subject, 146);
    if (e.subject < ElementCountOfKind(kSubjects)) rec->subjectWord = services::ReadU16(SubjectRecord(e.subject) + 170);
  });
  return !conflict;
}

// For a unit of one entry with a meeting subject and no room (or a
// fictitious one), the number of its groups; -1 for any other unit.
int SimpleMeetingGroups(int unit) {
  if (!IsValidUnit(unit) || CountUnitEntries(unit) != 1) return -1;
  int groups = -1;
  ForEachUnitEntry(unit, [&](ConstWords e, const UnpackedUnitEntry& u) {
    if (!IsMeetingSubject(u.subject) || !NoRoomOrFictitious(u.room)) return;
    // The result stays -1 unless the entry passes, so 0 means a qualifying entry without groups.
    groups = 0;
    ForEachGroupOfEntry(e, [&](ConstWords, int) { ++groups; });
  });
  return groups;
}

}  // namespace

bool IsUnitPlacedNow(int unit) {
  const WorkingTimetable& w = Working();
  if (IsWorkingTimetableBuilt() && unit > 0 && unit < static_cast<int>(w.base.unitCellTable.size())) {
    return w.base.unitCellTable[unit] != kNoCell;
  }
  return IsPlacedHeader(GetUnitPlacementWord(unit));
}

bool HasUnitFixCodeNow(int unit) { return GetUnitFixCode(unit) != 0; }

int GetUnitChainState(int unit) {
  if (!IsValidUnit(unit)) return 0;
  int state = HasUnitFixCodeNow(unit) ? kChainFixCode : 0;
  for (int m : ChainOf(unit)) {
    bool split = false;
    ForEachRelationWord(m, [&](int word) { split = split || (word & kSplitBit) != 0; });
    if (split) {
      state |= kChainSplit;
      break;
    }
  }
  bool candidate = false;
  ForEachUnitEntry(unit, [&](ConstWords, const UnpackedUnitEntry& e) {
    if (!IsMeetingSubject(e.subject)) state |= kChainNonMeeting;
    if (SubjectByte(e.subject, 145) & 0x08) candidate = true;
  });
  ForEachUnitGroup(unit, [&](ConstWords, int) { state |= kChainHasGroups; });
  // The marked bit needs a subject with bit 0x08 and either run code 499 or, in the loop below, a
  // second chain member.
  if (candidate && CurrentRunOptions().runCode == kFormatTestRunCode) state |= kChainMarkedSubject;
  for (int m : ChainOf(unit)) {
    if (m == unit) continue;
    if (candidate) state |= kChainMarkedSubject;
    if (UnitEntriesDiffer(unit, m)) return state | kChainDiffers;
  }
  return state;
}

// Grows the list while reading it, so each unit added has its own chain and relations searched in
// turn. A candidate must be related to every unit already listed: with 1 and 2 listed, a unit 3
// related only to 2 ends the search with 0x20.
int CollectIncompatibleSet(int unit, std::array<int, kMaxIncompatibleSet + 1>& list) {
  int size = 1;
  list.fill(0);
  list[0] = unit;
  auto known = [&](int v) {
    for (int i = 0; i < size; ++i) {
      // A chain counts as one member of the set, so a unit chained to a listed one is passed over.
      if (list[i] == v || AreUnitsInSameChain(list[i], v)) return true;
    }
    return false;
  };
  const int days = DayCount();
  for (int i = 0; i < size; ++i) {
    for (int m : ChainOf(list[i])) {
      int result = 0;
      ForEachRelationWord(m, [&](int word) {
        if (result != 0 || (word & kSplitBit) != 0) return;
        const int v = word & 0x7FFF;
        if (!IsValidUnit(v) || known(v)) return;
        for (int j = 0; j < size; ++j) {
          if (!AreUnitsRelatedThroughChains(list[j], v)) result = 0x20;
        }
        if (result != 0 || GetUnitRelationKind(v, 0) != 0) return;
        // With 5 days, five units fill the list and a sixth qualifying one makes the result 0x20.
        if (size >= kMaxIncompatibleSet || size >= days) {
          result = 0x20;
          return;
        }
        list[size++] = v;
      });
      if (result != 0) {
        list[size < kMaxIncompatibleSet ? size : kMaxIncompatibleSet] = 0;
        return result;
      }
    }
  }
  return 0;
}

int DescribeUnitFlags(int unit, UnitDescription* rec) {
  *rec = UnitDescription{};
  if (!IsValidUnit(unit)) return 0;
  rec->chainState = GetUnitChainState(unit);
  std::array<int, kMaxIncompatibleSet + 1> set{};
  const bool overflow = CollectIncompatibleSet(unit, set) != 0;
  int mode = 0;
  if (overflow) {
    // Sets the chains-differ bit together with the overflow bit; only the unit's own subjects are
    // read, as the set is incomplete.
    rec->spreadFlags |= 0x30;
    const bool ok = AddUnitSubjects(unit, &mode, rec);
    if ((rec->chainState & kChainSplit) == 0) {
      if (!ok) mode = 0;
      rec->spreadFlags |= mode | (mode != 0 ? 0x04 : 0);
    }
    return kMaxIncompatibleSet;
  }
  const int length = CountChainUnits(unit);
  int size = 0;
  bool ok = true;
  for (int i = 0; i < kMaxIncompatibleSet && set[i] != 0 && IsValidUnit(set[i]); ++i) {
    ++size;
    const std::vector<int> chain = ChainOf(set[i]);
    for (int m : chain) {
      if (m != unit && UnitEntriesDiffer(unit, m)) rec->spreadFlags |= 0x10;
      if (!AddUnitSubjects(m, &mode, rec)) ok = false;
    }
    if (static_cast<int>(chain.size()) != length || (rec->chainState & kChainDiffers)) rec->spreadFlags |= 0x10;
  }
  if ((rec->chainState & kChainSplit) == 0) {
    const int days = DayCount();
    if (!ok || size < 2 || size > 4 || size >= days) mode = 0;
    // Mode 3 falls back to 1 in a set of four, or when the set leaves fewer than two days free:
    // three units in a 4-day week give 1, while in a 5-day week 3 stays.
    if ((mode & 1) && size > 3) mode = 1;
    if (mode == 3 && size >= days - 1) mode = 1;
    rec->spreadFlags |= mode | (mode != 0 ? 0x04 : 0);
  }
  return size;
}

int GetLoneUnitSortValue(int unit) {
  if (!IsValidUnit(unit) || CountChainUnits(unit) != 1 || CountUnitRelations(unit) != 0) return kNoLoneValue;
  int groups = 0;
  int teachers = 0;
  int rooms = 0;
  CountUnitElements(unit, &groups, &teachers, &rooms, 1);
  return groups == 0 && rooms == 0 ? teachers : kNoLoneValue;
}

// The sign matters: a stored 0xFFFF is read as -1, which even a unit without teachers exceeds.
int LoneUnitLimit() { return static_cast<std::int16_t>(ParameterWord(kLoneLimitOffset)); }

bool ExceedsLoneUnitLimit(int unit) {
  if (HasUnitFixCodeNow(unit) || IsUnitPlacedNow(unit)) return false;
  return GetLoneUnitSortValue(unit) > LoneUnitLimit();
}

bool IsSimpleMeetingUnit(int unit) {
  const int groups = SimpleMeetingGroups(unit);
  // The lower bound keeps out -1, the answer for a unit that does not qualify at all.
  return groups >= 0 && groups <= 1;
}

bool IsSimpleMeetingGroupUnit(int unit) {
  if (CurrentRunOptions().noSimpleMeetingTest || HasUnitFixCodeNow(unit) || IsUnitPlacedNow(unit)) return false;
  return SimpleMeetingGroups(unit) == 1;
}

}  // namespace model
