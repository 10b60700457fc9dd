/*
 * Brings the unit and block selection states kept in the model header into a form the rest of the
 * selection code can read. Each state has its slots normalised, then every used criterion goes to
 * a repair function for units or blocks, which adjusts the value or refuses the criterion. Refused
 * ones are removed and the later ones move up. The limits come from the current numbers of
 * elements, units, blocks, days and periods, so these must be in place before
 * CheckHeaderSelections runs.
 */
#include "model/selection/stored_selection_check.h"

#include <algorithm>
#include <array>

#include "model/records/elements.h"
#include "model/records/header_offsets.h"
#include "model/records/model_header.h"
#include "model/records/parameter_block.h"
#include "model/records/element_kind.h"
#include "model/selection/block_criteria.h"
#include "model/selection/criterion_ranges.h"
#include "model/selection/selection_records.h"
#include "model/selection/unit_criteria.h"
#include "services/byte_fields.h"

namespace model {
namespace {

// Bits 0-4 negate single slots; the other bit negates the whole selection.
constexpr int kUsedNegationBits = 0x1F | kWholeNegationBit;
constexpr std::uint32_t kDayShift = 8;
constexpr int kExtraCellBytes = 3;
constexpr std::uint32_t kNotPlacedExtraCell = 255;
constexpr int kFirstElementCountCode = 76;
constexpr std::uint32_t kMostElementTimes = 99;
// CheckHeaderSelections visits just the states listed in these two arrays, so a further stored
// state has to be added to the one for its kind.
constexpr std::array<int, 4> kStoredUnitStateOffsets = {kUnitSelectionOffset, kUnitSelection2Offset,
                                                        kPlacingSelectionOffset, kUnitSelection3Offset};
constexpr std::array<int, 3> kStoredBlockStateOffsets = {kBlockSelectionOffset, kBlockSelection2Offset,
                                                         kBlockSelection3Offset};

// Only this slot's negation bit is cleared; the bit for the whole selection stays.
void ClearSlot(std::uint8_t* state, int slot) {
  state[kCriterionCodesOffset + slot] = kNoCriterion;
  state[kCriterionJoinersOffset + slot] = 0;
  SetCriterionValue(state, slot, 0);
  services::WriteU32(state + kNegationMaskOffset, NegationMask(state) & ~(1u << slot));
}

void DropSlot(std::uint8_t* state, int slot) {
  std::uint32_t mask = NegationMask(state);
  for (int s = slot; s + 1 < kCriterionSlots; ++s) {
    state[kCriterionCodesOffset + s] = state[kCriterionCodesOffset + s + 1];
    state[kCriterionJoinersOffset + s] = state[kCriterionJoinersOffset + s + 1];
    SetCriterionValue(state, s, CriterionValue(state, s + 1));
    // Bit s takes over bit s + 1, so a negation moves with its criterion. Dropping slot 1 from
    // mask 0b100, where slot 2 is negated, leaves 0b010.
    mask = (mask & ~(1u << s)) | (((mask >> (s + 1)) & 1u) << s);
  }
  // Written before ClearSlot, which reads the mask back from the state to clear the last slot's
  // bit. In the other order this write would bring that bit back.
  services::WriteU32(state + kNegationMaskOffset, mask);
  ClearSlot(state, kCriterionSlots - 1);
}

// The upper limit is at least 1 even without units, as std::clamp needs its limits in order.
std::int32_t ClampUnitNumber(std::int32_t value) { return std::clamp(value, 1, std::max(UnitCount(), 1)); }

// Code 8: a count of hours with the comparison bits.
std::int32_t RepairHoursValue(std::uint32_t value) {
  // Only the low half is the count. Bits outside it and the comparison bits are dropped.
  const int hours = std::clamp(static_cast<int>(value & 0xFFFF), 1, std::max(PeriodsPerDay(), 1));
  return static_cast<std::int32_t>((value & kCompareBits) | static_cast<std::uint32_t>(hours));
}

// Code 50: up to four departments, the first byte 0-64, the later ones
// 1-65 (the department plus 1), a 0 ending the list.
std::uint32_t RepairDepartmentsValue(std::uint32_t value) {
  // The first byte holds the department itself and the later ones the department plus 1, hence the
  // two limits. 0x00460305 becomes 0x00410305, as 70 is cut to 65.
  std::uint32_t repaired = std::min<std::uint32_t>(value & 0xFF, kLastPackedDepartment);
  for (int b = 1; b < 4; ++b) {
    const std::uint32_t byte = (value >> (8 * b)) & 0xFF;
    if (byte == 0) break;
    repaired |= std::min<std::uint32_t>(byte, kLastPackedDepartment + 1) << (8 * b);
  }
  return repaired;
}

// Code 26: a day times 256.
std::int32_t RepairDayValue(std::uint32_t value) {
  if (value == kNotPlacedValue) return kNotPlacedValue;
  const std::uint32_t day = value >> kDayShift;
  // A day that no longer exists becomes not placed instead of moving to another day. A day that
  // stays loses its low byte: 0x0203 becomes 0x0200.
  return day < static_cast<std::uint32_t>(DayCount()) ? static_cast<std::int32_t>(day << kDayShift) : kNotPlacedValue;
}

// Code 27: up to four cells, the first in byte 0, the others plus 1.
std::int32_t RepairCellsValue(std::uint32_t value) {
  const std::uint32_t cells = static_cast<std::uint32_t>(DayCount() * PeriodsPerDay());
  std::array<std::uint32_t, 4> kept{};
  int count = 0;
  const std::uint32_t first = value & 0xFF;
  if (first != kNotPlacedValue && first < cells) kept[static_cast<std::size_t>(count++)] = first;
  for (int b = 1; b <= kExtraCellBytes; ++b) {
    const std::uint32_t extra = (value >> (8 * b)) & 0xFF;
    // The cell is kept without its plus 1, so the not placed mark is held as 254 until it is
    // packed.
    if (extra == kNotPlacedExtraCell || (extra >= 1 && extra <= cells)) kept[static_cast<std::size_t>(count++)] = extra - 1;
  }
  if (count == 0) return kNotPlacedValue;
  // An extra that moves to the front changes its form: the held 254 becomes the first byte's own
  // not placed value, and a cell is written without the plus 1.
  std::uint32_t packed = kept[0] == kNotPlacedExtraCell - 1 ? kNotPlacedValue : kept[0];
  for (int b = 1; b < count; ++b) packed |= ((kept[static_cast<std::size_t>(b)] + 1) & 0xFF) << (8 * b);
  return static_cast<std::int32_t>(packed);
}

// Code 28: a period with the comparison bits.
std::int32_t RepairPeriodValue(std::uint32_t value) {
  const std::uint32_t period = value & 0xFF;
  // Not placed is kept with its comparison bits; the clamp below would turn it into the last
  // period.
  if (period == kNotPlacedValue) return static_cast<std::int32_t>(value & (kCompareBits | 0xFF));
  const std::uint32_t last = static_cast<std::uint32_t>(std::max(PeriodsPerDay() - 1, 0));
  return static_cast<std::int32_t>((value & kCompareBits) | std::min(period, last));
}

// The repaired value, or false when the criterion cannot stay.
bool RepairUnitCriterion(int code, std::int32_t& value) {
  if (!IsKnownUnitCriterion(code)) return false;
  const std::uint32_t v = static_cast<std::uint32_t>(value);
  switch (code) {
    case 0: case 1: case 2: case 3:
      // With no element of the kind there is nothing to clamp to, so the criterion goes.
      if (ElementCountOfKind(code) == 0) return false;
      value = static_cast<std::int32_t>(ClampElementCriterionValue(code, v));
      return true;
    case 8: value = RepairHoursValue(v); return true;
    case 15: case 16: case 18: case 61: value = ClampUnitNumber(value); return true;
    case 25: value = std::clamp(value, 1, std::max(PeriodsPerDay(), 1)); return true;
    case 26: value = RepairDayValue(v); return true;
    case 27: value = RepairCellsValue(v); return true;
    case 28: value = RepairPeriodValue(v); return true;
    default: break;
  }
  switch (CriterionShape(code)) {
    case CriterionValueShape::kYesNo: return value == 0 || value == 1;
    case CriterionValueShape::kRange: return value >= 0 && value <= CriterionRangeTop(code);
    // Codes with a layout of their own keep their value unchanged if the switch above has no case
    // for them.
    case CriterionValueShape::kOwn: return true;
  }
  return true;
}

// A block criterion brought into its code's range; false for a code the
// blocks list does not know.
bool RepairBlockCriterion(int code, std::int32_t& value) {
  const BlockCriterionRow* row = BlockCriterionOf(code);
  if (row == nullptr) return false;
  const std::uint32_t v = static_cast<std::uint32_t>(value);
  // At least 1, so the clamps from 1 below have valid limits in a model without blocks.
  const int blocks = std::max(BlockCount(), 1);
  switch (row->step) {
    case BlockStepRule::kElements:
      if (ElementCountOfKind(code) == 0) return false;
      value = static_cast<std::int32_t>(ClampElementCriterionValue(code, v));
      return true;
    // The row's stepTop must be 1 or more here, as std::clamp needs its limits in order.
    case BlockStepRule::kFromOne: value = std::clamp(value, 1, row->stepTop); return true;
    case BlockStepRule::kFromZero:
    // Block yes/no values are clamped, so 5 becomes stepTop; the unit repair drops such a
    // criterion.
    case BlockStepRule::kYesNo: value = std::clamp(value, 0, row->stepTop); return true;
    case BlockStepRule::kSessionLength: value = RepairHoursValue(v); return true;
    case BlockStepRule::kBlockInOrder:
    case BlockStepRule::kIncompatible: value = std::clamp(value, 1, blocks); return true;
    case BlockStepRule::kMultipleRoom: {
      // This test also keeps the count - 1 below from wrapping to a huge unsigned limit.
      if (ElementCountOfKind(kRooms) == 0) return false;
      const std::uint32_t room = std::min<std::uint32_t>(v & 0xFFFF, static_cast<std::uint32_t>(ElementCountOfKind(kRooms) - 1));
      value = static_cast<std::int32_t>((v & kMultipleRoomLargerBit) | room);
      return true;
    }
    case BlockStepRule::kElementCount: {
      const int kind = code - kFirstElementCountCode;
      if (ElementCountOfKind(kind) == 0) return false;
      const std::uint32_t element = std::min<std::uint32_t>(v & 0xFFF, static_cast<std::uint32_t>(ElementCountOfKind(kind) - 1));
      const std::uint32_t times = std::min<std::uint32_t>((v >> 16) & 0xFF, kMostElementTimes);
      // The element is in the low 12 bits and the count in bits 16-23, at most 99. 0x00C80007
      // becomes 0x00630007 when the kind has more than 7 elements.
      value = static_cast<std::int32_t>(element | (times << 16));
      return true;
    }
    case BlockStepRule::kDepartments: value = static_cast<std::int32_t>(RepairDepartmentsValue(v)); return true;
    default: return true;
  }
}

using CriterionRepair = bool (*)(int code, std::int32_t& value);

// Each used criterion repaired, or dropped with the later ones moving up.
void CheckStoredSelection(std::uint8_t* state, CriterionRepair repair) {
  // Clears the unused slots first, so that DropSlot moves no leftovers into use.
  NormaliseSelectionSlots(state);
  int slot = 0;
  // Counted again on each pass, because a drop shortens the list.
  while (slot < CountCriteria(state)) {
    std::int32_t value = CriterionValue(state, slot);
    if (repair(CriterionCode(state, slot), value)) {
      SetCriterionValue(state, slot, value);
      ++slot;
    } else {
      // The slot number stays, as the next criterion has just moved into it.
      DropSlot(state, slot);
    }
  }
  // Needed again after drops: a criterion that moved into slot 0 may have brought an "or" joiner
  // with it.
  NormaliseSelectionSlots(state);
}

}  // namespace

// Can be run again without further effect. It leaves codes and values of the used slots alone and
// settles only unused slots, joiners and the negation mask.
void NormaliseSelectionSlots(std::uint8_t* state) {
  const int used = CountCriteria(state);
  for (int slot = used; slot < kCriterionSlots; ++slot) ClearSlot(state, slot);
  for (int slot = 0; slot < used; ++slot) {
    std::uint8_t& joiner = state[kCriterionJoinersOffset + slot];
    // Slot 0 has nothing before it to join, so its joiner is fixed; any byte other than "or"
    // becomes "and", which is how the selection text reads it too.
    if (slot == 0 || joiner != kJoinOr) joiner = kJoinAnd;
  }
  services::WriteU32(state + kNegationMaskOffset, NegationMask(state) & kUsedNegationBits);
  // One place past the last slot is written in both arrays, so the state must have room for
  // kCriterionSlots + 1 codes and joiners. It ends the code list even when all slots are used.
  state[kCriterionCodesOffset + kCriterionSlots] = kNoCriterion;
  state[kCriterionJoinersOffset + kCriterionSlots] = 0;
}

void CheckStoredUnitSelection(std::uint8_t* state) { CheckStoredSelection(state, RepairUnitCriterion); }

void CheckStoredBlockSelection(std::uint8_t* state) { CheckStoredSelection(state, RepairBlockCriterion); }

// Units and blocks are handled apart because their repair functions know different codes and treat
// bad values differently.
void CheckHeaderSelections() {
  for (const int offset : kStoredUnitStateOffsets) CheckStoredUnitSelection(HeaderSelectionState(offset).data());
  for (const int offset : kStoredBlockStateOffsets) CheckStoredBlockSelection(HeaderSelectionState(offset).data());
}

}  // namespace model
