/*
 * Keeps the display order and marks inside the element records, adds and removes records at the
 * end of a kind's table, and clears the links of a copied record. The order word of the record at
 * a position holds the element shown there, not that record's own position. Group tables carry
 * extra records after the ordinary ones, so adding or removing a group shifts them. The table may
 * move when it grows, so record addresses must be fetched again after an append.
 * AppendElementRecord does not check the maximum; CanAddElements must be called first.
 */
#include "model/records/elements.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "model/records/element_append.h"

#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "model/records/element_kind.h"
#include "model/records/header_offsets.h"
#include "model/records/model_header.h"
#include "model/records/table_registry.h"

namespace model {
namespace {

bool IsCountedIndex(int kind, int index) { return index >= 0 && index < ElementCount(kind); }

int MarkBitOf(int bit) { return (bit < 0 || bit > 4) ? 0 : bit; }

}  // namespace

int ElementAtOrderPosition(int kind, int position) {
  if (kind >= 0 && kind < 4 && IsCountedIndex(kind, position)) {
    return OrderWord(ElementRecordAt(kind, position)) & 0xFFF;
  }
  // Extra group records have no display order, so a group position past the counted ones is
  // returned as it is.
  if (kind == kGroups || position == ElementCount(kCountGroups)) return position;
  return 0;
}

// Searches the order words one by one: with words 2, 0, 1, element 0 is at position 1. An element
// that no word names gives the count, one past the last position.
int OrderPositionOf(int kind, int element) {
  if (kind < 0 || kind > 3 || !IsCountedIndex(kind, element)) return element;
  const int count = ElementCount(kind);
  for (int position = 0; position < count; ++position) {
    if ((OrderWord(ElementRecordAt(kind, position)) & 0xFFF) == element) return position;
  }
  return count;
}

int SetOrderSlot(int /*kind*/, Record record, int value) {
  const int old = OrderWord(record);
  // The top four bits are kept: 0x3002 with value 5 becomes 0x3005.
  const int updated = (old & 0xF000) | (value & 0xFFF);
  SetOrderWord(record, updated);
  return (old & 0xFFF) != (value & 0xFFF) ? 1 : 0;
}

int SetOrderSlotAt(int kind, int index, int value) {
  return SetOrderSlot(kind, ElementRecordAt(kind, index), value);
}

int TestElementMarkBit(int bit, int index, int kind) {
  // Returns the bit itself, so mark 3 gives 8 when set; compare with zero, not with 1.
  return MarkByte(ElementRecordAt(kind, index)) & (1 << MarkBitOf(bit));
}

void SetElementMarkBit(int bit, int index, int kind, int on) {
  Record r = ElementRecordAt(kind, index);
  const int mask = 1 << MarkBitOf(bit);
  r[kMarkByteOffset] = static_cast<std::uint8_t>(on ? (r[kMarkByteOffset] | mask) : (r[kMarkByteOffset] & ~mask));
}

int AppendElementRecord(int kind) {
  kind &= 3;
  const int number = ElementCount(kind);
  const int extra = kind == kGroups ? ElementCount(kCountExtraGroups) : 0;
  const int size = RecordSize(kind);
  std::uint8_t* table = GrowTable(kind, (number + extra + 1) * size, 0);
  if (table == nullptr) return -1;
  std::uint8_t* record = table + static_cast<std::size_t>(number) * size;
  // With 10 groups and 2 extra records, records 10 and 11 move to 11 and 12 and the new group
  // takes 10. The ranges can overlap, hence memmove.
  std::memmove(record + size, record, static_cast<std::size_t>(extra) * size);
  std::memset(record, 0, static_cast<std::size_t>(size));
  std::memset(record, ' ', kOrderWordOffset);
  // The count must rise before the order slot is written, or ElementRecordAt could take the new
  // index as out of range and change record 0.
  SetElementCount(kind, number + 1);
  SetOrderSlotAt(kind, number, number);
  return number;
}

// The table is not shrunk and the other records' order words are not changed, so this undoes an
// append as long as the last slot still names the last element.
void RemoveLastElementRecord(int kind) {
  kind &= 3;
  const int number = ElementCount(kind) - 1;
  if (number < 0) return;
  const int extra = kind == kGroups ? ElementCount(kCountExtraGroups) : 0;
  const int size = RecordSize(kind);
  std::uint8_t* record = TableData(kind) + static_cast<std::size_t>(number) * size;
  std::memmove(record, record + size, static_cast<std::size_t>(extra) * size);
  SetElementCount(kind, number);
}

static int LevelIfCounted(int kind, int index) {
  return IsCountedIndex(kind, index) ? Level(ElementRecordAt(kind, index)) : 0;
}

int GetSubjectLevel(int subject) { return LevelIfCounted(kSubjects, subject); }
int GetTeacherLevel(int teacher) { return LevelIfCounted(kTeachers, teacher); }
int GetGroupLevel(int group) { return LevelIfCounted(kGroups, group); }

int GetSubjectDepartment(int subject) {
  return IsCountedIndex(kSubjects, subject) ? SubjectDepartment(SubjectRecord(subject)) : 0;
}

int GetSubjectCategory(int subject) {
  const int value = SubjectCategoryRaw(SubjectRecord(subject));
  return value > 14 ? 14 : value;
}

int CanAddElements(int kind, int adding) {
  if (ElementCount(kind & 3) + adding <= kElementMaxima[kind & 3]) return 1;
  services::ShowErrorById(kTooManyElementsMessage);
  return 0;
}

void ResetCopiedElementLinks(int kind, Record r, int n) {
  constexpr std::uint8_t kWeightOne[] = {0x00, 0x00, 0x80, 0x3F};  // little-endian float 1.0
  switch (kind) {
    case kSubjects: SetSubjectPosterior(r, 0); return;
    case kGroups:
      r[151] = 252;
      r[146] = 255;
      SetGroupMultiple(r, 0);
      SetGroupExtraRecordNumber(r, 0);
      SetGroupPartnerPlusOne(r, 0);
      services::WriteU16(r + 170, 0);
      std::fill(r + 152, r + 164, 0);
      // A group alone in its complementary ring points to itself, so n must be the copy's own
      // number, not the source's.
      SetGroupComplementaryNext(r, n & 0xFF);
      std::copy(std::begin(kWeightOne), std::end(kWeightOne), r + 180);
      return;
    case kRooms:
      SetRoomEquivalentNext(r, 0);
      r[147] = 0;
      SetRoomMultiple(r, 0);
      SetRoomNextLarger(r, 0);
      return;
    default:
      if (TeacherTutorGroup(r) < kNotATutor) SetTeacherTutorGroup(r, kNotATutor);
      SetTeacherSameTimetableNext(r, 0);
      SetTeacherSeveralNext(r, 0);
      return;
  }
}

int ExtraRecordOfMultipleGroup(int kind, int group) {
  if (kind != kGroups || !IsCountedIndex(kGroups, group)) return -1;
  ConstRecord r = GroupRecord(group);
  if (GroupMultiple(r) == 0 || GroupExtraRecordNumber(r) == 0) return -1;
  // Extra records are numbered from 1 and follow the ordinary groups: with 10 groups, number 2 is
  // at index 11. Number 0 means there is none.
  return ElementCount(kCountGroups) + GroupExtraRecordNumber(r) - 1;
}

}  // namespace model
