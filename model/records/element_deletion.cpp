/*
 * Deletes one element of a kind and keeps the rest of the model consistent by lowering the
 * references to the elements above it. DeleteElement asks the check mode whether the element is
 * used, takes it out of its rings while the old numbers still hold, closes the gap in the record
 * table, and then runs the apply mode, which walks kPlaces. The order matters: the apply mode
 * rebuilds the old count as the current one plus 1, so it has to run after the record is gone.
 * Header lists, saved selections and open windows are reached through the same table.
 */
#include "model/records/element_deletion.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "model/fields/fields_state.h"
#include "model/lists/element_renumbering.h"
#include "model/lists/element_use.h"
#include "model/lists/placing_selection.h"
#include "model/records/element_kind.h"
#include "model/records/element_links.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/records/header_offsets.h"
#include "model/records/list_cursors.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/table_registry.h"
#include "model/relations/multiple_groups.h"
#include "model/relations/relations.h"
#include "model/relations/ring_unlinks.h"
#include "services/byte_fields.h"

namespace model {
namespace {

// Bit k stands for kind k, the form in which a place states whose deletion it follows; a place
// marked with subjects and teachers has 1 | 8 = 9.
constexpr int kSubjectBit = 1 << kSubjects;
constexpr int kGroupBit = 1 << kGroups;
constexpr int kRoomBit = 1 << kRooms;
constexpr int kTeacherBit = 1 << kTeachers;
constexpr int kEveryKind = kSubjectBit | kGroupBit | kRoomBit | kTeacherBit;

// The seven saved selection states of the ModelHeader and their criteria.
constexpr int kCriteria = 5;
constexpr int kCriterionValueOffset = 20;
constexpr int kCriterionCodeOffset = 40;

struct Deletion {
  int kind;
  int n;
  int oldCount;             // elements of the kind before the deletion
  ElementRenumbering maps;  // old number -> new number, for the tables
};

// A reference held in the element records of one kind: `slots` consecutive
// bytes or words; the element is in the value's `mask` bits, stored plus
// `bias`; a stored 0 names nothing when zeroNone (always with a bias), and
// neither does a value at or above `limit`, nor one beyond the elements of
// the kind. A reference above the deleted element goes down by one; one
// equal to it becomes `onEqual` (-1: kept, the element having left that
// link already).
struct RecordReference {
  int holder;
  int offset;
  int slots;
  bool word;
  int mask;
  int bias;
  bool zeroNone;
  // Set to 254 for links where 254 and 255 both mean no group, and to 255 for the room ring, so
  // those markers are not lowered as if they were numbers.
  int limit;
  int onEqual;
};

// Example with the group partner (bias 1, onEqual 0) after group 4 of 10 went: stored 7 is group 6
// and becomes 6, stored 5 is group 4 itself and becomes 0, stored 3 stays.
int LoweredReference(const RecordReference& ref, int value, const Deletion& d) {
  const int n = d.n;
  const int bits = value & ref.mask;
  if ((ref.zeroNone && bits == 0) || bits >= ref.limit) return value;
  const int element = bits - ref.bias;
  if (element >= d.oldCount) return value;
  if (element > n) return (value & ~ref.mask) | (bits - 1);
  if (element == n && ref.onEqual >= 0) return (value & ~ref.mask) | ref.onEqual;
  return value;
}

void LowerRecordReferences(const RecordReference& ref, const Deletion& d) {
  const int width = ref.word ? 2 : 1;
  // The holder's count is the new one when the holder is the deleted kind, and its records have
  // already moved, so a surviving record is visited once at its new number.
  for (int e = 0; e < ElementCountOfKind(ref.holder); ++e) {
    const Record r = ElementRecordAt(ref.holder, e);
    for (int slot = 0; slot < ref.slots; ++slot) {
      std::uint8_t* at = r + ref.offset + width * slot;
      const int value = ref.word ? services::ReadU16(at) : *at;
      const int lowered = LoweredReference(ref, value, d);
      if (ref.word) {
        services::WriteU16(at, lowered);
      } else {
        *at = static_cast<std::uint8_t>(lowered);
      }
    }
  }
}

template <int kHolder, int kOffset, int kSlots, bool kWord, int kMask, int kBias, bool kZeroNone, int kLimit, int kOnEqual>
void Lower(const Deletion& d) {
  LowerRecordReferences({kHolder, kOffset, kSlots, kWord, kMask, kBias, kZeroNone, kLimit, kOnEqual}, d);
}

// A list of the ModelHeader: a count byte and up to `capacity` element
// bytes; the deleted element's entry leaves it, the later ones close up.
void LowerHeaderList(int countOffset, int listOffset, int capacity, int n) {
  // Deleting group 5 from a count of 3 and the entries 2, 5, 7 leaves 2, 6, 0 and a count of 2.
  // Writing in place works because kept never passes i.
  std::uint8_t* header = Model().header.data();
  // A stored count above the capacity is cut, so the loop stays inside the list's own bytes of the
  // header.
  const int count = std::min<int>(header[countOffset], capacity);
  std::uint8_t* list = header + listOffset;
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    if (list[i] == n) continue;
    list[kept++] = static_cast<std::uint8_t>(list[i] > n ? list[i] - 1 : list[i]);
  }
  std::fill(list + kept, list + count, 0);
  header[countOffset] = static_cast<std::uint8_t>(kept);
}

// The slots lie in the records, so slot n went away with record n. It held n itself if the caller
// first put the element at display position n, which is why no value is given for an equal
// reference. The four bits above the 12-bit number are kept.
void LowerOwnOrderSlots(const Deletion& d) {
  LowerRecordReferences({d.kind, kOrderWordOffset, 1, true, 0xFFF, 0, false, 0x1000, -1}, d);
}

void LowerRoomSearchGroups(const Deletion& d) {
  LowerHeaderList(kRoomSearchGroupCountOffset, kRoomSearchGroupsOffset, kMaxRoomSearchGroups, d.n);
}

void LowerNoRoomRooms(const Deletion& d) {
  LowerHeaderList(kNoRoomCountOffset, kNoRoomRoomsOffset, kMaxNoRoomRooms, d.n);
}

void ShiftRoomSet(const Deletion& d) {
  if (DeletionHooks().roomDeleted) DeletionHooks().roomDeleted(d.n);
}

void AdjustSelectionsAfterElementDeletion(const Deletion& d) {
  for (const int offset : kSelectionStateOffsets) AdjustCriteriaAfterDelete(Model().header.data() + offset, d.kind, d.n);
}

void CloseElementDialog(const Deletion& d) {
  if (DeletionHooks().closeElementDialogOfKind) DeletionHooks().closeElementDialogOfKind(d.kind);
}

// The tables from here on are renumbered through d.maps, where only the deleted kind's map has
// been filled; the deleted element maps to -1.
void LowerBlockEntries(const Deletion& d) { RenumberEntrySection(ModelTableBytes(kBlockTable), d.maps); }
void LowerUnitEntries(const Deletion& d) { RenumberEntrySection(ModelTableBytes(kUnitTable), d.maps); }
void LowerClassLists(const Deletion& d) { RenumberModelClassLists(d.maps); }
void LowerSubstitutionRecords(const Deletion& d) { RenumberModelSubstitutionRecords(d.maps); }
void LowerSubstitutionWords(const Deletion& d) { RenumberModelSubstitutionWords(d.maps); }
void LowerTimetableNotes(const Deletion& d) { RenumberTimetableNotes(ModelTableBytes(kTimetableNoteTable), d.maps); }
void LowerDistributionPairs(const Deletion& d) { RenumberDistributionPairs(ModelTableBytes(kDistributionPairTable), d.maps); }
void LowerDistributionNotes(const Deletion& d) { RenumberDistributionNotes(ModelTableBytes(kDistributionNoteTable), d.maps); }

struct Place {
  ReferencePlace info;
  void (*lower)(const Deletion&);
};

// Every place that names an element by its number, in the order the
// references are lowered.
constexpr Place kPlaces[] = {
    {{"display order", kEveryKind}, LowerOwnOrderSlots},
    {{"teacher same-timetable ring", kTeacherBit},
     Lower<kTeachers, kTeacherSameTimetableOffset, 1, true, 0xFFFF, 0, true, 0x10000, -1>},
    {{"teacher accumulated ring", kTeacherBit}, Lower<kTeachers, kTeacherSeveralOffset, 1, true, 0xFFFF, 0, true, 0x10000, -1>},
    {{"group complementary ring", kGroupBit}, Lower<kGroups, kGroupComplementaryOffset, 1, false, 0xFF, 0, false, 0x100, -1>},
    {{"group partner", kGroupBit}, Lower<kGroups, kGroupPartnerOffset, 1, false, 0xFF, 1, true, 0x100, 0>},
    {{"group joined groups", kGroupBit}, Lower<kGroups, kGroupJoinedOffset, kGroupJoinedSlots, false, 0xFF, 1, true, 0x100, 0>},
    {{"group subgroups", kGroupBit},
     Lower<kGroups, kGroupSubgroupsOffset, kGroupSubgroupSlots, false, 0xFF, 1, true, 0x100, 0>},
    {{"teacher tutor group", kGroupBit}, Lower<kTeachers, kTeacherTutorOffset, 1, false, 0xFF, 0, false, kNotATutor, 255>},
    {{"teacher co-tutored groups", kGroupBit},
     Lower<kTeachers, kTeacherCoTutorOffset, kCoTutorSlots, false, 0xFF, 1, true, 0x100, 0>},
    {{"groups searched for a room", kGroupBit}, LowerRoomSearchGroups},
    {{"subject posterior subject", kSubjectBit},
     Lower<kSubjects, kSubjectPosteriorOffset, 1, true, 0xFFF, 1, true, 0x1000, -1>},
    {{"group room", kRoomBit}, Lower<kGroups, kGroupRoomOffset, 1, false, 0xFF, 0, true, 0x100, 0>},
    {{"room set of the room assignment", kRoomBit}, ShiftRoomSet},
    {{"room next larger multiple room", kRoomBit}, Lower<kRooms, kRoomNextLargerOffset, 1, false, 0xFF, 0, true, 0x100, 0>},
    {{"room associated multiple room", kRoomBit},
     Lower<kRooms, kRoomAssociatedMultipleOffset, 1, false, 0xFF, 0, true, 0x100, 0>},
    {{"rooms taken as without room", kRoomBit}, LowerNoRoomRooms},
    {{"group linked group", kGroupBit}, Lower<kGroups, kGroupLinkedOffset, 1, false, 0xFF, 0, false, kNotATutor, 255>},
    {{"room equivalent ring", kRoomBit}, Lower<kRooms, kRoomEquivalentOffset, 1, false, 0xFF, 0, false, 255, -1>},
    {{"saved selections", kEveryKind}, AdjustSelectionsAfterElementDeletion},
    {{"element dialog", kEveryKind}, CloseElementDialog},
    {{"block entries", kEveryKind}, LowerBlockEntries},
    {{"unit entries", kEveryKind}, LowerUnitEntries},
    {{"teacher class lists", kSubjectBit | kTeacherBit}, LowerClassLists},
    {{"substitution records", kGroupBit | kTeacherBit}, LowerSubstitutionRecords},
    {{"substitution word pairs", kSubjectBit}, LowerSubstitutionWords},
    {{"timetable notes", kEveryKind}, LowerTimetableNotes},
    {{"distribution pairs", kSubjectBit | kTeacherBit}, LowerDistributionPairs},
    {{"distribution notes", kSubjectBit | kTeacherBit}, LowerDistributionNotes},
};

const std::array<ReferencePlace, std::size(kPlaces)> kPlaceInfo = [] {
  std::array<ReferencePlace, std::size(kPlaces)> info{};
  for (std::size_t i = 0; i < info.size(); ++i) info[i] = kPlaces[i].info;
  return info;
}();

// One element of a criterion after the deletion (0-based).
int AdjustedCriterionElement(int element, int kind, int n) {
  if (element > n) {
    --element;
  } else if (element == n) {
    // The cursor was brought within the new count by RemoveRecord, and the display order comes
    // first in kPlaces, so this lookup already works on lowered numbers.
    element = ElementAtOrderPosition(kind, ListCursorOf(kind));
  }
  // The lower bound is applied last: with no elements left the upper bound is -1, and the result
  // is still 0.
  return std::max(std::min(element, ElementCountOfKind(kind) - 1), 0);
}

// Needs record n still in place and the old numbering, so it runs before RemoveRecord. The apply
// mode relies on it: ring references have onEqual -1 and would keep the number n, which by then
// belongs to the next element.
void LeaveRings(int kind, int n) {
  switch (kind) {
    case kRooms: UnlinkEquivalentRoom(n); return;
    case kGroups:
      SetMultipleGroup(n, 0);
      UnlinkComplementaryGroup(n);
      return;
    case kTeachers:
      UnlinkSameTimetableTeacher(n);
      UnlinkAccumulatedTeacher(n);
      return;
    default: UnlinkPosteriorSubject(n); return;
  }
}

// The records after n (for groups with the extra records) move down one.
void RemoveRecord(int kind, int n) {
  const int count = ElementCountOfKind(kind);
  // Extra group records follow the groups in the same table and must shift too: with 10 groups and
  // 2 extra ones, deleting group 3 moves 12 - 3 - 1 = 8 records and clears slot 11.
  const int records = count + (kind == kGroups ? ElementCount(kCountExtraGroups) : 0);
  const int size = RecordSize(kind);
  std::uint8_t* table = TableData(kind);
  std::memmove(table + static_cast<std::size_t>(n) * size, table + static_cast<std::size_t>(n + 1) * size,
               static_cast<std::size_t>(records - n - 1) * size);
  std::memset(table + static_cast<std::size_t>(records - 1) * size, 0, static_cast<std::size_t>(size));
  FieldsState& f = Fields();
  // The totals buffer belongs to one kind at a time; its row n is dropped and an empty one added
  // at the end, so its length stays the same.
  if (f.totalsKind == kind && static_cast<int>(f.totals.size()) > n) {
    f.totals.erase(f.totals.begin() + n);
    f.totals.emplace_back();
  }
  constexpr std::size_t kTypeEntry = 8;
  if (kind == kTeachers && f.teacherTypes.size() >= (static_cast<std::size_t>(n) + 1) * kTypeEntry) {
    const auto at = f.teacherTypes.begin() + static_cast<std::ptrdiff_t>(n * kTypeEntry);
    std::rotate(at, at + kTypeEntry, f.teacherTypes.end());
    std::fill(f.teacherTypes.end() - kTypeEntry, f.teacherTypes.end(), 0);
  }
  SetElementCount(kind, count - 1);
  // count is still the old value: from 10 elements a cursor at 9 goes to 8, the last one left.
  if (ListCursorOf(kind) >= count - 1) SetListCursorOf(kind, count - 2);
}

}  // namespace

DeletionNotifications& DeletionHooks() {
  static DeletionNotifications hooks;
  return hooks;
}

int RenumberElementReferences(int kind, int n, int apply) {
  kind &= 3;
  if (apply == 0) {
    // Check mode leaves before anything is built or marked as modified; a number outside the kind
    // gives 0, the same answer as an unused element.
    const std::vector<int> use = ElementUseBitsOfKind(kind);
    return n >= 0 && n < static_cast<int>(use.size()) ? use[n] : 0;
  }
  Deletion d{kind, n, ElementCountOfKind(kind) + 1, {}};
  std::vector<int>& map = d.maps.to[kind];
  map.resize(static_cast<std::size_t>(d.oldCount));
  // With five elements and n = 2 the map reads 0, 1, -1, 2, 3.
  for (int e = 0; e < static_cast<int>(map.size()); ++e) map[e] = e < n ? e : e == n ? -1 : e - 1;
  MarkDataModified();
  for (const Place& place : kPlaces) {
    if ((place.info.kinds & (1 << kind)) != 0) place.lower(d);
  }
  return 0;
}

int DeleteElement(int kind, int n) {
  kind &= 3;
  // A stored 0 means none in links such as a group's room or a teacher ring, so number 0 of these
  // two kinds must stay where it is.
  const bool unmovable = n == 0 && (kind == kRooms || kind == kTeachers);
  if (n < 0 || n >= ElementCountOfKind(kind) || unmovable) return 0;
  // A reference still naming n would be lowered onto the element after it.
  if (RenumberElementReferences(kind, n, 0) != 0) return 0;
  LeaveRings(kind, n);
  RemoveRecord(kind, n);
  RenumberElementReferences(kind, n, -1);
  UpdatePlacingSelectionFlag();
  return 1;
}

void AdjustCriteriaAfterDelete(std::uint8_t* state, int kind, int n) {
  for (int i = 0; i < kCriteria; ++i) {
    if (state[kCriterionCodeOffset + i] != kind) continue;
    // The low word is an element, the high word a second one plus 1, with 0 for none. Deleting
    // teacher 4 of 20 turns 0x00060009 into 0x00050008: teacher 9 becomes 8, and stored 6, which
    // is teacher 5, becomes stored 5.
    std::uint8_t* at = state + kCriterionValueOffset + 4 * i;
    const std::uint32_t value = static_cast<std::uint32_t>(services::ReadI32(at));
    const int first = AdjustedCriterionElement(static_cast<int>(value & 0xFFFF), kind, n);
    int second = static_cast<int>(value >> 16);
    if (second != 0) second = AdjustedCriterionElement(second - 1, kind, n) + 1;
    services::WriteI32(at, static_cast<std::int32_t>((static_cast<std::uint32_t>(second) << 16) |
                                                     static_cast<std::uint32_t>(first)));
  }
}

std::span<const ReferencePlace> ElementReferencePlaces() { return kPlaceInfo; }

}  // namespace model
