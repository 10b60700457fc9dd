// The tests behind the highlighted element cells of the blocks and units
// lists.
#include "model/selection/cell_highlight.h"

#include "model/lists/entry_lists.h"
#include "model/lists/unit_queries.h"
#include "model/lists/unit_queries_walk.h"
#include "model/records/cell_grids.h"
#include "model/records/condition_access.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/subject_format.h"
#include "model/relations/multiple_groups.h"
#include "model/relations/multiple_rooms.h"
#include "model/relations/relations.h"
#include "model/selection/block_criteria.h"
#include "model/selection/fix_marks.h"
#include "model/selection/selection_records.h"

namespace model {
namespace {

constexpr int kHighlightUnitsList = 6;
constexpr int kHighlightCodeMultipleRoom = 38;
constexpr int kHighlightCodeMultipleRoomUnits = 56;
// The kind of the cell, 0 to 3, is added to this base and to the two below, so the codes 80 to 83,
// 124 to 127 and 128 to 131 each belong to one kind of element.
constexpr int kHighlightCodeMarked = 80;  // + kind
constexpr int kHighlightCodeLevel = 124;  // + kind
constexpr int kHighlightCodeType = 128;   // + kind
constexpr int kHighlightCodeWeeklyHours = 6;
constexpr int kHighlightCodeDepartments = 50;
constexpr int kHighlightCodeFixMark = 7;
constexpr int kHighlightCodeFictitious = 35;
constexpr int kHighlightCodeFictitiousUnits = 53;
constexpr int kHighlightCodeType16 = 39;
constexpr int kHighlightCodeType16Units = 57;
constexpr int kHighlightCodeFixedRoomUnits = 41;
constexpr int kHighlightCodePreferenceUnits = 37;
constexpr std::uint32_t kHighlightRoomChainBit = 0x10000;
constexpr int kHighlightTypeBit15 = 15;
constexpr int kHighlightNotMaximumFlag = 0x80;
constexpr int kHighlightConditionByte = 145;
constexpr int kHighlightSecondPostByte = 217;

// Codes that differ between the two lists: the blocks' code, the units'.
struct HighlightCodePair {
  int blocks;
  int units;
};
// One number can mean different things in the two lists: 31 is the weekly days code for units but
// the course code for blocks. A code must therefore be compared through CodeOfList with the right
// list kind.
constexpr HighlightCodePair kHighlightWeeklyDays{20, 31};
constexpr HighlightCodePair kHighlightComplementary{22, 24};
constexpr HighlightCodePair kHighlightCourse{31, 48};
constexpr HighlightCodePair kHighlightNotMaximum{26, 42};
constexpr HighlightCodePair kHighlightPost{47, 67};

int CodeOfList(const HighlightCodePair& pair, int listKind) {
  return listKind == kHighlightUnitsList ? pair.units : pair.blocks;
}

// The room, or its multiple room, is the value's room; with bit 16 of the
// value also a room reached down the chain of smaller rooms.
bool RoomChainHolds(int room, std::uint32_t value) {
  const auto target = static_cast<int>(value & 0xFFFF);
  const int multiple = GetAssociatedMultipleRoom(room);
  if (room == target || (multiple != 0 && multiple == target)) return true;
  if ((value & kHighlightRoomChainBit) == 0) return false;
  // A room that takes more than one class starts the chain itself; otherwise the walk starts from
  // its multiple room, and with no multiple room (0) the loop does not run.
  int next = GetRoomMaxClasses(room) > 1 ? room : multiple;
  // The number of rooms bounds the walk, so it ends even if the chain of smaller rooms came back
  // on itself.
  for (int step = 0; next > 0 && step < ElementCount(kCountRooms); ++step) {
    next = FindSmallerRoom(next);
    if (next == target) return true;
  }
  return false;
}

bool TeacherHasPost(int teacher, int post) {
  const ConstRecord record = ElementRecordAt(kTeachers, teacher);
  // The second post is stored one higher than its number: a byte of 5 means post 4, and a byte of
  // 0 gives -1, which equals no post counted from 0.
  return TeacherPost(record) == post || record[kHighlightSecondPostByte] - 1 == post;
}

// The teacher's availability mark at the cell of a placed unit.
bool TeacherMarkAtUnitCell(int teacher, int unit, std::int32_t value) {
  if (!IsValidUnit(unit) || teacher <= 0 || teacher >= ElementCountOfKind(kTeachers)) return false;
  const int placement = GetUnitPlacementWord(unit);
  // An unplaced unit has no day or period, so its placement word must not be split into them.
  if (placement == kNotPlaced) return false;
  const std::uint8_t* grid = AvailabilityGrid(ElementRecordAt(kTeachers, teacher));
  return GetGridMark(grid, DayOfPlacement(placement), PeriodOfPlacement(placement)) == value;
}

bool SubjectNamed(const ListCell& cell, int code, std::int32_t value, int listKind) {
  const int subject = cell.element;
  const ConstRecord record = ElementRecordAt(kSubjects, subject);
  if (code == kHighlightCodeWeeklyHours) {
    const int hours = SumSubjectFormat(subject);
    // The value 9 stands for nine hours or more: a subject of 11 hours matches 9, while one of 8
    // hours matches just 8.
    return hours == value || (value == 9 && hours > 8);
  }
  if (code == CodeOfList(kHighlightWeeklyDays, listKind)) {
    const int days = CountFormatSessions(subject);
    // Likewise 7 stands for seven sessions or more.
    return days == value || (value == 7 && days > 6);
  }
  if (code == CodeOfList(kHighlightComplementary, listKind)) return SubjectFlag04(subject) != 0;
  if (code == CodeOfList(kHighlightCourse, listKind)) return SubjectCourse(record) == value;
  if (code == CodeOfList(kHighlightNotMaximum, listKind)) {
    return (record[kHighlightConditionByte] & kHighlightNotMaximumFlag) != 0;
  }
  // The department code counts in the blocks list alone, because code 50 of the units is the
  // subject pair criterion (TestSubjectPair).
  return listKind != kHighlightUnitsList && code == kHighlightCodeDepartments &&
         DepartmentInPackedList(subject, static_cast<std::uint32_t>(value));
}

bool RoomNamed(const ListCell& cell, int code, std::int32_t value, int listKind) {
  const int multipleCode = listKind == kHighlightUnitsList ? kHighlightCodeMultipleRoomUnits : kHighlightCodeMultipleRoom;
  if (code == multipleCode) return RoomChainHolds(cell.element, static_cast<std::uint32_t>(value));
  // The fixed flag belongs to the entry and not to the room, so the same room can be highlighted
  // in one row and plain in another. Without an entry there is no flag to read.
  return code == kHighlightCodeFixedRoomUnits && cell.entry != nullptr &&
         (WordAt(cell.entry, 1) & kEntryRoomFixed) != 0;
}

bool TeacherNamed(const ListCell& cell, int code, std::int32_t value, int listKind) {
  if (listKind != kHighlightUnitsList) {
    if (code == kHighlightCodeFixMark) {
      return cell.entry != nullptr && EntryHasFixMark(cell.entry, static_cast<std::uint32_t>(value));
    }
  } else if (code == kHighlightCodePreferenceUnits) {
    return TeacherMarkAtUnitCell(cell.element, cell.item, value);
  }
  // Element 0 is an empty teacher field and is refused before its record is looked up.
  return code == CodeOfList(kHighlightPost, listKind) && cell.element != 0 && TeacherHasPost(cell.element, value);
}

// Tries the codes that work for every kind first, then hands the rest to the function of the
// cell's kind. The checks return as soon as a code is recognised, so a code taken here does not
// reach the functions by kind.
bool CriterionNamesCell(const ListCell& cell, int code, std::int32_t value, int listKind) {
  const auto v = static_cast<std::uint32_t>(value);
  const auto element = static_cast<std::uint32_t>(cell.element);
  // A code equal to the kind names elements directly. The low 16 bits hold the first one; the high
  // 16 bits hold a second one plus one, with 0 for none. The value 0x00060003 thus names elements
  // 3 and 5.
  if (code == cell.kind) return element == (v & 0xFFFF) || ((v >> 16) != 0 && (v >> 16) == element + 1);
  if (code == kHighlightCodeMarked + cell.kind) return TestElementMarkBit(value, cell.element, cell.kind) != 0;
  if (code == kHighlightCodeLevel + cell.kind || code == kHighlightCodeType + cell.kind) {
    return ElementHasLevelOrType(code, value, cell.element) != 0;
  }
  const bool units = listKind == kHighlightUnitsList;
  if (code == (units ? kHighlightCodeFictitiousUnits : kHighlightCodeFictitious)) {
    return IsFictitiousElement(cell.kind, cell.element) != 0;
  }
  if (code == kHighlightCodeType16Units || (!units && code == kHighlightCodeType16)) {
    // This is the type test asked for bit number 15, the same bit that HasType16Element reads as
    // the mask 0x8000.
    return ElementHasLevelOrType(kHighlightCodeType + cell.kind, kHighlightTypeBit15, cell.element) != 0;
  }
  switch (cell.kind) {
    case kSubjects: return SubjectNamed(cell, code, value, listKind);
    case kGroups: return code == CodeOfList(kHighlightCourse, listKind) && GroupCourse(ElementRecordAt(kGroups, cell.element)) == value;
    case kRooms: return RoomNamed(cell, code, value, listKind);
    case kTeachers: return TeacherNamed(cell, code, value, listKind);
    default: return false;
  }
}

bool IsValidItem(int item, int listKind) {
  return listKind == kHighlightUnitsList ? IsValidUnit(item) : IsValidBlock(item) != 0;
}

// Whether an entry of the block or unit has the element in its field of
// the kind.
bool ItemHasElement(int item, int listKind, int kind, int element) {
  // Kinds other than groups and rooms are compared with the teacher field, so callers must keep
  // subjects out, as CellCommonWithCursorItem does.
  bool found = false;
  ForEachEntry(EntriesOfUnitOrBlock(item, listKind), [&](ConstWords e, const UnpackedUnitEntry& u) {
    if (kind == kGroups) {
      // The result is accumulated because the walk over the groups goes on after a match; a plain
      // assignment would let a later group undo it.
      ForEachGroupOfEntry(e, [&](ConstWords, int group) { found = found || group == element; });
    } else {
      found = (kind == kRooms ? u.room : u.teacher) == element;
    }
    return !found;
  });
  return found;
}

}  // namespace

bool CriteriaNameCell(const std::uint8_t* state, const ListCell& cell, int listKind) {
  // The kind is checked before it is added to the code bases: a kind of 4 on the level base 124
  // would give 128, the type code of kind 0.
  if (cell.kind < kSubjects || cell.kind > kTeachers) return false;
  for (int slot = 0; slot < CountCriteria(state); ++slot) {
    if (CriterionNamesCell(cell, CriterionCode(state, slot), CriterionValue(state, slot), listKind)) return true;
  }
  return false;
}

bool CellCommonWithCursorItem(const ListCell& cell, int listKind, int cursorItem) {
  if (cell.kind <= kSubjects || cell.kind > kTeachers || cell.item == cursorItem) return false;
  // The cursor's number is validated before its entries are walked, as the cursor may stand on no
  // valid item.
  if (!IsValidItem(cursorItem, listKind) || !ItemHasElement(cursorItem, listKind, cell.kind, cell.element)) return false;
  switch (cell.kind) {
    // Zero is an empty teacher or room field; without this test two rows that both lack a teacher
    // would count as sharing one. Group 0 gets no such exception.
    case kTeachers: return cell.element != 0;
    // A ring of one holds just the room itself. A room with equivalents is left out, since another
    // of the ring could take its place.
    case kRooms: return cell.element != 0 && CountEquivalentRoomRing(cell.element) == 1;
    default: return IsMultipleGroup(cell.element) == 0;
  }
}

}  // namespace model
