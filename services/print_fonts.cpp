/*
 * Holds two byte arrays for the whole program, zeroed at first use, and hands out references and
 * spans into them, so a write through one changes the stored bytes at once. A report kind becomes
 * a table index in PrintFontTableIndex, which PrintFontTableRecord then turns into a record.
 * Ranges are checked by assert alone, so keeping them is the caller's duty.
 */
#include "services/print_fonts.h"

#include <cassert>

#include "services/byte_fields.h"

namespace services {
namespace {

constexpr int kTimetableKind = 18;
constexpr int kListingKind = 19;
constexpr int kFirstTimetableRecord = 32;
constexpr int kFirstListingRecord = 35;
constexpr int kFirstDayAndPeriodListingRecord = 38;

}  // namespace

PrintFontBlockBytes& PrintFontBlock() {
  static PrintFontBlockBytes block{};
  return block;
}

std::uint8_t& ReportKindSettings(int kind) {
  assert(kind >= 0 && kind < kReportKindCount);
  return PrintFontBlock()[static_cast<std::size_t>(kReportKindSettingsOffset + kind)];
}

std::span<std::uint8_t, platform::kFontRecordSize> CategoryFontRecord(int category) {
  assert(category >= 0 && category < kFontCategoryCount);
  return std::span<std::uint8_t, platform::kFontRecordSize>(
      PrintFontBlock().data() + static_cast<std::size_t>(category) * platform::kFontRecordSize,
      platform::kFontRecordSize);
}

int CategoryPoints(int category) {
  assert(category >= 0 && category < kFontCategoryCount);
  // Sizes are signed 16-bit values after the records: category 3 is read at 480 + 6 = 486.
  return ReadI16(PrintFontBlock().data() + kCategorySizesOffset + 2 * category);
}

PrintFontTableBytes& PrintFontTable() {
  static PrintFontTableBytes table{};
  return table;
}

std::span<std::uint8_t, platform::kFontRecordSize> PrintFontTableRecord(int index) {
  assert(index >= 0 && index < kPrintFontTableCount);
  return std::span<std::uint8_t, platform::kFontRecordSize>(
      PrintFontTable().data() + static_cast<std::size_t>(index) * platform::kFontRecordSize,
      platform::kFontRecordSize);
}

// A listing of element 1 gives 36, or 39 by day and period. The mask keeps the element within 0 to
// 3, so the highest result is 38 + 3 = 41, the table's last record.
int PrintFontTableIndex(int reportKind, int printElementKind, bool listingByDayAndPeriod) {
  const int element = printElementKind & 3;
  if (reportKind == kTimetableKind) return kFirstTimetableRecord + element;
  if (reportKind == kListingKind) {
    return (listingByDayAndPeriod ? kFirstDayAndPeriodListingRecord : kFirstListingRecord) + element;
  }
  return reportKind >= 0 && reportKind < kReportKindCount ? reportKind : 0;
}

}  // namespace services
