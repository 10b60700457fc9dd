/*
 * Owns access to the model's growable byte tables: it hands out their addresses, enlarges them and
 * replaces them. Capacity is the size of the slot's vector, while the length in use is worked out
 * from element counts, offset tables or end marks in the data. GrowTable needs that length only
 * when the caller asks for room beyond the used part. Running out of memory is caught here and
 * shown as a message; the caller gets null and the old block stays in place.
 */
#include "model/records/table_registry.h"

#include <new>
#include <stdexcept>

#include "services/fixed_texts.h"
#include "services/message_boxes.h"
#include "services/byte_fields.h"
#include "model/lists/entry_lists.h"
#include "model/records/element_kind.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"

namespace model {
namespace {

// Offset-table entry `count + 1` (the used length of a list), or 0 when the
// table has not been built that far.
int OffsetEntry(const std::vector<std::int32_t>& table, int count) {
  // For 3 items entry 4 is read, so the table must have at least 5 entries.
  if (count < 0 || static_cast<std::size_t>(count) + 1 >= table.size()) return 0;
  return table[count + 1];
}

// Length of the distribution pairs up to and including the end word.
int BlockPairListLength(const std::vector<std::uint8_t>& block) {
  // Pairs are 4 bytes long and the end word stands where a pair would begin: found at byte 8, it
  // gives length 10. Without an end word the whole block counts as used.
  for (std::size_t at = 0; at + 1 < block.size(); at += 4) {
    if (services::ReadU16(block.data() + at) == 0xFFFF) return static_cast<int>(at + 2);
  }
  return static_cast<int>(block.size());
}

}  // namespace

std::uint8_t* TableData(int slot) {
  auto& table = Model().registry.tables.at(slot);
  return table.empty() ? nullptr : table.data();
}

int TableCapacity(int slot) { return static_cast<int>(Model().registry.tables.at(slot).size()); }

int TableUsedLength(int slot) {
  const ModelState& m = Model();
  switch (slot) {
    case kSubjectTable:
    case kRoomTable:
    case kTeacherTable:
      return ElementCount(slot) * RecordSize(slot);
    case kGroupTable:
      // Groups and extra groups share one table, so both counts enter the length.
      return (ElementCount(kCountGroups) + ElementCount(kCountExtraGroups)) * RecordSize(kGroups);
    case kBlockTable:
      return OffsetEntry(OffsetTables().blockRecords, BlockCount()) + 16;
    case kBlockSecondTable:
      return OffsetEntry(OffsetTables().blockSeconds, BlockCount()) + 16;
    case kUnitTable:
      return OffsetEntry(OffsetTables().unitEntries, UnitCount()) + 16;
    case kUnitRelationTable:
      return OffsetEntry(OffsetTables().unitRelations, UnitCount()) + 16;
    case kDistributionPairTable:
      return BlockPairListLength(m.registry.tables[slot]);
    case kDistributionNoteTable:
      return static_cast<int>(services::StringBlockLength4(m.registry.tables[slot]));
    default:
      return 0;
  }
}

static int& GrowthFaultSlot() {
  static int slot = -1;
  return slot;
}

void InjectTableGrowthFault(int slot) { GrowthFaultSlot() = slot; }

std::uint8_t* GrowTable(int slot, int bytes, int addUsed) {
  if (slot < 0 || slot >= kTableSlotCount) return nullptr;
  // The injected fault is tested before the size, so it also fails a call that would need no
  // growth. It is cleared first and thus strikes once.
  if (GrowthFaultSlot() == slot) {
    GrowthFaultSlot() = -1;
    services::ShowErrorById(services::kStrNoMemory);
    return nullptr;
  }
  auto& table = Model().registry.tables[slot];
  // The sum is kept in 64 bits so that adding the used length cannot overflow an int.
  long long wanted = bytes;
  if (addUsed != 0) wanted += TableUsedLength(slot);
  if (wanted <= static_cast<long long>(table.size())) return table.data();
  try {
    // The spare room saves a reallocation on each small growth: slot 12 has unit 40, so a request
    // for 5000 bytes that does not fit allocates 6600. resize keeps the old bytes, zeroes the new
    // ones and leaves the vector unchanged if it throws.
    table.resize(static_cast<std::size_t>(wanted + kGrowthSpareUnits * kTableGrowthUnits[slot]));
  } catch (const std::bad_alloc&) {
    services::ShowErrorById(services::kStrNoMemory);
    return nullptr;
  } catch (const std::length_error&) {
    services::ShowErrorById(services::kStrNoMemory);
    return nullptr;
  }
  return table.data();
}

std::uint8_t* AllocateTable(int slot, int bytes) {
  if (slot < 0 || slot >= kTableSlotCount || bytes < 0) return nullptr;
  try {
    // The new block is complete before the swap, so a failed allocation leaves the old one in
    // place. After the swap, fresh holds the old block and frees it.
    std::vector<std::uint8_t> fresh(static_cast<std::size_t>(bytes), 0);
    Model().registry.tables[slot].swap(fresh);
  } catch (const std::bad_alloc&) {
    services::ShowErrorById(services::kStrNoMemory);
    return nullptr;
  }
  return Model().registry.tables[slot].data();
}

}  // namespace model
