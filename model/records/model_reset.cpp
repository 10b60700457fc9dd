// Reset of the whole model to the state of a new timetable.
#include <cstring>
#include <string>

#include "services/message_boxes.h"
#include "services/byte_fields.h"
#include "model/records/data_flags.h"
#include "model/records/element_kind.h"
#include "model/records/element_patterns.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/name_list.h"
#include "model/records/parameter_block.h"
#include "model/records/substitution_records.h"
#include "model/records/table_registry.h"
#include "platform/text1252.h"

namespace model {

// The rows give 75 of the 111 bytes; the language fills the other 36 with zeros. The row labels
// count from 145, so the last byte is 255.
const std::uint8_t kDefaultTeacherConditions[111] = {
    // 145..159
    0xE0, 0xFE, 0xE0, 0x07, 0x00, 0xE0, 0x1F, 0x1F, 0xFF, 0x00, 0x00, 0x30, 0x30, 0xFC, 0xFC,
    // 160..174
    0x00, 0x00, 0x00, 0x00, 0x00, 0xFC, 0x30, 0x00, 0x00, 0xFC, 0xFC, 0x00, 0x00, 0x00, 0x00,
    // 175..189
    0x30, 0x00, 0x00, 0x00, 0x70, 0x00, 0x70, 0x00, 0x70, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // 190..204
    0x07, 0x30, 0x00, 0x00, 0x30, 0x00, 0x00, 0x30, 0xFC, 0xFC, 0x00, 0x00, 0x00, 0x00, 0x00,
    // 205..219
    0xFC, 0x30, 0x00, 0x00, 0x00, 0x00, 0x07, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x00,
    // 220..255
};

namespace {

constexpr int kRoomZeroNameString = 1;     // "Sin asignar o sin aula"
constexpr int kTeacherZeroNameString = 2;  // "Sin profesor"
// A list's end word takes two bytes, so this is the least the slot must hold when all lists are
// empty.
constexpr int kTeacherClassListBytes = 2 * kTeacherClassListCount;  // empty lists: one end word each

// Start-up size of slots 0..7.
constexpr int kInitialSlotBytes[8] = {40001, 8001, 9001, 17921, 5000, 1024, 16000, 8000};
// Start-up size of the small slots, in the order they are allocated.
struct SmallSlot {
  int slot;
  // Used only for the first allocation; a later reset asks for a much smaller minimum.
  int bytes;
};
constexpr SmallSlot kSmallSlots[] = {{kDistributionPairTable, 4}, {kDistributionNoteTable, 4},
                                     {kBlockSecondTable, 3000}};
constexpr SmallSlot kSubstitutionSlots[] = {
    {kSubstitutionRecordTable, 4}, {kSubstitutionWordTable, 4}, {kTimetableNoteTable, 1}};
constexpr int kGeneratingBlockMapBytes = 2000;

// Gives a slot its start-up block (firstTime) or makes sure the reused one
// still holds `minimum` bytes.
bool PrepareSlot(int slot, int startBytes, int minimum, bool firstTime) {
  if (firstTime) return AllocateTable(slot, startBytes) != nullptr;
  // A reused block is never shrunk: it stays as it is when large enough and is grown otherwise. A
  // null result means failure and becomes false.
  return TableCapacity(slot) >= minimum || GrowTable(slot, minimum, 0) != nullptr;
}

// Record 0 of rooms and teachers: the "none" element.
void ResetNoneRecord(int kind, int nameString) {
  // The kind number serves as the slot number too, and record 0 lies at the start of the block.
  std::uint8_t* r = TableData(kind);
  std::memset(r, 0, RecordSize(kind));
  // Has to follow the zeroing, which would wipe out the blanks.
  std::memset(r, ' ', kCodeOffset + kCodeLength);
  const std::string name = platform::Cp1252FromUtf8(services::LoadResString(nameString));
  // The name is cut at kNameLength and gets no terminator. Windows-1252 uses one byte per
  // character, so the cut cannot split one.
  std::memcpy(r + kNameOffset, name.data(), name.size() < kNameLength ? name.size() : kNameLength);
  r[kLevelByteOffset] = kNoLevel;
  if (kind == kTeachers) {
    std::memcpy(r + kTeacherConditionsOffset, kDefaultTeacherConditions, sizeof kDefaultTeacherConditions);
  }
}

bool ResetElementAndListSlots(bool firstTime) {
  // One record for each of the four kinds, the end words of all teacher class lists in slot 5, and
  // a single word for the others.
  const int minimum[8] = {RecordSize(0), RecordSize(1), RecordSize(2), RecordSize(3),
                          2, kTeacherClassListBytes, 2, 2};
  for (int slot = 0; slot < 8; ++slot) {
    if (!PrepareSlot(slot, kInitialSlotBytes[slot], minimum[slot], firstTime)) return false;
    // Fetched after PrepareSlot, because that call may have only just allocated or grown the
    // block.
    std::uint8_t* block = TableData(slot);
    switch (slot) {
      case kRoomTable:
        ResetNoneRecord(kRooms, kRoomZeroNameString);
        break;
      case kTeacherTable:
        ResetNoneRecord(kTeachers, kTeacherZeroNameString);
        break;
      case kTeacherClassListTable:
        // Bytes of 0xFF make every word 0xFFFF, the word that ends a list.
        std::memset(block, 0xFF, kTeacherClassListBytes);
        break;
      case kBlockTable:
      case kUnitTable:
      case kUnitRelationTable:
        services::WriteU16(block, 0xFFFF);
        break;
      // Subjects and groups have no "none" record; ResetModelHeader empties them by setting their
      // counts to 0.
      default:
        break;
    }
  }
  return true;
}

bool AllocateSmallTables(bool firstTime) {
  ModelState& m = Model();
  for (const SmallSlot& s : kSmallSlots) {
    if (!PrepareSlot(s.slot, s.bytes, 2, firstTime)) return false;
  }
  // EmptySmallTables writes a word into this map, so it must hold at least two bytes. A map that
  // is already large enough keeps its size and contents here.
  if (m.generatingBlockMap.size() < 2) {
    try {
      m.generatingBlockMap.assign(firstTime ? kGeneratingBlockMapBytes : 2, 0);
    } catch (const std::bad_alloc&) {
      services::ShowErrorById(services::kStrNoMemory);
      return false;
    }
  }
  for (const SmallSlot& s : kSubstitutionSlots) {
    if (!PrepareSlot(s.slot, s.bytes, 1, firstTime)) return false;
  }
  return true;
}

// Writes end marks and zero counts instead of clearing whole blocks, so AllocateSmallTables must
// have succeeded before.
void EmptySmallTables() {
  ModelState& m = Model();
  services::WriteU16(m.generatingBlockMap.data(), 0);
  services::WriteU16(TableData(kDistributionPairTable), 0xFFFF);
  TableData(kDistributionNoteTable)[0] = 0;
  TableData(kTimetableNoteTable)[0] = 0;
  m.offsets = ListOffsetTables{};
  // The periods per day set the width of a substitution record: 2 * 12 + 6 = 30 bytes for 12
  // periods.
  services::WriteI32(m.substitutionHeader.data() + kSubstitutionPeriodsOffset, PeriodsPerDay());
  services::WriteI32(m.substitutionHeader.data() + kSubstitutionRecordCountOffset, 0);
  services::WriteI32(m.substitutionHeader.data() + kSubstitutionWordCountOffset, 0);
}

}  // namespace

// Slots are prepared first, because the emptying steps write into them without checks. The first
// failure returns 0 and does not undo the steps already done; success returns 1.
int ResetDataModel(int firstTime) {
  const bool first = firstTime != 0;
  if (first && AllocateNameList() == 0) return 0;
  if (!ResetElementAndListSlots(first)) return 0;
  if (!AllocateSmallTables(first)) return 0;
  // Done only at start-up; on a later reset, EmptySmallTables rewrites just the periods and the
  // two counts of this header.
  if (first) ResetSubstitutionStates(Model().substitutionHeader.data());
  EmptySmallTables();
  if (ResetNameList() == 0) return 0;
  // Sets the element counts back to those of a new timetable, which has to happen before
  // UpdateDataFlags derives its flags.
  ResetModelHeader(Model().header.data());
  ResetPeriodTables();
  ClearElementPatterns();
  // The flags derived from the data follow the emptied data, not the
  // timetable that was open before.
  UpdateDataFlags();
  return 1;
}

}  // namespace model
