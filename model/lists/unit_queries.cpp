// Unit selection criteria evaluated on one unit (GetUnitFieldByKind).
#include "model/lists/unit_queries.h"

#include "services/numbers.h"
#include "model/records/condition_access.h"
#include "model/records/element_fields.h"
#include "model/model.h"
#include "model/relations/multiple_rooms.h"
#include "model/records/subject_format.h"
#include "model/lists/unit_queries_walk.h"

namespace model {
namespace {

// Decides whether a unit meets one selection criterion and returns how many of its entries count
// for it, 0 when it fails. The criterion's code picks the level at which the value is tested: the
// whole unit, its entries, their groups, or nothing beyond having an entry. GetUnitFieldByKind
// finds that level, splits a second element off the value, applies a unit test up front and then
// walks the entries. The same value bits mean different things from one test to the next, so code
// and value must belong together.
enum class TestLevel { kNone, kUnit, kEntry, kGroup, kEveryEntry };

TestLevel LevelOfCode(int code) {
  switch (code) {
    case 0: case 2: case 3: case 6: case 17: case 24: case 31: case 42: case 45: case 48: case 56:
    case 80: case 82: case 83: case 124: case 126: case 127: case 128: case 130: case 131:
      return TestLevel::kEntry;
    case 1: case 81: case 125: case 129:
      return TestLevel::kGroup;
    case 7: case 8: case 26: case 27: case 28:
      return TestLevel::kUnit;
    default:
      // Codes 6 to 79 with no test of their own, such as 9, pass on each entry whatever the value;
      // other unlisted codes, such as 4 or 84, fail the unit.
      return code >= 6 && code <= 79 ? TestLevel::kEveryEntry : TestLevel::kNone;
  }
}

// Bit 16 of v asks for at most, bit 17 for at least, its low byte being the limit: 0x10003 accepts
// n up to 3. With neither bit the whole of v must equal n.
bool MatchesCompared(int n, std::uint32_t v) {
  const int limit = static_cast<int>(v & 0xFF);
  if (v & 0x10000) return n <= limit;
  if (v & 0x20000) return n >= limit;
  return static_cast<std::uint32_t>(n) == v;
}

bool UnitLevelTest(int unit, int code, std::uint32_t v) {
  const int placement = GetUnitPlacementWord(unit);
  const bool placed = placement != kNotPlaced;
  switch (code) {
    case 7:
      return static_cast<std::uint32_t>(GetUnitFixCode(unit)) == v;
    case 8:
      return MatchesCompared(CountChainUnits(unit), v);
    case 26:
      if (!placed) return v == kNotPlaced;
      // Only bits 8 to 11 are compared: v 0x0300 accepts the placement word 0x0312.
      return v != kNotPlaced && ((placement >> 8) & 0xF) == static_cast<int>((v >> 8) & 0xF);
    case 27: {
      // The low byte holds a cell as it is, the three upper bytes a cell plus 1, which leaves 0
      // for an unused byte: 0x0805 accepts cells 5 and 7.
      const std::uint32_t cell = static_cast<std::uint32_t>(CellOfPlacementWord(placement));
      return cell == (v & 0xFF) || cell + 1 == ((v >> 8) & 0xFF) || cell + 1 == ((v >> 16) & 0xFF) ||
             cell + 1 == ((v >> 24) & 0xFF);
    }
    case 28: {
      // Periods are moved up by 1 so that 0 can stand for not placed. An upper limit therefore
      // takes in unplaced units too: v 0x10002 gives q 3, and p 0 passes.
      const int p = placed ? PeriodOfPlacement(placement) + 1 : 0;
      const int q = (v & 0xFF) == kNotPlaced ? 0 : static_cast<int>(v & 0xFF) + 1;
      if (v & 0x10000) return p <= q;
      if (v & 0x20000) return p >= q;
      return p == q;
    }
    default:
      return true;
  }
}

// The rooms smaller than a multiple room, walked down its chain.
bool IsSmallerRoomOf(int multiple, int room) {
  int smaller = FindSmallerRoom(multiple);
  // The step limit ends the walk even if the chain of smaller rooms loops back on itself.
  for (int step = 0; smaller != 0 && step < ElementCountOfKind(kRooms); ++step) {
    if (smaller == room) return true;
    smaller = FindSmallerRoom(smaller);
  }
  return false;
}

bool MultipleRoomTest(int room, std::uint32_t v) {
  const int target = static_cast<int>(v & 0xFFFF);
  const int associated = GetAssociatedMultipleRoom(room);
  if (room == target || (associated != 0 && associated == target)) return true;
  if (!(v & 0x10000)) return false;
  // Bit 16 widens the test to the smaller rooms. The chain starts at the room itself when it has a
  // maximum of classes, else at its associated room under the same condition; 0 means there is no
  // chain to walk.
  const int multiple = GetRoomMaxClasses(room) != 0 ? room : (associated != 0 && GetRoomMaxClasses(associated) ? associated : 0);
  return multiple != 0 && IsSmallerRoomOf(multiple, target);
}

// Gives 8 to 13: bit 15 adds 3, then bit 14 adds 1 or, failing that, bit 13 adds 2. The word
// 0xA000 gives 8 + 3 + 2 = 13.
int PosteriorKind(int word) {
  int kind = 8;
  if (word & 0x8000) kind += 3;
  if (word & 0x4000) {
    kind += 1;
  } else if (word & 0x2000) {
    kind += 2;
  }
  return kind;
}

bool SubjectPositionTest(int subject, std::uint32_t v) {
  if (v <= 7) return static_cast<std::uint32_t>(GetSubjectField156Low(subject)) == v;
  const int word = GetSubjectField158(subject);
  // A zero word has to be ruled out first, because PosteriorKind would turn it into 8 and match v
  // 8.
  return word != 0 && static_cast<std::uint32_t>(PosteriorKind(word)) == v;
}

// The value top stands for top or more: with top 9, v 9 accepts a count of 12, while v 8 accepts 8
// alone.
bool CountTest(int count, std::uint32_t v, int top) {
  return static_cast<std::uint32_t>(count) == v || (static_cast<int>(v) == top && count > top);
}

bool EntryTest(ConstWords entry, const UnpackedUnitEntry& e, int code, std::uint32_t v, int second) {
  const int value = static_cast<int>(v);
  switch (code) {
    case 0: return e.subject == value || e.subject == second;
    case 2: return e.room == value || e.room == second;
    case 3: return e.teacher == value || e.teacher == second;
    case 6: return CountTest(SumSubjectFormat(e.subject), v, 9);
    case 17: return static_cast<std::uint32_t>((WordAt(entry, 1) >> 14) & 1) == v;
    case 24: return (SubjectFlag04(e.subject) != 0) == (v != 0);
    case 31: return CountTest(CountFormatSessions(e.subject), v, 7);
    case 42: return (SubjectFlag80(e.subject) != 0) == (v != 0);
    case 45: return SubjectPositionTest(e.subject, v);
    case 56: return MultipleRoomTest(e.room, v);
    case 80: return TestElementMarkBit(value, e.subject, kSubjects) != 0;
    case 82: return TestElementMarkBit(value, e.room, kRooms) != 0;
    case 83: return TestElementMarkBit(value, e.teacher, kTeachers) != 0;
    default: {
      // The low two bits of a level or type code give the element kind, so 126 and 130 both test
      // the entry's room.
      const int element = (code & 3) == kSubjects ? e.subject : (code & 3) == kRooms ? e.room : e.teacher;
      return ElementHasLevelOrType(code, value, element) != 0;
    }
  }
}

bool GroupTest(int group, int code, std::uint32_t v, int second) {
  switch (code) {
    case 1: return group == static_cast<int>(v) || group == second;
    case 81: return TestElementMarkBit(static_cast<int>(v), group, kGroups) != 0;
    default: return ElementHasLevelOrType(code, static_cast<int>(v), group) != 0;
  }
}

// Code 48: the course of an entry's subject or of one of its groups.
bool CourseTest(ConstWords entry, const UnpackedUnitEntry& e, int course) {
  if (SubjectCourse(SubjectRecord(e.subject)) == course) return true;
  bool found = false;
  ForEachGroupOfEntry(entry, [&](ConstWords, int g) { found = found || GroupCourse(GroupRecord(g)) == course; });
  return found;
}

// The second element of an element code's value, -1 for none; the value
// keeps the first.
int SplitSecondElement(int code, std::uint32_t& value) {
  // Higher codes use the upper bits for flags or further bytes, so their value must stay whole.
  if (code > 3) return -1;
  // The high half holds the second element plus 1: 0x00060003 leaves 3 in value and returns 5, and
  // a high half of 0 returns -1.
  const int second = static_cast<int>(value >> 16) - 1;
  value &= 0xFFFF;
  return second;
}

}  // namespace

// The code's level is not checked here: a code without a case in EntryTest ends in the level and
// type test, so callers must pass entry codes only.
bool EntryMeetsCriterion(ConstWords entry, const UnpackedUnitEntry& e, int code, std::uint32_t value) {
  const int second = SplitSecondElement(code, value);
  return EntryTest(entry, e, code, value, second);
}

bool GroupMeetsCriterion(int group, int code, std::uint32_t value) {
  const int second = SplitSecondElement(code, value);
  return GroupTest(group, code, value, second);
}

int ElementHasLevelOrType(int code, int value, int element) {
  const int kind = code & 3;
  if (element < 0 || element >= ElementCountOfKind(kind)) {
    services::Checkpoint(kElementOutOfRangeCheck);
    return 0;
  }
  const ConstRecord record = ElementRecordAt(kind, element);
  // Returns the type bit itself, not 1: value 3 gives 8 when set. Callers must compare the result
  // with 0.
  if (code > 127) return TypeBits(record) & (1 << (value & 31));
  return value == Level(record) || value == ElementSubLevel(kind, element) ? 1 : 0;
}

int GetUnitFieldByKind(int unit, int code, std::uint32_t value) {
  if (!IsValidUnit(unit)) return 0;
  const TestLevel level = LevelOfCode(code);
  if (level == TestLevel::kNone) return 0;
  // This changes value, so it has to come before the tests, which expect the first element alone.
  const int second = SplitSecondElement(code, value);
  if (level == TestLevel::kUnit && !UnitLevelTest(unit, code, value)) return 0;
  int result = 0;
  int pending = 0;
  bool matched = false;
  ForEachUnitEntry(unit, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    switch (level) {
      case TestLevel::kGroup: {
        // Entries without groups wait in pending and share the fate of the next entry that has
        // some. If entry 1 has no groups and entry 2 passes, the result is 2; entries after the
        // last one with groups are not counted.
        ++pending;
        if (EntryHasNoGroups(entry)) break;
        bool passed = false;
        ForEachGroupOfEntry(entry, [&](ConstWords, int g) { passed = passed || GroupTest(g, code, value, second); });
        if (passed) {
          result += pending;
          matched = true;
        }
        pending = 0;
        break;
      }
      case TestLevel::kEntry:
        if (code == 48) {
          // A course found in one entry counts for the whole unit, so entries that fail are
          // counted as well and matched alone decides whether the count is returned.
          ++result;
          matched = matched || CourseTest(entry, e, static_cast<int>(value));
        } else if (EntryTest(entry, e, code, value, second)) {
          ++result;
          matched = true;
        }
        break;
      default:
        // Unit criteria arrive here once UnitLevelTest has passed, so they return the unit's
        // number of entries.
        ++result;
        matched = true;
        break;
    }
  });
  return matched ? result : 0;
}

}  // namespace model
