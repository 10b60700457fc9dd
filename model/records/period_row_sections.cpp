/*
 * Empties runs of the periods' rows and stores cell times, doing nothing for a section, day or
 * period out of range.
 */
#include "model/records/period_row_sections.h"

#include "model/records/parameter_block.h"
#include "services/byte_fields.h"

namespace model {
namespace {

// The extra last entry closes the last section; section 3 runs from word 16 to 39.
constexpr int kSectionStarts[kRowSectionCount + 1] = {0, 8, 12, 16, 40, 52, 58, kNonSimultaneousRow};
static_assert(kSectionStarts[kNonSimultaneousSection] == 16 && kSectionStarts[kNonSimultaneousSection + 1] == 40);

}  // namespace

void ClearPeriodRowSection(int section) {
  if (section < 0 || section >= kRowSectionCount) return;
  for (int p = 0; p < PeriodsPerDay(); ++p) {
    for (int index = kSectionStarts[section]; index < kSectionStarts[section + 1]; ++index) SetNonSimultaneousEntry(p, index, -1);
  }
}

void SetCellMinutes(int day, int period, int start, int end) {
  if (day < 0 || day >= kMaxDays || period < 0 || period >= kMaxPeriods) return;
  std::uint8_t* table = Parameters() + kDayCellTablesOffset + kDayCellTablesStride * day + 2 * period;
  services::WriteU16(table, start);
  // The end minute goes kSecondCellTableOffset bytes after the start.
  services::WriteU16(table + kSecondCellTableOffset, end);
}

}  // namespace model
