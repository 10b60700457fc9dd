// The highlight of an element cell of the blocks or units list: the
// elements the cell shares with the cursor's item while "Resaltar elementos
// comunes cursor" is on, else the cells named by the criteria of the
// selection when the kind's colour scheme asks for it.
#include <algorithm>
#include <cstdint>

#include "blocks/block_list.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "model/selection/fix_marks.h"
#include "services/program_preferences.h"
#include "ui/colour_schemes.h"

namespace blocks {
namespace {

// The values are stored selection criterion codes; those marked "+ kind" are bases to which the
// cell's kind is added, so with kinds 0 to 3 the levels take 124 to 127 and the types 128 to 131
// without meeting.
constexpr int kUnitsListKind = 6;
constexpr int kUnitsCommonElementsBit = 0x01;
constexpr int kCodeMultipleRoom = 38;
constexpr int kCodeMultipleRoomUnits = 56;
constexpr int kCodeMarked = 80;      // + kind
constexpr int kCodeLevel = 124;      // + kind
constexpr int kCodeType = 128;       // + kind
constexpr int kCodeWeeklyHours = 6;
constexpr int kCodeDepartments = 50;
constexpr int kCodeFixMark = 7;
constexpr int kCodeFictitious = 35;
constexpr int kCodeFictitiousUnits = 53;
constexpr int kCodeType16 = 39;
constexpr int kCodeType16Units = 57;
constexpr int kCodeFixedRoomUnits = 41;
constexpr std::uint32_t kRoomChainBit = 0x10000;
constexpr int kTypeBit15 = 15;
constexpr int kSubjectFlag80 = 0x80;
constexpr int kSubjectConditionByte = 145;
constexpr int kSecondPostByte = 217;
constexpr int kSchemePairBits = 0x0C;

// Codes that differ between the two lists: the blocks' code, the units'.
struct CodePair {
  int blocks;
  int units;
};
// The same number can mean different things in the two lists: 31 is the course for blocks but the
// weekly days for units. Compare these codes through CodeFor with the list kind, never directly.
constexpr CodePair kWeeklyDays{20, 31};
constexpr CodePair kComplementary{22, 24};
constexpr CodePair kCourse{31, 48};
constexpr CodePair kNotMaximum{26, 42};
constexpr CodePair kPost{47, 67};

int CodeFor(const CodePair& pair, int listKind) { return listKind == kUnitsListKind ? pair.units : pair.blocks; }

struct Cell {
  int kind;
  int element;
  const std::uint8_t* entry;  // the entry holding the cell (its room word), or null
};

// The low 16 bits of the value are the room sought and bit 16 asks for the chain as well: 0x10005
// seeks room 5 along the chain, 5 alone matches just the room or its associated multiple room.
bool RoomChainHolds(int room, std::uint32_t value) {
  const auto target = static_cast<int>(value & 0xFFFF);
  const int multiple = model::GetAssociatedMultipleRoom(room);
  if (room == target || (multiple != 0 && multiple == target)) return true;
  if ((value & kRoomChainBit) == 0) return false;
  // The walk starts at the room itself when it takes more than one class, else at its multiple
  // room; with neither, next is 0 and the loop does not run. The room count bounds the steps, so a
  // chain that closes on itself still ends.
  int next = model::GetRoomMaxClasses(room) > 1 ? room : multiple;
  for (int step = 0; next > 0 && step < model::ElementCount(model::kCountRooms); ++step) {
    next = model::FindSmallerRoom(next);
    if (next == target) return true;
  }
  return false;
}

// The byte holds the post plus one, so 3 means post 2, and 0 gives -1, which matches no post from
// 0 up.
bool SecondPostIs(int teacher, int post) {
  return model::ElementRecordAt(model::kTeachers, teacher)[kSecondPostByte] - 1 == post;
}

// Tests one criterion against one cell. The codes that apply to whichever kind the cell has are
// tried first, then those peculiar to its kind; a code that does not concern the kind gives false.
bool CriterionNames(const Cell& cell, int code, std::int32_t value, int listKind) {
  const auto v = static_cast<std::uint32_t>(value);
  const int element = cell.element;
  const model::ConstRecord record = model::ElementRecordAt(cell.kind, element);
  if (code == cell.kind) {
    // The value can name two elements: the low word holds the first as it is, the high word the
    // second plus one, with 0 for none. So 0x00080003 names elements 3 and 7.
    return static_cast<std::uint32_t>(element) == (v & 0xFFFF) || ((v >> 16) != 0 && (v >> 16) == static_cast<std::uint32_t>(element) + 1);
  }
  if (code == kCodeMarked + cell.kind) return model::TestElementMarkBit(value, element, cell.kind) != 0;
  if (code == kCodeLevel + cell.kind || code == kCodeType + cell.kind) {
    return model::ElementHasLevelOrType(code, value, element) != 0;
  }
  const bool fictitiousCode = code == (listKind == kUnitsListKind ? kCodeFictitiousUnits : kCodeFictitious);
  if (fictitiousCode) return model::IsFictitiousElement(cell.kind, element) != 0;
  if (code == kCodeType16Units || (listKind != kUnitsListKind && code == kCodeType16)) {
    // The criterion's own value is not read here; 15 is passed in its place.
    return model::ElementHasLevelOrType(kCodeType + cell.kind, kTypeBit15, element) != 0;
  }
  switch (cell.kind) {
    case model::kSubjects:
      if (code == kCodeWeeklyHours) {
        const int hours = model::SumSubjectFormat(element);
        // 9 stands for nine or more: a subject with 12 hours matches 9, one with 8 matches just 8.
        return hours == value || (value == 9 && hours > 8);
      }
      if (code == CodeFor(kWeeklyDays, listKind)) {
        const int days = model::CountFormatSessions(element);
        // Likewise 7 covers seven sessions or more.
        return days == value || (value == 7 && days > 6);
      }
      if (code == CodeFor(kComplementary, listKind)) return model::SubjectFlag04(element) != 0;
      if (code == CodeFor(kCourse, listKind)) return model::SubjectCourse(record) == value;
      if (code == CodeFor(kNotMaximum, listKind)) return (record[kSubjectConditionByte] & kSubjectFlag80) != 0;
      return listKind != kUnitsListKind && code == kCodeDepartments && model::SubjectInDepartmentList(element, v);
    case model::kGroups: return code == CodeFor(kCourse, listKind) && model::GroupCourse(record) == value;
    case model::kRooms:
      if (code == (listKind == kUnitsListKind ? kCodeMultipleRoomUnits : kCodeMultipleRoom)) return RoomChainHolds(element, v);
      // The fixed mark is in word 1 of the entry, not in the room word, so without an entry the
      // cell cannot match.
      return code == kCodeFixedRoomUnits && cell.entry != nullptr &&
             (model::WordAt(cell.entry, 1) & model::kEntryRoomFixed) != 0;
    case model::kTeachers:
      if (listKind != kUnitsListKind && code == kCodeFixMark) {
        return cell.entry != nullptr && model::EntryHasFixMark(cell.entry, v);
      }
      // Element 0 is the empty teacher cell and has no post to compare; for the others either post
      // is enough.
      return code == CodeFor(kPost, listKind) && element != 0 &&
             (model::TeacherPost(record) == value || SecondPostIs(element, value));
    default: return false;
  }
}

// Whether the cursor's block has the element in a field of the kind, and
// it counts as common: any teacher, a room without equivalent rooms, a group
// that is not multiple.
bool CommonWithCursorBlock(int kind, int element) {
  // Subjects are left out, so in common mode a subject cell is not highlighted even when the
  // cursor's block has the same subject.
  if (kind == model::kSubjects) return false;
  const int cursor = CursorBlock();
  for (const BlockField& f : BlockRowFields(cursor, BlockRowOptions{})) {
    if (f.kind != kind || f.value != element) continue;
    if (kind == model::kTeachers) return element != 0;
    // A ring count of 1 means the room has no equivalent but itself.
    if (kind == model::kRooms) return element != 0 && model::CountEquivalentRoomRing(element) == 1;
    return model::IsMultipleGroup(element) == 0;
  }
  return false;
}

// For the units list this is false whatever the preference, so its cells go by the criteria.
bool CommonMode(int listKind) {
  if (listKind == kUnitsListKind) return false;
  return services::pref::AnyBit(pref::kCommonElements, kCommonElementsBit);
}

}  // namespace

// Returns -1 when the cell keeps its normal look, else the result of setting the colours. Common
// mode replaces the criteria instead of adding to them: it needs no highlight bit in the setting,
// and a cell not shared with the cursor's block is not tried against the criteria.
int HighlightCellByCriteria(int setting, int kind, int element, const std::uint8_t* entry, platform::Canvas& canvas,
                            const platform::Rect& rect, int listKind, int item, const std::uint8_t* criteria,
                            bool common) {
  if (kind < model::kSubjects || kind > model::kTeachers) return -1;
  common = common && CommonMode(listKind);
  if (!common && (setting & kCriteriaHighlightBit) == 0) return -1;
  bool named = false;
  if (common) {
    // The cursor's own block is skipped, as its cells would all be compared with themselves.
    named = item != CursorBlock() && CommonWithCursorBlock(kind, element);
  } else {
    const Cell cell{kind, element, entry};
    const std::uint8_t* state = criteria != nullptr ? criteria : model::ActiveSelectionState().data();
    // One matching criterion is enough, so the loop stops at the first.
    for (int slot = 0; slot < model::UsedCriterionSlots(state) && !named; ++slot) {
      named = CriterionNames(cell, model::CriterionCode(state, slot), model::CriterionValue(state, slot), listKind);
    }
  }
  if (!named) return -1;
  // Bits 2-3 are shifted down to a pair from 0 to 3: 0x08 gives pair 2. The colours are set before
  // the fill because it paints with the current brush; a negative result leaves the rectangle
  // unpainted and goes back to the caller.
  const int back = ui::SetKindColours(canvas, (setting & kSchemePairBits) >> 2, ui::kViewAlways);
  if (back >= 0) canvas.FillRect(rect, ui::CurrentColourBrush());
  return back;
}

}  // namespace blocks
