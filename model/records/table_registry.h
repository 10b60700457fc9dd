#pragma once
// The fifteen growable tables of the model (TableRegistry). A table may move
// whenever it grows: never keep its address across a call that can grow it.
#include <array>
#include <cstdint>
#include <vector>

#include "model/records/element_kind.h"

namespace model {

enum TableSlot : int {
  kSubjectTable = 0,
  kGroupTable = 1,
  kRoomTable = 2,
  kTeacherTable = 3,
  kBlockTable = 4,
  kTeacherClassListTable = 5,
  kUnitTable = 6,
  kUnitRelationTable = 7,
  kSubjectTeacherIndexTable = 8,
  kSubstitutionRecordTable = 9,
  kSubstitutionWordTable = 10,
  kTimetableNoteTable = 11,
  kBlockSecondTable = 12,
  kDistributionPairTable = 13,
  kDistributionNoteTable = 14,
  kTableSlotCount = 15
};

// The element records of each kind live in the slot of the kind's number.
static_assert(kSubjectTable == kSubjects && kGroupTable == kGroups && kRoomTable == kRooms &&
              kTeacherTable == kTeachers);

// Growth unit of each slot: GrowTable leaves 40 of them as spare room.
// End bytes of the note tables: a record length byte of this value or less.
constexpr std::uint8_t kDistributionNoteEnd = 4;
constexpr std::uint8_t kTimetableNoteEnd = 5;

// The element tables grow by one record.
constexpr std::array<int, kTableSlotCount> kTableGrowthUnits = {
    kRecordSizes[kSubjects], kRecordSizes[kGroups], kRecordSizes[kRooms], kRecordSizes[kTeachers], 400, 0, 400, 400,
    0, 0, 0, 0, 40, 2, 10};
constexpr int kGrowthSpareUnits = 40;

// The block of each slot; its size is the allocated size of the table.
struct TableRegistry {
  std::array<std::vector<std::uint8_t>, kTableSlotCount> tables;
};

// Base address of a slot's block (may be null for a slot never allocated).
std::uint8_t* TableData(int slot);
// Allocated size of a slot's block in bytes.
int TableCapacity(int slot);

// Makes the slot's block hold at least `bytes` (plus the slot's length in use
// when addUsed is non-zero). Returns the block, or null after "No hay memoria"
// (the old block and its contents stay). Never shrinks.
std::uint8_t* GrowTable(int slot, int bytes, int addUsed);

// Fault injection for tests: the slot's next growth fails as when memory
// runs out (-1: none).
void InjectTableGrowthFault(int slot);

// The slot's length in use, as GrowTable adds it.
int TableUsedLength(int slot);

// Replaces the slot's block by exactly `bytes` zero bytes (start-up allocation
// and loaders). Returns the block, or null after "No hay memoria".
std::uint8_t* AllocateTable(int slot, int bytes);

}  // namespace model
