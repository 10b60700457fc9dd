// The values that the sort keys compare.
#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <string>

#include "model/fields/element_sorting.h"
#include "model/fields/field_formatters.h"
#include "model/fields/fields_state.h"
#include "model/fields/key_values.h"
#include "model/fields/person_name.h"
#include "model/fields/sort_flags.h"
#include "model/fields/subgroups.h"
#include "model/fields/totals_buffer.h"
#include "model/records/cell_grids.h"
#include "model/records/element_fields.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/name_list.h"
#include "model/records/parameter_block.h"
#include "model/records/subject_format.h"
#include "model/records/teacher_conditions.h"
#include "model/relations/relations.h"

namespace model {
namespace {

// Held in 64 bits, well above any 32-bit position.
constexpr long long kLast = 1LL << 40;  // "no element" sorts after every position

int Sign(long long a, long long b) { return a < b ? -1 : a > b ? 1 : 0; }

int CellSetOf(int kind) { return SortOptionByte(kind) & 3; }

long long PositionOrLast(int kind, int element) {
  return element >= 0 && element < ElementCountOfKind(kind) ? OrderPositionOf(kind, element) : kLast;
}

// The display position of a group numbered + 1 (0: none, last).
long long GroupSlotPosition(int numberPlusOne) { return numberPlusOne == 0 ? kLast : PositionOrLast(kGroups, numberPlusOne - 1); }

// The position weighs 65536, so co-tutors only decide between equal tutors: position 3 with 2
// co-tutors gives 196610. The two links that name no tutor are used as they are, since they have
// no position.
long long TutorKey(int kind, int element) {
  const int link = TutorLinkOf(element, kind);
  const bool named = link != kNoTutor && link != kTutorWithoutTeacher;
  const long long position = named ? OrderPositionOf(kind == kGroups ? kTeachers : kGroups, link) : link;
  const int coTutors = kind == kGroups ? CountCoTutorSlotsOfGroup(element) : CountCoTutorGroups(element);
  return position * 65536 + coTutors;
}

int FormatEntry(ConstRecord r, int lesson) { return SubjectFormat(r, lesson); }

int LargestRecordFormatEntry(ConstRecord r) {
  int largest = 0;
  for (int i = 0; i < 16; ++i) largest = std::max(largest, FormatEntry(r, i));
  return largest;
}

}  // namespace

// Returns false for keys that CompareKeyValues must compare another way. Most cases read their
// record offset without testing the kind, and offsets are shared between kinds, so the caller must
// pass a code that belongs to the kind.
bool IntegerKeyValue(int kind, int e, int code, long long& v) {
  Record r = ElementRecordAt(kind, e);
  switch (code) {
    // The 1 added makes room for a missing sub-level of -1: level 2 gives 512 without one and 513
    // with sub-level 0.
    case 4: v = Level(r) * 256LL + ElementSubLevel(kind, e) + 1; return true;
    case 5: v = TypeBits(r); return true;
    case 7: v = services::ReadI16(r + kCourseLinkOffset); return true;
    case 21: v = (r[145] >> 2) & 1; return true;
    case 24: v = (r[145] >> 3) & 1; return true;
    case 25: v = (r[145] >> 4) & 1; return true;
    case 78: v = (r[145] >> 1) & 1; return true;
    // Inverted, so that elements with the bit set come first in ascending order.
    case 32: v = (r[145] & 0x80) ? 0 : 1; return true;
    case 22: v = r[146]; return true;
    case 23: v = r[145] & 0x23; return true;
    case 26: v = (r[156] >> 4) & 7; return true;
    case 30: v = r[147] & 0x3F; return true;
    case 31: v = r[156] & 7; return true;
    case 35: v = r[157] & 0xF; return true;
    case 59: v = r[157] >> 4; return true;
    case 27: v = CountFormatSessions(e); return true;
    case 28: v = SumSubjectFormat(e); return true;
    case 29: v = LargestRecordFormatEntry(r); return true;
    case 33: v = services::ReadU16(r + 158); return true;
    case 34: v = services::ReadU16(r + 170); return true;
    case 61: v = services::ReadU16(r + 148); return true;
    case 68: v = services::ReadU16(r + 178); return true;
    case 70: v = services::ReadU16(r + 192); return true;
    case 36: {
      const int count = CountGroupSubgroups(e);
      // Groups with subgroups sort by their number, 2 giving 200000. Those without stay below
      // 100000 and are ordered by the group they are found in.
      v = count * 100000LL + (count == 0 ? FindGroupOfSubgroup(e) : 0);
      return true;
    }
    // A stored 0 means no room here, so it goes last and is not looked up as room 0.
    case 39: v = GroupRoom(r) == 0 ? kLast : PositionOrLast(kRooms, GroupRoom(r)); return true;
    case 40: case 76: v = TutorKey(kind, e); return true;
    case 41: case 77: v = (r[145] >> 2) & 7; return true;
    case 42: v = r[147] & 0x3F; return true;
    case 43: v = r[148]; return true;
    case 44: v = r[151]; return true;
    case 66: v = r[150]; return true;
    case 69: v = r[208]; return true;
    case 45: v = GroupSlotPosition(r[150]); return true;
    case 47: v = r[164] & 0x3F; return true;
    case 48: v = r[164] >> 7; return true;
    case 49: v = r[162] & 0x7F; return true;
    case 60: v = CountEquivalentRoomRing(e); return true;
    case 63: v = CountComplementaryGroupRing(e); return true;
    case 71: v = CountAccumulatedTeacherRing(e); return true;
    case 74: v = CountSameTimetableTeacherRing(e); return true;
    case 62: {
      const int link = RoomLinkOf(e, kRooms);
      // Rooms sort by their number of groups, then by the linked group. Without a link 99999 puts
      // the room last among equals: 2 groups give 200004 at position 4 and 299999 unlinked.
      v = CountGroupsWithRoom(e) * 100000LL + (link == kNoRoomLink ? 99999 : OrderPositionOf(kGroups, link));
      return true;
    }
    case 67: v = PositionOrLast(kRooms, r[151]); return true;
    case 73: v = services::ReadU32(r + 176) & 0xFFFFFF; return true;
    // The factor 8 leaves space for the three low bits of byte 211, which decide between equal
    // values.
    case 75: v = services::ReadI32(r + 212) * 8LL + (r[211] & 7); return true;
    case 83: v = (r[148] >> 3) & 3; return true;
    case 120: v = TeacherPost(r) * 256LL + r[217]; return true;
    case 123: case 124: case 125: case 126:
      // Codes 123 to 126 count the marks 0 to 3, within the cell set chosen in the kind's sort
      // options.
      v = CountCellsWithMark(AvailabilityGrid(r), code - 123, CellSetOf(kind));
      return true;
    default:
      if (code >= 130 && code <= 138) {
        char digits[10];
        FormatTeacherConditionDigits(r, digits);
        // The character code itself is the value; codes 130 to 138 pick characters 0 to 8.
        v = static_cast<unsigned char>(digits[code - 130]);
        return true;
      }
      if (kind == kTeachers && ((code >= 79 && code <= 119) || code == 140)) {
        const int value = ConditionValueByLetter(r, code, -1);
        // A negative value means no integer key. CompareKeyValues then goes on to its own cases,
        // which is how code 115 can reach its text comparison.
        if (value < 0) return false;
        v = value;
        return true;
      }
      return false;
  }
}

namespace {

// Joins the two level labels into one text. The first is padded to 40 characters so that the
// second starts at the same column in both texts and matters only when the first labels are equal.
std::string LevelLabelsText(int kind, int e) {
  auto label = [&](int level) {
    const std::uint8_t* l = LabelAt(kind, level & 0x3F);
    // A label holds its length in byte 0 and its characters after it.
    return std::string(reinterpret_cast<const char*>(l + 1), l[0]);
  };
  std::string text = label(ElementLevel(kind, e));
  text.resize(40, ' ');
  const int second = ElementSubLevel(kind, e);
  if (second >= 0) text += label(second);
  return text;
}

int CompareMarks(int kind, ConstRecord ra, ConstRecord rb) {
  const int periods = PeriodsPerDay();
  const int set = CellSetOf(kind);
  // Set 1 wins when both option bits are on; with neither, all cells are compared.
  const int wanted = (set & 1) ? kSearchSet1 : (set & 2) ? kSearchSet2 : 0;
  const std::uint8_t* header = Model().header.data();
  for (int d = 0; d < DayCount(); ++d) {
    for (int p = 0; p < periods; ++p) {
      const int cell = d * periods + p;
      // The choice marks are read for the first 256 cells only; later ones are left out when a set
      // is chosen.
      if (wanted != 0 && (cell >= 256 || !(header[kCellChoiceMarksOffset + cell] & wanted))) continue;
      const int result = Sign(GetGridMark(AvailabilityGrid(ra), d, p), GetGridMark(AvailabilityGrid(rb), d, p));
      // The first differing cell decides, going through the week by day and then by period.
      if (result != 0) return result;
    }
  }
  return 0;
}

int CompareNamePart(int part, ConstRecord ra, ConstRecord rb) {
  std::array<int, 3> sa, ea, sb, eb;
  const char* na = reinterpret_cast<const char*>(Name(ra));
  const char* nb = reinterpret_cast<const char*>(Name(rb));
  SplitPersonName(na, sa, ea, false);
  SplitPersonName(nb, sb, eb, false);
  const std::string pa(na + sa[part], static_cast<std::size_t>(std::max(0, ea[part] - sa[part])));
  const std::string pb(nb + sb[part], static_cast<std::size_t>(std::max(0, eb[part] - sb[part])));
  const int length = static_cast<int>(std::max(pa.size(), pb.size()));
  std::string fa = pa, fb = pb;
  // Both parts are padded to the longer length, so the comparison covers the same number of
  // characters in each and a missing part compares as spaces.
  fa.resize(static_cast<std::size_t>(length), ' ');
  fb.resize(static_cast<std::size_t>(length), ' ');
  return CompareTextNoCase(fa.c_str(), fb.c_str(), length);
}

int CompareTotalsKey(int kind, int a, int b, int code) {
  // This key needs totals counted from the units. Otherwise all elements tie and the next key
  // decides.
  if (code == 38 && !AreSortTotalsFromUnits(kind)) return 0;
  ElementTotals ta, tb;
  // Elements whose totals cannot be had also tie, which leaves the order to the later keys.
  if (!SortKeyTotals(kind, a, &ta) || !SortKeyTotals(kind, b, &tb)) return 0;
  auto value = [code](const ElementTotals& t) {
    const auto& c = t.values;
    switch (code) {
      case 11: return c[0] + c[1];
      case 12: return static_cast<int>(c[0]);
      case 13: return static_cast<int>(c[1]);
      case 16: return static_cast<int>(c[4]);
      case 17: return static_cast<int>(c[5]);
      case 18: return static_cast<int>(c[6]);
      default: return static_cast<int>(c[7]);
    }
  };
  return Sign(value(ta), value(tb));
}

}  // namespace

int CompareKeyValues(int kind, int a, int b, int code) {
  ConstRecord ra = ElementRecordAt(kind, a);
  ConstRecord rb = ElementRecordAt(kind, b);
  long long va = 0;
  long long vb = 0;
  // Integer keys are settled here; the cases below are reached when either element gives no
  // integer.
  if (IntegerKeyValue(kind, a, code, va) && IntegerKeyValue(kind, b, code, vb)) return Sign(va, vb);
  switch (code) {
    case 1: return CompareMarks(kind, ra, rb);
    case 2: return CompareTextNoCase(reinterpret_cast<const char*>(Abbreviation(ra)), reinterpret_cast<const char*>(Abbreviation(rb)), kAbbreviationLength);
    case 3: return CompareTextNoCase(reinterpret_cast<const char*>(Name(ra)), reinterpret_cast<const char*>(Name(rb)), kNameLength);
    case 6: return CompareTextNoCase(reinterpret_cast<const char*>(Code(ra)), reinterpret_cast<const char*>(Code(rb)), kCodeLength);
    case 10: {
      const std::string ta = LevelLabelsText(kind, a);
      const std::string tb = LevelLabelsText(kind, b);
      // Only the common length is compared. On a tie the shorter text goes first, so an element
      // with one label precedes one that adds a second to it.
      const int length = static_cast<int>(std::min(ta.size(), tb.size()));
      const int result = CompareTextNoCase(ta.c_str(), tb.c_str(), length);
      return result != 0 ? result : Sign(static_cast<long long>(ta.size()), static_cast<long long>(tb.size()));
    }
    case 9: case 19: {
      const int offset = code == 9 ? kSubjectFormat2Offset : kSubjectFormat3Offset;
      for (int d = 0; d < DayCount(); ++d) {
        // Each byte holds two days, the even one in the low half: day 3 is the high half of byte
        // offset + 1.
        const int result = Sign((ra[offset + d / 2] >> (4 * (d & 1))) & 0xF, (rb[offset + d / 2] >> (4 * (d & 1))) & 0xF);
        if (result != 0) return result;
      }
      return 0;
    }
    case 20:
      for (int i = 0; i < 16; ++i) {
        const int result = Sign(FormatEntry(ra, i), FormatEntry(rb, i));
        if (result != 0) return result;
      }
      return 0;
    case 46:
      for (int i = 0; i < 4; ++i) {
        // The four slots are compared in order as display positions, with an empty slot after
        // every group.
        const int result = Sign(GroupSlotPosition(ra[152 + i]), GroupSlotPosition(rb[152 + i]));
        if (result != 0) return result;
      }
      return 0;
    case 115: {
      char ta[9], tb[9];
      FormatDayFlagsText(ra, ta);
      FormatDayFlagsText(rb, tb);
      // Reduced to -1, 0 or 1, because memcmp promises only a sign and the caller may negate the
      // result.
      return std::memcmp(ta, tb, 8) < 0 ? -1 : std::memcmp(ta, tb, 8) > 0 ? 1 : 0;
    }
    case 37: return CompareNamePart(0, ra, rb);
    case 14: return CompareNamePart(1, ra, rb);
    case 15: return CompareNamePart(2, ra, rb);
    case 11: case 12: case 13: case 16: case 17: case 18: case 38: return CompareTotalsKey(kind, a, b, code);
    default: return -1;
  }
}

// Goes through the keys in order until one differs. A result of 0 means equal under all the keys
// used, which BuildKeyColours relies on to give neighbours the same colour.
int CompareElementsByKeys(int kind, int a, int b, int keyCount) {
  kind &= 3;
  // As first argument, element 0 of these kinds goes ahead whatever the keys and the descending
  // bits say.
  if ((kind == kRooms || kind == kTeachers) && a == 0) return -1;
  const int descending = Model().header[kSortDescendingOffset + kind];
  for (int k = 0; k < keyCount && k < kMaxSortKeys; ++k) {
    const int code = SortKey(kind, k);
    if (code == kNoSortKey) break;
    int result = CompareKeyValues(kind, a, b, code);
    if (result == 0) continue;
    // Each key has its own direction bit: a value of 2 reverses the second key and leaves the
    // first ascending.
    if (descending & (1 << k)) result = -result;
    return result;
  }
  return 0;
}

// Looks for the totals in the open window's buffer, then in the sort cache, and at last counts
// them for this one element. The window's buffer comes first so that sorting agrees with the
// figures held there.
bool SortKeyTotals(int kind, int element, ElementTotals* totals) {
  FieldsState& f = Fields();
  kind &= 3;
  const bool ownWindow = f.dataWindowOpen && f.currentKind == kind;
  if (ownWindow && HasTotalsBuffer(kind)) {
    if (element < 0 || element >= static_cast<int>(f.totals.size())) return false;
    *totals = f.totals[element];
    return true;
  }
  if (!ownWindow) {
    if (f.sortTotalsRebuild) {
      // Cleared before the build, so a failed allocation is not tried again at every comparison;
      // the direct count below takes over.
      f.sortTotalsRebuild = false;
      BuildSortTotals(kind);
    }
    // The kind is checked because the cache may hold another kind's totals, or none when the kind
    // is -1.
    if (f.sortTotalsKind == kind && element >= 0 && element < static_cast<int>(f.sortTotals.size())) {
      *totals = f.sortTotals[element];
      return true;
    }
  }
  if (AreSortTotalsFromUnits(kind)) {
    CountElementTotals(kind, element, totals, 1, nullptr);
    return true;
  }
  // With no blocks there is nothing to count from, and CompareTotalsKey takes the false as a tie.
  if (BlockCount() == 0) return false;
  CountElementTotalsInBlocks(kind, element, totals, 1, nullptr);
  return true;
}

void BuildSortTotals(int kind) {
  FieldsState& f = Fields();
  kind &= 3;
  const int count = ElementCountOfKind(kind);
  try {
    f.sortTotals.assign(static_cast<std::size_t>(count) + 2, ElementTotals{});
  } catch (const std::bad_alloc&) {
    f.sortTotals = {};
    // No element kind matches -1, so SortKeyTotals passes the empty cache by.
    f.sortTotalsKind = -1;
    return;
  }
  f.sortTotalsKind = kind;
  // The source must be the one SortKeyTotals uses for a single element, or cached and direct
  // totals would not be comparable.
  if (AreSortTotalsFromUnits(kind)) {
    FillKindTotalsFromUnits(kind, f.sortTotals);
    return;
  }
  for (int e = 0; e < count; ++e) CountElementTotalsInBlocks(kind, e, &f.sortTotals[e], 1, nullptr);
}

}  // namespace model
