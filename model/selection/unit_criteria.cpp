/*
 * Answers, for one unit and one slot of a selection state, whether the slot's criterion holds and
 * what weight it gives the unit. EvaluateUnitCriterion reads the slot's code and value and takes
 * one of two ways: a counting code has its value checked and is answered by the figure of
 * GetUnitFieldByKind, while the others go to an evaluator found by code in a table built at first
 * use. The caller's pass is handed through to the evaluators, which keep their scratch maps there
 * between units.
 */
#include "model/relations/multiple_groups.h"
#include "model/records/model_header.h"
#include "model/selection/unit_criteria.h"

#include <string>
#include <array>

#include "model/lists/entry_lists.h"
#include "model/lists/unit_queries.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/selection/selection_records.h"
#include "model/selection/unit_criteria_table.h"

namespace model {
namespace {

constexpr int kLevelCount = 63;
constexpr int kTypeBits = 16;
constexpr int kMarkBits = 5;
constexpr std::uint32_t kCriterionElementBits = 0xFFF;

// The criteria that GetUnitFieldByKind answers with the count of matching
// entries (or, for the unit-level codes, of all entries).
constexpr int kCountingCodes[] = {0, 1, 2, 3, 6, 7, 8, 17, 24, 26, 27, 28, 31, 42, 45, 48, 56, 80, 81, 82, 83};

using TestTable = std::array<UnitCriterionTest, kCriterionCodeCount>;

// The table starts with null pointers, and a code left null here is known only if
// CountsMatchingEntries accepts it. Codes 4, 5, 43, 47, 65, 66 and 86 to 123 are in neither place
// and so read as unknown. A new code needs an entry here or in kCountingCodes; in both, the
// counting way wins.
TestTable MakeTestTable() {
  TestTable t{};
  t[9] = TestDoubleClass;
  t[10] = TestMixedClass;
  t[11] = TestAfternoon;
  t[12] = TestFormatsDiffer;
  t[13] = TestImpossible;
  t[14] = TestHourType;
  t[15] = TestSortedAtLeast;
  t[16] = TestSortedAtMost;
  t[18] = TestLinkedTo;
  t[19] = t[20] = t[21] = TestDaySpread;
  t[22] = TestManyRooms;
  t[23] = TestIncompatiblesDiffer;
  t[25] = TestChainPosition;
  t[29] = TestElementCounts;
  t[30] = TestEqualNotLinked;
  t[32] = TestLevelsDiffer;
  t[33] = TestDifficult;
  t[34] = TestFormatChanged;
  t[35] = TestChainEntriesDiffer;
  t[36] = TestSplitKind;
  t[37] = TestTeacherPreferences;
  t[38] = TestMarked;
  t[39] = TestTeacherInTwoRooms;
  t[40] = TestWithoutRealRoom;
  t[41] = TestFixedRoomKind;
  t[44] = TestSubjectGroupNotLinked;
  t[46] = TestCommonGroups;
  t[49] = TestCoursesDiffer;
  t[50] = TestSubjectPair;
  t[51] = TestSelectedToPlace;
  t[52] = TestSplitRoomOrTeacher;
  t[53] = TestLevel63;
  t[55] = TestFormatNumber;
  t[57] = TestType16;
  t[58] = TestGeneratingBlock;
  t[59] = TestRepeatedElement;
  t[60] = TestSimpleUnit;
  t[61] = TestSharesWithUnit;
  t[62] = TestElementCount;
  t[54] = TestGroupsNotDifferentiated;
  t[63] = TestCheckReported;
  t[64] = TestMeetings;
  t[67] = TestTeacherPost;
  t[68] = TestUnitNumber;
  t[69] = TestRecess;
  t[70] = TestTeacherSubjectGroupsNotLinked;
  t[71] = TestBlockIncompatibilities;
  t[72] = TestSeveralHourTypes;
  t[73] = TestChanged;
  t[74] = TestModifiedBlock;
  t[75] = TestMarkR;
  t[76] = t[77] = t[78] = t[79] = TestElementTimes;
  t[84] = TestCellSelected;
  t[85] = TestDistinctPairs;
  return t;
}

const TestTable& Tests() {
  static const TestTable table = MakeTestTable();
  return table;
}

bool IsLevelOrTypeCode(int code) { return code >= 124 && code < kCriterionCodeCount; }

bool IndexInRange(std::uint32_t index, int count) { return static_cast<int>(index) >= 0 && static_cast<int>(index) < count; }

// Whether a counting criterion's stored value names something that exists.
bool CountingValueInRange(int code, std::uint32_t value) {
  // The low half is an index from 0, the high half a second element counted from 1, with 0 for
  // none. With 40 elements 0x00280005 passes (index 5, second 40) and 0x00290005 does not (second
  // 41).
  if (code <= 3) {
    const int count = ElementCountOfKind(code);
    const std::uint32_t second = value >> 16;
    return IndexInRange(value & 0xFFFF, count) && (second == 0 || static_cast<int>(second) <= count);
  }
  if (code == 56) return IndexInRange(value & 0xFFFF, ElementCountOfKind(kRooms));
  // The value is a bit number here and for the type codes, so it must stay below the number of
  // bits.
  if (code >= 80 && code <= 83) return value < kMarkBits;
  if (code >= 124 && code <= 127) return value < kLevelCount;
  if (code >= 128) return value < kTypeBits;
  return true;
}

}  // namespace

// The at-most bit is tested first and wins when both bits are set. Figure 3 against number 5 holds
// with 0x10000, but not with 0x20000 or with neither bit.
bool ComparesWith(int figure, int number, std::uint32_t value) {
  if ((value & kAtMostBit) != 0) return figure <= number;
  if ((value & kAtLeastBit) != 0) return figure >= number;
  return figure == number;
}

bool CountsMatchingEntries(int code) {
  for (int c : kCountingCodes) {
    if (c == code) return true;
  }
  return IsLevelOrTypeCode(code);
}

// The range test has to come first, since the array is indexed by the code without a check of its
// own.
bool IsKnownUnitCriterion(int code) {
  if (code < 0 || code >= kCriterionCodeCount) return false;
  return CountsMatchingEntries(code) || Tests()[static_cast<std::size_t>(code)] != nullptr;
}

std::uint32_t ClampElementCriterionValue(int kind, std::uint32_t value) {
  const int count = ElementCountOfKind(kind);
  // With no elements there is no index to clamp to (count - 1 would be -1), so the value is
  // returned as it came.
  if (count <= 0) return value;
  int first = static_cast<int>(value & 0xFFFF);
  int second = static_cast<int>(value >> 16);
  // The two halves have different upper bounds because the first counts from 0 and the second from
  // 1. With 40 elements 0x00320040 (64 and 50) becomes 0x00280027 (39 and 40); a second of 0 stays
  // 0.
  if (first >= count) first = count - 1;
  if (second > count) second = count;
  return static_cast<std::uint32_t>(first) | (static_cast<std::uint32_t>(second) << 16);
}

CriterionOutcome EvaluateUnitCriterion(UnitCriteriaPass& pass, int unit, int slot) {
  const int code = CriterionCode(pass.state, slot);
  const auto value = static_cast<std::uint32_t>(CriterionValue(pass.state, slot));
  const int entries = CountUnitEntries(unit);
  if (!IsValidUnit(unit) || !IsKnownUnitCriterion(code)) return {false, entries};
  // Counting codes must leave before the table call below, because their table entries are null.
  if (CountsMatchingEntries(code)) {
    if (!CountingValueInRange(code, value)) return {false, entries};
    const int matching = GetUnitFieldByKind(unit, code, value);
    return {matching > 0, matching};
  }
  return {Tests()[static_cast<std::size_t>(code)](pass, unit, slot, value), entries};
}

}  // namespace model
