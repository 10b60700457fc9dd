#include "model/records/substitution_periods.h"

#include <algorithm>
#include <cstring>

#include "model/records/model_state.h"
#include "model/records/table_registry.h"
#include "services/byte_fields.h"

namespace model {

int InsertSubstitutionPeriods(int position, int count) {
  std::uint8_t* header = Model().substitutionHeader.data();
  const int periods = services::ReadI32(header + kSubstitutionPeriodsOffset);
  const int records = std::max(0, services::ReadI32(header + kSubstitutionRecordCountOffset));
  if (position < 0 || position > periods || count == 0 || position + count < 0) return 0;
  const std::size_t oldSize = static_cast<std::size_t>(SubstitutionRecordSize(periods));
  const std::size_t newSize = static_cast<std::size_t>(SubstitutionRecordSize(periods + count));
  if (count > 0 && GrowTable(kSubstitutionRecordTable, static_cast<int>(records * newSize + 4), 0) == nullptr) return 0;
  MarkDataModified();
  std::uint8_t* table = TableData(kSubstitutionRecordTable);
  // Records are moved to their new places one by one: from the last record
  // down when they grow, from the first up when they shrink.
  const std::size_t cut = 6 + 2 * static_cast<std::size_t>(count > 0 ? position : position + count);
  const std::size_t kept = oldSize - cut - (count > 0 ? 0 : 2 * static_cast<std::size_t>(-count));
  for (int n = 0; n < records; ++n) {
    const int i = count > 0 ? records - 1 - n : n;
    std::uint8_t* from = table + i * oldSize;
    std::uint8_t* to = table + i * newSize;
    const std::size_t tailFrom = count > 0 ? cut : cut + 2 * static_cast<std::size_t>(-count);
    const std::size_t tailTo = count > 0 ? cut + 2 * static_cast<std::size_t>(count) : cut;
    // The part that moves towards its old place goes first, so that neither
    // overwrites the other before it has moved.
    if (count > 0) {
      std::memmove(to + tailTo, from + tailFrom, kept);
      std::memmove(to, from, cut);
    } else {
      std::memmove(to, from, cut);
      std::memmove(to + tailTo, from + tailFrom, kept);
    }
    if (count > 0) std::memset(to + cut, 0, 2 * static_cast<std::size_t>(count));
  }
  services::WriteI32(header + kSubstitutionPeriodsOffset, periods + count);
  return 1;
}

}  // namespace model
