// The unit criteria on the elements of a unit's entries.
#include <string>
#include <algorithm>
#include <array>
#include <vector>

#include "model/lists/criteria.h"
#include "model/lists/entry_lists.h"
#include "model/lists/meeting_entries.h"
#include "model/lists/unit_queries.h"
#include "model/lists/unit_queries_walk.h"
#include "model/lists/unit_relations.h"
#include "model/records/condition_access.h"
#include "model/records/element_fields.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/element_totals.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/parameter_block.h"
#include "model/records/subject_format.h"
#include "model/relations/multiple_groups.h"
#include "model/relations/multiple_rooms.h"
#include "model/relations/relations.h"
#include "model/selection/level63_blocks.h"
#include "model/selection/selection_records.h"
#include "model/selection/unit_criteria_table.h"

namespace model {
namespace {

constexpr int kStoredLevel63 = 62;
constexpr int kType16TypeBit = 0x8000;
constexpr int kAnyCount = 99;
// This flag and the next lie above the three count bytes of the value, so setting them does not
// disturb a count.
constexpr std::uint32_t kAtLeastCounts = 1u << 24;
constexpr std::uint32_t kCountEverything = 1u << 25;
constexpr int kMarkedGroupsByte = 255;
constexpr int kElementCountCap = 20;
constexpr int kDoubleClassPlacing = 2;
constexpr int kClassSizeLimitWord = 94;
constexpr int kSecondPostOffset = 217;
constexpr std::uint32_t kTeacherPosts = 63;

// Index 0 passes, so a caller for whom 0 means an empty room or teacher field must test that
// itself.
bool IsElement(int kind, int index) { return index >= 0 && index < ElementCountOfKind(kind); }

// With a result of 0 or 1, the value 1 selects what has the property and 0 what lacks it; other
// values select nothing.
bool MatchesFlag(int result, std::uint32_t value) { return static_cast<std::uint32_t>(result) == value; }

// The entries of a unit or block, each with the groups it takes: its own,
// or those of the next entry that has groups.
struct EntryWithGroups {
  UnpackedUnitEntry entry;
  std::vector<int> groups;
};

// Copies the groups into each entry, so callers can treat entries one by one without knowing about
// runs. If an entry without groups is followed by one with groups 4 and 5, both come back with 4
// and 5. An invalid number gives an empty list.
std::vector<EntryWithGroups> EntriesWithGroups(int number, int kind) {
  std::vector<EntryWithGroups> all;
  if (kind == 6 ? !IsValidUnit(number) : !IsValidBlock(number)) return all;
  ForEachEntryRun(EntriesOfUnitOrBlock(number, kind), [&](const std::vector<UnpackedUnitEntry>& run, const std::vector<int>& groups) {
    for (const UnpackedUnitEntry& e : run) all.push_back({e, groups});
  });
  return all;
}

// Kinds other than subjects and rooms yield the teacher, so groups must be handled by the caller
// before this is asked.
int ElementOfKind(const UnpackedUnitEntry& e, int kind) {
  switch (kind) {
    case kSubjects: return e.subject;
    case kRooms: return e.room;
    default: return e.teacher;
  }
}

// A wanted count of 99 accepts whatever count is found.
bool CountMatches(int count, int wanted) { return wanted == kAnyCount || count == wanted; }

bool IsValidNumberOfList(int number, int listKind) {
  return listKind == 6 ? IsValidUnit(number) != 0 : IsValidBlock(number) != 0;
}

// Calls visit(entry address, unpacked entry) for every entry of a valid
// unit (list kind 6) or block (4).
template <typename Visit>
void ForEachListEntry(int number, int listKind, Visit visit) {
  if (!IsValidNumberOfList(number, listKind)) return;
  ForEachEntry(EntriesOfUnitOrBlock(number, listKind), [&](ConstWords entry, const UnpackedUnitEntry& e) {
    visit(entry, e);
    // The walk goes on to the last entry whatever the visitor finds, so visitors have to
    // accumulate their result.
    return true;
  });
}

}  // namespace

// Units chained together count as a double class at once. Otherwise rooms, teachers and groups are
// counted, not subjects: up to two is no double class and four or more is one. Exactly three
// depends on the room if there is one, so two teachers with one group and no room is a double
// class, while teacher, room and group is decided by the room.
int IsDoubleClass(int unit) {
  if (!IsValidUnit(unit)) return 0;
  if (CountChainUnits(unit) >= 2) return 1;
  int count = 0;
  int lastRoom = -1;
  ForEachUnitEntry(unit, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    if (e.room != 0) {
      ++count;
      lastRoom = e.room;
    }
    if (e.teacher != 0) ++count;
    ForEachGroupOfEntry(entry, [&](ConstWords, int) { ++count; });
  });
  if (count <= 2) return 0;
  if (count == 3 && lastRoom > 0) {
    const std::uint8_t* table = RoomContentionTable();
    // A contention table, when there is one, replaces the direct check of the room; a nonzero
    // entry for the room means no double class.
    if (table != nullptr && IsElement(kRooms, lastRoom)) return table[lastRoom] != 0 ? 0 : 1;
    return CheckRoomGroups(6, lastRoom) >= -1 ? 0 : 1;
  }
  return 1;
}

bool TestDoubleClass(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  if (value != kDoubleClassPlacing) return MatchesFlag(IsDoubleClass(unit), value);
  const int n = CountUnitElementsForCriterion(unit, RoomContentionTable());
  const int limit = ParameterWord(kClassSizeLimitWord) & 0xF;
  // The limit is the low four bits of the parameter word, and 10 or more switches the test off.
  // With a limit of 2 a unit needs at least four elements; with 0 the minimum of three applies.
  return n >= 3 && limit < 10 && limit + 1 < n;
}

bool TestElementCount(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  // Counts above the cap are cut to it, so a unit of 27 elements compares as 20. The wanted number
  // is the low byte, and the whole value goes along for ComparesWith to choose the comparison.
  const int count = std::min(CountUnitElementsForCriterion(unit, nullptr), kElementCountCap);
  return ComparesWith(count, static_cast<int>(value & 0xFF), value);
}

// The value packs the wanted teachers, rooms and groups from the low byte up. The value 0x00016302
// asks for two teachers, any number of rooms (0x63 is 99) and one group; with bit 24 set the
// numbers become minimums.
bool ElementCountsMeet(ConstWords entries, std::uint32_t value) {
  int groups = 0;
  int teachers = 0;
  int rooms = 0;
  CountRecordElements(entries, &groups, &teachers, &rooms, (value & kCountEverything) != 0 ? 1 : 0);
  const int wanted[3] = {static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                         static_cast<int>((value >> 16) & 0xFF)};
  // The order must follow the bytes of the value, which is not the order in which
  // CountRecordElements fills its results.
  const int counts[3] = {teachers, rooms, groups};
  for (int i = 0; i < 3; ++i) {
    const bool ok = (value & kAtLeastCounts) != 0 ? (wanted[i] == kAnyCount || counts[i] >= wanted[i])
                                                   : CountMatches(counts[i], wanted[i]);
    if (!ok) return false;
  }
  return true;
}

bool TestElementCounts(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  return IsValidUnit(unit) != 0 && ElementCountsMeet(EntriesOfUnitOrBlock(unit, 6), value);
}

int ElementsOfDifferentLevels(int number, int listKind, int kind) {
  int first = -1;
  bool differ = false;
  auto see = [&](int k, int element) {
    if (!IsElement(k, element)) return;
    const int level = ElementLevel(k, element);
    // This level is left out of the comparison: levels 4, 62 and 4 do not differ, while 4, 62 and
    // 5 do.
    if (level == kStoredLevel63) return;
    if (first < 0) first = level;
    // Comparing with the first level is enough, since levels that all equal the first also equal
    // one another.
    differ = differ || level != first;
  };
  ForEachListEntry(number, listKind, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    if (kind == kGroups) {
      ForEachGroupOfEntry(entry, [&](ConstWords, int g) { see(kGroups, g); });
    } else if (kind == kSubjects || ElementOfKind(e, kind) != 0) {
      see(kind, ElementOfKind(e, kind));
    }
  });
  return differ ? 1 : 0;
}

bool TestLevelsDiffer(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  return value <= kTeachers && ElementsOfDifferentLevels(unit, 6, static_cast<int>(value)) == 1;
}

int TeacherInTwoRooms(int unit) {
  if (!IsValidUnit(unit)) return 0;
  // Minus one marks a teacher not met yet, which keeps that state apart from a stored room of 0.
  // The table is kept across the whole chain, so a teacher with one room in this unit and another
  // in a chained unit is found.
  std::vector<int> roomOf(static_cast<std::size_t>(ElementCountOfKind(kTeachers)), -1);
  for (int member = unit, steps = 0; steps < kMaxChainUnits; ++steps) {
    bool found = false;
    ForEachUnitEntry(member, [&](ConstWords, const UnpackedUnitEntry& e) {
      if (!IsElement(kTeachers, e.teacher)) return;
      int& room = roomOf[static_cast<std::size_t>(e.teacher)];
      if (room < 0) {
        room = e.room;
      } else if (room != e.room) {
        found = true;
      }
    });
    if (found) return 1;
    member = NextUnitInChain(member);
    // The walk ends on returning to the starting unit or on an invalid link; the step limit covers
    // a chain that does neither.
    if (member == unit || !IsValidUnit(member)) break;
  }
  return 0;
}

bool TestTeacherInTwoRooms(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  return MatchesFlag(TeacherInTwoRooms(unit), value);
}

int HasEntryWithoutRealRoom(int unit) {
  if (!IsValidUnit(unit) || IsUnitInvalid(unit)) return 0;
  bool found = false;
  ForEachEntry(EntriesOfUnitOrBlock(unit, 6), [&](ConstWords entry, const UnpackedUnitEntry& e) {
    // Entries without a teacher, with the subject flag set or without a real group are passed
    // over; returning true moves on to the next entry.
    if (e.teacher == 0 || SubjectFlag04(e.subject) != 0 || HasRealGroup(entry) == 0) return true;
    found = IsInSelectedCodeList(e.room) != 0;
    return !found;
  });
  return found ? 1 : 0;
}

bool TestWithoutRealRoom(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  return MatchesFlag(HasEntryWithoutRealRoom(unit), value);
}

int HasRoomOfFixedKind(int unit, int fixedKind) {
  bool found = false;
  ForEachUnitEntry(unit, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    const bool fixed = (WordAt(entry, 1) & kEntryRoomFixed) != 0;
    // Rooms are judged one by one, so a unit with a fixed and an unfixed room answers yes for both
    // kinds.
    found = found || (e.room != 0 && fixed == (fixedKind == 1));
  });
  return found ? 1 : 0;
}

bool TestFixedRoomKind(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  return value <= 1 && HasRoomOfFixedKind(unit, static_cast<int>(value)) == 1;
}

// Compares the groups of the entries with a reference set. With the top byte nonzero the whole set
// must be present; with 0 some but not all of it. For the set 2, 5, 7 a unit with 2 and 5 matches
// the second form alone, and a unit with all three the first alone.
int HasSomeOrAllOfGroups(int number, int kind, std::uint32_t value) {
  const int groups = ElementCountOfKind(kGroups);
  std::vector<std::uint8_t> marked(static_cast<std::size_t>(groups), 0);
  for (const EntryWithGroups& e : EntriesWithGroups(number, kind)) {
    for (int g : e.groups) {
      if (IsElement(kGroups, g)) marked[static_cast<std::size_t>(g)] = 1;
    }
  }
  std::vector<int> reference;
  // A low byte of 255 takes the groups that carry the mark of bit 0 as the set; the two bytes
  // above it are then not read.
  if ((value & 0xFF) == kMarkedGroupsByte) {
    for (int g = 0; g < groups; ++g) {
      if (TestElementMarkBit(0, g, kGroups) != 0) reference.push_back(g);
    }
  } else {
    for (int i = 0; i < 3; ++i) {
      const int g = static_cast<int>((value >> (8 * i)) & 0xFF);
      // Bytes at or above the number of groups are dropped, which lets a value name fewer than
      // three.
      if (g < groups) reference.push_back(g);
    }
  }
  int present = 0;
  // A group named twice counts twice here and in the size of the set, so the comparison with the
  // size still holds.
  for (int g : reference) present += marked[static_cast<std::size_t>(g)];
  const bool all = (value >> 24) != 0;
  if (all) return !reference.empty() && present == static_cast<int>(reference.size()) ? 1 : 0;
  // A set of one group cannot satisfy this form, as present would have to be above 0 and below 1.
  return present > 0 && present < static_cast<int>(reference.size()) ? 1 : 0;
}

bool TestCommonGroups(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  return HasSomeOrAllOfGroups(unit, 6, value) == 1;
}

// Mode 0 compares the subjects with one another, mode 1 the groups with one another, and mode 2
// the groups of an entry with that entry's own subject. In mode 2 two entries of different courses
// are therefore fine as long as each agrees within itself.
int ElementsOfDifferentCourses(int number, int listKind, int mode) {
  auto courseOf = [](int kind, int element) {
    // Minus one takes an element out of the comparison: an index out of range or an element of the
    // excluded level.
    if (!IsElement(kind, element) || ElementLevel(kind, element) == kStoredLevel63) return -1;
    return kind == kSubjects ? SubjectCourse(SubjectRecord(element)) : GroupCourse(GroupRecord(element));
  };
  int firstSubject = -1;
  int firstGroup = -1;
  bool differ = false;
  for (const EntryWithGroups& e : EntriesWithGroups(number, listKind)) {
    const int subjectCourse = courseOf(kSubjects, e.entry.subject);
    if (mode == 0 && subjectCourse >= 0) {
      if (firstSubject < 0) firstSubject = subjectCourse;
      differ = differ || subjectCourse != firstSubject;
    }
    for (int g : e.groups) {
      const int groupCourse = courseOf(kGroups, g);
      if (groupCourse < 0) continue;
      if (mode == 1) {
        if (firstGroup < 0) firstGroup = groupCourse;
        differ = differ || groupCourse != firstGroup;
      }
      if (mode == 2 && subjectCourse >= 0) differ = differ || groupCourse != subjectCourse;
    }
  }
  return differ ? 1 : 0;
}

bool TestCoursesDiffer(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  return value <= 2 && ElementsOfDifferentCourses(unit, 6, static_cast<int>(value)) == 1;
}

// The map is indexed by number from 1, so it needs one byte more than there are units or blocks.
// The bit is or-ed in, which lets several criteria share the map; it has to be 0 to 7 to fit the
// byte.
void MarkListsWithSubject(int kind, std::uint32_t value, std::uint8_t* map, int mapBit) {
  const int a = static_cast<int>(value & 0xFFF);
  const int b = static_cast<int>((value >> 16) & 0xFFF);
  const int count = kind == 6 ? UnitCount() : BlockCount();
  for (int n = 1; n <= count; ++n) {
    for (const EntryWithGroups& e : EntriesWithGroups(n, kind)) {
      if (e.entry.subject == a || e.entry.subject == b) {
        map[n] |= static_cast<std::uint8_t>(1 << mapBit);
        break;
      }
    }
  }
}

// Looks for one subject of the pair in this unit or block and the other one, here or in another,
// with a common group. Bit 31 of the value asks for different teachers in the two entries; without
// it they must have the same. The map, if given, must have been filled for this same pair under
// this same bit, because unmarked numbers are skipped unread.
int FindSubjectPairOnSharedGroup(int number, int kind, std::uint32_t value, const std::uint8_t* unitMap, int mapBit) {
  const int a = static_cast<int>(value & 0xFFF);
  const int b = static_cast<int>((value >> 16) & 0xFFF);
  const bool differentTeachers = (value & 0x80000000u) != 0;
  if (!IsElement(kSubjects, a) || !IsElement(kSubjects, b)) return 0;
  if (unitMap != nullptr && (unitMap[number] & (1 << mapBit)) == 0) return 0;
  const int count = kind == 6 ? UnitCount() : BlockCount();
  for (const EntryWithGroups& mine : EntriesWithGroups(number, kind)) {
    const int s = mine.entry.subject;
    if (s != a && s != b) continue;
    // If both halves of the pair name the same subject, the other one is that subject again.
    const int other = s == a ? b : a;
    std::vector<int> groups;
    for (int g : mine.groups) {
      // Multiple groups do not count as common ground, so they are left out before the search.
      if (IsElement(kGroups, g) && IsMultipleGroup(g) == 0) groups.push_back(g);
    }
    // The search includes the number itself, so both subjects may lie in the same unit. It stops
    // early when no group is left to look for.
    for (int n = 1; n <= count && !groups.empty(); ++n) {
      if (unitMap != nullptr && (unitMap[n] & (1 << mapBit)) == 0) continue;
      for (const EntryWithGroups& theirs : EntriesWithGroups(n, kind)) {
        if (theirs.entry.subject != other) continue;
        for (int g : theirs.groups) {
          auto at = std::find(groups.begin(), groups.end(), g);
          if (at == groups.end()) continue;
          const bool sameTeacher = theirs.entry.teacher == mine.entry.teacher;
          // True in both wanted cases: same teacher when that is asked, different teachers when
          // bit 31 is set.
          if (sameTeacher != differentTeachers) return 1;
          // In the same-teacher search a group met with another teacher is dropped and not tried
          // further; in the other search it stays for later entries.
          if (!differentTeachers) groups.erase(at);
          // One common group settles these two entries, because the teachers compared belong to
          // the entries and not to the group. Leaving the loop also means the erased position is
          // not used again.
          break;
        }
      }
    }
  }
  return 0;
}

bool TestSubjectPair(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value) {
  if (!IsElement(kSubjects, static_cast<int>(value & 0xFFF)) || !IsElement(kSubjects, static_cast<int>((value >> 16) & 0xFFF))) {
    return false;
  }
  // A single test does not repay reading all units beforehand, so it searches without a map.
  if (pass.oneUnitTest) return FindSubjectPairOnSharedGroup(unit, 6, value, nullptr, 0) == 1;
  if (!pass.pairMapFilled) {
    pass.pairMap.assign(static_cast<std::size_t>(UnitCount()) + 1, 0);
    // The map is filled once per pass for all the subject pair criteria together, each under its
    // own slot as the bit; the search below passes the same slot to find its marks.
    for (int j = 0; j < CountCriteria(pass.state); ++j) {
      if (CriterionCode(pass.state, j) == 50) {
        MarkListsWithSubject(6, static_cast<std::uint32_t>(CriterionValue(pass.state, j)), pass.pairMap.data(), j);
      }
    }
    pass.pairMapFilled = true;
  }
  return FindSubjectPairOnSharedGroup(unit, 6, value, pass.pairMap.data(), slot) == 1;
}

// An element of the kind, or one of the entry's groups, with the test, in
// the entries of a unit or block record.
template <typename Test>
bool AnyElementOfRecord(ConstWords entries, Test test) {
  bool found = false;
  ForEachEntry(entries, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    // The test receives the kind with the element, so one function can treat the four kinds alike.
    // Once found is set the test is not called again.
    found = found || test(kSubjects, e.subject) || test(kRooms, e.room) || test(kTeachers, e.teacher);
    ForEachGroupOfEntry(entry, [&](ConstWords, int g) { found = found || test(kGroups, g); });
    return !found;
  });
  return found;
}

template <typename Test>
bool AnyElementOfEntries(int unit, Test test) {
  // The number is validated before the record of entries is fetched.
  return IsValidUnit(unit) && AnyElementOfRecord(EntriesOfUnitOrBlock(unit, 6), test);
}

bool IsStoredLevel63Element(int kind, int element) {
  // The index is checked first, so the level is not looked up for an element that does not exist.
  return IsElement(kind, element) && ElementLevel(kind, element) == kStoredLevel63;
}

int UnitHasLevel63Element(int unit) { return AnyElementOfEntries(unit, IsStoredLevel63Element) ? 1 : 0; }

int BlockHasLevel63Element(int block) {
  return IsValidBlock(block) && AnyElementOfRecord(EntriesOfUnitOrBlock(block, 4), IsStoredLevel63Element) ? 1 : 0;
}

int HasType16Element(int number, int listKind) {
  return IsValidNumberOfList(number, listKind) &&
                 AnyElementOfRecord(EntriesOfUnitOrBlock(number, listKind), [](int kind, int element) {
                   return IsElement(kind, element) && (TypeBits(ElementRecordAt(kind, element)) & kType16TypeBit) != 0;
                 })
             ? 1
             : 0;
}

bool TestLevel63(UnitCriteriaPass&, int unit, int, std::uint32_t value) { return MatchesFlag(UnitHasLevel63Element(unit), value); }
bool TestType16(UnitCriteriaPass&, int unit, int, std::uint32_t value) { return MatchesFlag(HasType16Element(unit, 6), value); }

int HasRepeatedElement(int unit, int kind) {
  // Holds the elements met so far in the unit, so teachers 4, 7 and 4 count as repeated at the
  // third.
  std::vector<int> seen;
  bool repeated = false;
  auto see = [&](int element) {
    repeated = repeated || std::find(seen.begin(), seen.end(), element) != seen.end();
    seen.push_back(element);
  };
  ForEachUnitEntry(unit, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    if (kind == kGroups) {
      // Groups are gathered over the whole unit, so the same group in two entries is a repetition.
      ForEachGroupOfEntry(entry, [&](ConstWords, int g) { see(g); });
    } else if (kind == kSubjects || ElementOfKind(e, kind) != 0) {
      see(ElementOfKind(e, kind));
    }
  });
  return repeated ? 1 : 0;
}

bool TestRepeatedElement(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  return value <= kTeachers && HasRepeatedElement(unit, static_cast<int>(value)) == 1;
}

int IsSimpleUnit(const std::uint8_t* entries) {
  int count = 0;
  bool plain = true;
  ForEachEntry(entries, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    ++count;
    plain = plain && e.room == 0 && EntryHasNoGroups(entry);
    return true;
  });
  // Exactly one entry, with neither room nor groups. Its teacher is not looked at, and a unit
  // without entries is not simple.
  return count == 1 && plain ? 1 : 0;
}

bool TestSimpleUnit(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  return MatchesFlag(IsSimpleUnit(EntriesOfUnitOrBlock(unit, 6)), value);
}

// Collects the elements of the first unit that can cause a clash, then looks for them in the
// second. The filters on rooms and groups need to be applied to the first unit alone, since what
// is missing from its lists cannot match.
int SharesElementWithUnit(int other, int unit) {
  if (!IsValidUnit(other) || IsUnitInvalid(other) || !IsValidUnit(unit)) return 0;
  std::vector<int> teachers;
  std::vector<int> rooms;
  std::vector<int> groups;
  ForEachUnitEntry(other, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    if (e.teacher != 0) teachers.push_back(e.teacher);
    // A room with equivalents, or with a maximum of classes set, does not count as shared.
    if (e.room != 0 && CountEquivalentRoomRing(e.room) <= 1 && GetRoomMaxClasses(e.room) == 0) rooms.push_back(e.room);
    ForEachGroupOfEntry(entry, [&](ConstWords, int g) {
      if (IsElement(kGroups, g) && IsMultipleGroup(g) == 0) groups.push_back(g);
    });
  });
  auto has = [](const std::vector<int>& list, int x) { return std::find(list.begin(), list.end(), x) != list.end(); };
  bool shares = false;
  ForEachUnitEntry(unit, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    shares = shares || (e.teacher != 0 && has(teachers, e.teacher)) || (e.room != 0 && has(rooms, e.room));
    ForEachGroupOfEntry(entry, [&](ConstWords, int g) { shares = shares || has(groups, g); });
  });
  return shares ? 1 : 0;
}

bool TestSharesWithUnit(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  // The value is the number of the unit to compare with; an invalid number selects nothing.
  return SharesElementWithUnit(static_cast<int>(value), unit) == 1;
}

bool TestMeetings(UnitCriteriaPass&, int unit, int, std::uint32_t) { return CountMeetingEntries(unit, kCountMeetings) != 0; }

// The low 12 bits of the value are the element and the high 16 the number of times: 0x00020007
// asks for element 7 exactly twice. A number of 0 selects the units or blocks that lack the
// element.
int HasElementExactlyNTimes(int number, int kind, int elementKind, std::uint32_t value) {
  const int element = static_cast<int>(value & 0xFFF);
  const int wanted = static_cast<int>(value >> 16);
  if (!IsElement(elementKind, element)) return 0;
  int count = 0;
  const bool valid = kind == 6 ? IsValidUnit(number) != 0 : IsValidBlock(number) != 0;
  if (!valid) return 0;
  ForEachEntry(EntriesOfUnitOrBlock(number, kind), [&](ConstWords entry, const UnpackedUnitEntry& e) {
    if (elementKind == kGroups) {
      ForEachGroupOfEntry(entry, [&](ConstWords, int g) { count += g == element ? 1 : 0; });
    } else {
      count += ElementOfKind(e, elementKind) == element ? 1 : 0;
    }
    return true;
  });
  return count == wanted ? 1 : 0;
}

bool TestElementTimes(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value) {
  // The element kind comes from the criterion's code, which counts up from 76 by kind.
  return HasElementExactlyNTimes(unit, 6, CriterionCode(pass.state, slot) - 76, value) == 1;
}

int EntriesWithDifferentFormats(int number, int listKind) {
  std::array<std::uint8_t, kFormatLessons> previous{};
  bool first = true;
  bool differ = false;
  ForEachListEntry(number, listKind, [&](ConstWords, const UnpackedUnitEntry& e) {
    std::array<std::uint8_t, kFormatLessons> lengths{};
    // A subject out of range is read as subject 0, so that there is a format to compare.
    ReadSubjectFormat(IsElement(kSubjects, e.subject) ? e.subject : 0, lengths.data());
    // Each entry is compared with the one before it, which is enough to show whether all formats
    // are equal. The first has nothing to be compared with.
    differ = differ || (!first && lengths != previous);
    previous = lengths;
    first = false;
  });
  return differ ? 1 : 0;
}

bool TestFormatsDiffer(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  return MatchesFlag(EntriesWithDifferentFormats(unit, 6), value);
}

int HasSharedGroupsNotDifferentiated(const std::uint8_t* entries) {
  bool shared = false;
  ForEachEntryRun(entries, [&](const std::vector<UnpackedUnitEntry>& run, const std::vector<int>& groups) {
    // Groups are shared when two or more entries draw on the same ones; a run of one entry has
    // them to itself.
    if (run.size() < 2) return;
    // Multiple groups do not count, so a run that shares nothing else gives 0.
    for (int g : groups) shared = shared || (IsElement(kGroups, g) && IsMultipleGroup(g) == 0);
  });
  return shared ? 1 : 0;
}

int HasTeacherWithPost(int kind, int number, int post) {
  const bool valid = kind == 6 ? IsValidUnit(number) != 0 : IsValidBlock(number) != 0;
  if (!valid) return 0;
  bool found = false;
  ForEachEntry(EntriesOfUnitOrBlock(number, kind), [&](ConstWords, const UnpackedUnitEntry& e) {
    if (IsElement(kTeachers, e.teacher)) {
      const ConstRecord record = ElementRecordAt(kTeachers, e.teacher);
      // The second post is stored plus one, so a byte of 0 matches no post. Plain assignment is
      // enough, as the walk stops at the first teacher that matches.
      found = TeacherPost(record) == post || record[kSecondPostOffset] - 1 == post;
    }
    return !found;
  });
  return found ? 1 : 0;
}

bool TestGroupsNotDifferentiated(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  return MatchesFlag(HasSharedGroupsNotDifferentiated(EntriesOfUnitOrBlock(unit, 6)), value);
}

bool TestTeacherPost(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  return value < kTeacherPosts && HasTeacherWithPost(6, unit, static_cast<int>(value)) == 1;
}

bool TestManyRooms(UnitCriteriaPass&, int unit, int, std::uint32_t value) {
  // The answer is bit 17 of the entry status, brought down to 0 or 1 so that it can be compared
  // with the value.
  return MatchesFlag((GetUnitEntryStatus(unit, 0, 0) >> 17) & 1, value);
}

}  // namespace model
