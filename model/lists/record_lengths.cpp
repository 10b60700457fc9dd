/*
 * Works out the length of block records and of the substitution section from their own contents,
 * giving 0 when there is no record or its header values are out of range.
 */
#include "model/lists/record_lengths.h"

#include "model/lists/entry_walk.h"
#include "model/records/model_state.h"
#include "model/records/parameter_block.h"
#include "services/byte_fields.h"

namespace model {

int BlockRecordLength(const std::uint8_t* record) {
  const std::uint8_t* end = ListTableEnd(record);
  if (BoundedWord(record, end) == kEndWord) return 0;
  return static_cast<int>((SkipEntries(record + kWordBytes, end) - record) / kWordBytes);
}

std::int64_t RecordSizeCheck(const std::uint8_t* sectionHeader, std::int64_t available) {
  if (available < kSubstitutionHeaderSize) return 0;
  const std::int64_t periods = services::ReadI32(sectionHeader + kSubstitutionPeriodsOffset);
  const std::int64_t records = services::ReadI32(sectionHeader + kSubstitutionRecordCountOffset);
  const std::int64_t words = services::ReadI32(sectionHeader + kSubstitutionWordCountOffset);
  if (periods < 0 || periods > kMaxPeriods || records < 0 || words < 0) return 0;
  // The 64-bit sum cannot overflow from 32-bit counts. With p = 6, r = 2 and w = 10 it is 18 * 2 +
  // 20 + 144 = 200 bytes.
  const std::int64_t expected = SubstitutionRecordSize(periods) * records + 2 * words + kSubstitutionHeaderSize;
  return available >= expected ? expected : 0;
}

}  // namespace model
