/*
 * Decides whether two elements of one kind hold the same value in a field, choosing the comparison
 * by the field code. The entry point folds the kind into 0..3, widens the code to the fields of
 * its control when asked, and hands each of them to one switch. Codes with a reading of their own
 * are settled there from record bytes, links or grid cells; the rest fall through to the
 * comparison of their sort key values.
 */
#include "model/fields/equal_fields.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "model/fields/element_sorting.h"
#include "model/fields/field_formatters.h"
#include "model/fields/key_values.h"
#include "model/records/cell_grids.h"
#include "model/records/element_fields.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/parameter_block.h"
#include "model/relations/relations.h"

namespace model {
namespace {

constexpr int kSubgroupBytes = 156;
constexpr int kLinkedGroupByte = 150;
constexpr int kRelatedGroupBytes = 152;
constexpr int kDayFlagsByte = 167;
constexpr int kFirstConditionDigit = 130;
constexpr int kLastConditionDigit = 138;

// The fields that one control shows together, in the control's order (0 ends).
constexpr int kControlGroups[][5] = {{35, 59, 0}, {43, 44, 0}, {81, 114, 0}, {88, 104, 110, 111, 0},
                                     {105, 106, 116, 117, 0}, {107, 108, 118, 119, 0}};

bool SameBytes(int kind, int a, int b, int offset, int count) {
  return std::memcmp(ElementRecordAt(kind, a) + offset, ElementRecordAt(kind, b) + offset, static_cast<std::size_t>(count)) == 0;
}

// Cells beyond the current days and periods are not looked at, so marks left there do not make two
// weeks differ.
bool SameWeek(int kind, int a, int b) {
  const std::uint8_t* ga = AvailabilityGrid(ElementRecordAt(kind, a));
  const std::uint8_t* gb = AvailabilityGrid(ElementRecordAt(kind, b));
  for (int d = 0; d < DayCount(); ++d) {
    for (int p = 0; p < PeriodsPerDay(); ++p) {
      if (GetGridMark(ga, d, p) != GetGridMark(gb, d, p)) return false;
    }
  }
  return true;
}

bool IsTotalsCode(int code) { return (code >= 11 && code <= 13) || (code >= 16 && code <= 18) || code == 38; }
bool IsBitSetCode(int code) { return code == 5 || code == 22 || code == 34; }

bool OneFieldEqual(int kind, int a, int b, int code, const FieldEquality& how) {
  switch (code) {
    case 1: return SameWeek(kind, a, b);
    case 4:
    case 10:
      return ElementLevel(kind, a) == ElementLevel(kind, b) && ElementSubLevel(kind, a) == ElementSubLevel(kind, b);
    case 36: return SameBytes(kind, a, b, kSubgroupBytes, 8);
    case 45: return SameBytes(kind, a, b, kLinkedGroupByte, 1);
    case 46: return SameBytes(kind, a, b, kRelatedGroupBytes, 4);
    case 39: return GroupRoom(ElementRecordAt(kind, a)) == GroupRoom(ElementRecordAt(kind, b));
    case 62: return RoomLinkOf(a, kind) == RoomLinkOf(b, kind);
    case 40:
    case 76: return TutorLinkOf(a, kind) == TutorLinkOf(b, kind);
    case 115: return SameBytes(kind, a, b, kDayFlagsByte, 1);
    // The code less 123 is the mark to count: 125 compares how many cells carry mark 2, wherever
    // in the week they lie.
    case 123: case 124: case 125: case 126:
      return CountCellsWithMark(AvailabilityGrid(ElementRecordAt(kind, a)), code - 123, how.cellSet) ==
             CountCellsWithMark(AvailabilityGrid(ElementRecordAt(kind, b)), code - 123, how.cellSet);
    default: break;
  }
  if (code >= kFirstConditionDigit && code <= kLastConditionDigit && how.wholeControl) {
    // Nine characters and the closing zero fill the ten bytes. The text follows the display
    // preference: only the flags decide under the "x" display, only the digits otherwise.
    char da[10] = {};
    char db[10] = {};
    FormatTeacherConditionDigits(ElementRecordAt(kind, a), da);
    FormatTeacherConditionDigits(ElementRecordAt(kind, b), db);
    return std::memcmp(da, db, 9) == 0;
  }
  if (IsTotalsCode(code)) {
    // Fetched only to learn whether both totals exist; their values are compared through the sort
    // key below.
    ElementTotals ta;
    ElementTotals tb;
    if (!SortKeyTotals(kind, a, &ta) || !SortKeyTotals(kind, b, &tb)) return false;
  }
  long long va = 0;
  long long vb = 0;
  // Inclusion is one-sided: with a = 5 and b = 7, 5 & 7 gives 5 and the test holds; swapped, 7 & 5
  // gives 5 instead of 7 and it fails. An empty set in a fits any b. When a value cannot be had,
  // plain equality decides.
  if (how.inclusive && IsBitSetCode(code) && IntegerKeyValue(kind, a, code, va) && IntegerKeyValue(kind, b, code, vb)) {
    return (va & vb) == va;
  }
  return CompareKeyValues(kind, a, b, code) == 0;
}

}  // namespace

bool FieldValuesEqual(int kind, int a, int b, int code, const FieldEquality& how) {
  kind &= 3;
  if (how.wholeControl) {
    for (const auto& group : kControlGroups) {
      const int* end = std::find(std::begin(group), std::end(group), 0);
      const int* at = std::find(std::begin(group), end, code);
      if (at == end) continue;
      // The check starts at the given code, not at the head of its group: 88 compares 88, 104, 110
      // and 111, but 110 compares only 110 and 111.
      return std::all_of(at, end, [&](int member) { return OneFieldEqual(kind, a, b, member, how); });
    }
  }
  return OneFieldEqual(kind, a, b, code, how);
}

}  // namespace model
