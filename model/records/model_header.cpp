/*
 * Builds the header of a new timetable: the whole block is zeroed, then the fields whose default
 * is not zero are written over it. The shown-period count comes from PeriodsPerDay(), so the
 * parameter block must already hold the right value.
 */
#include "model/records/model_header.h"

#include <cstring>

#include "model/records/header_offsets.h"
#include "services/byte_fields.h"
#include "model/records/parameter_block.h"
#include "model/records/selection_state.h"

namespace model {
namespace {

constexpr std::uint8_t kTrialSettings[] = {0xF9, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF};
// Rooms and teachers start at 1 because their record 0 is the "none" element.
constexpr int kNewCounts[kElementCountSlots] = {0, 0, 1, 1, 0, 4092, 0, 0, 0};
constexpr int kNewCursors[kElementCountSlots] = {-1, -1, 0, 0, 0, 0, 0, 0, 0};

}  // namespace

void ResetModelHeader(std::uint8_t* header) {
  std::memset(header, 0, kModelHeaderSize);
  for (int i = 0; i < kElementCountSlots; ++i) {
    services::WriteI32(header + kElementCountsOffset + 4 * i, kNewCounts[i]);
    services::WriteI32(header + kCursorsOffset + 4 * i, kNewCursors[i]);
  }
  for (int kind = 0; kind < 4; ++kind) {
    // The first sort key stays 0 and the other seven become 0xFF.
    std::memset(header + kSortKeysOffset + 8 * kind + 1, 0xFF, 7);
    // The letters 'a' to 'p' are no digits, so ElementHourTypeMask gives 127 until they are
    // changed.
    for (int t = 0; t < 16; ++t) header[kTypeLettersOffset + 16 * kind + t] = static_cast<std::uint8_t>('a' + t);
  }
  for (int offset : kSelectionStateOffsets) ResetSelectionState(header + offset);
  std::memcpy(header + kTrialSettingsOffset, kTrialSettings, sizeof kTrialSettings);
  for (int p = 0; p < kMaxPeriods; ++p) {
    services::WriteI32(header + kShownPeriodsOffset + 4 * p, p);
    header[kPerPeriodBytesOffset + p] = static_cast<std::uint8_t>(p);
  }
  services::WriteI32(header + kShownPeriodCountOffset, PeriodsPerDay());
}

}  // namespace model
