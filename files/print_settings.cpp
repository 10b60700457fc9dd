#include "files/print_settings.h"

#include <algorithm>
#include <cassert>

#include "services/centre_name.h"

namespace files {
namespace {

std::uint8_t& PrintOptionsAt(int record, int byte) {
  assert(record >= 0 && record < kPrintOptionsRecordCount && byte >= 0 && byte < kPrintOptionsRecordSize);
  return TimetableFile().header.printOptions[static_cast<std::size_t>(record * kPrintOptionsRecordSize + byte)];
}

static_assert(services::kCentreNameSize <= kReservedBlockSize);

}  // namespace

std::span<std::uint8_t, kPrintOptionsRecordSize> PrintOptionsRecord(int record) {
  return std::span<std::uint8_t, kPrintOptionsRecordSize>(&PrintOptionsAt(record, 0), kPrintOptionsRecordSize);
}

std::uint8_t& PrintOptionByte(int record, int n) {
  assert(n >= 0 && n < kOptionByteCount);
  return PrintOptionsAt(record, kFirstOptionByte + n);
}

int PrintBackground(int record) { return PrintOptionsAt(record, kBackgroundByte) ^ kBackgroundMask; }
void SetPrintBackground(int record, int choice) {
  PrintOptionsAt(record, kBackgroundByte) = static_cast<std::uint8_t>(choice ^ kBackgroundMask);
}
int HtmlBackground(int record) { return PrintOptionsAt(record, kHtmlBackgroundByte) ^ kBackgroundMask; }
void SetHtmlBackground(int record, int choice) {
  PrintOptionsAt(record, kHtmlBackgroundByte) = static_cast<std::uint8_t>(choice ^ kBackgroundMask);
}
int HtmlColourTable(int record) { return PrintOptionsAt(record, kHtmlColourTableByte) & 0x0F; }
void SetHtmlColourTable(int record, int table) {
  std::uint8_t& byte = PrintOptionsAt(record, kHtmlColourTableByte);
  byte = static_cast<std::uint8_t>((byte & 0xF0) | (table & 0x0F));
}

int SheetHtmlColourTable(int record) { return PrintOptionsAt(record, kHtmlColourTableByte) >> 4; }
void SetSheetHtmlColourTable(int record, int table) {
  std::uint8_t& byte = PrintOptionsAt(record, kHtmlColourTableByte);
  byte = static_cast<std::uint8_t>((byte & 0x0F) | ((table & 0x0F) << 4));
}

int PrintTerm() { return PrintOptionsAt(0, kTermByte) & 0x0F; }
void SetPrintTerm(int term) {
  std::uint8_t& byte = PrintOptionsAt(0, kTermByte);
  byte = static_cast<std::uint8_t>((byte & 0xF0) | (term & 0x0F));
}

std::uint8_t& Level63OutputMask() { return PrintOptionsAt(0, kLevel63MaskByte); }
std::uint8_t& ViewLevel63OutputMask() { return PrintOptionsAt(0, kViewLevel63MaskByte); }

int PrintLineWidth(int kind) { return 1 + ((PrintOptionByte(kind & 3, kLineOptionByte) >> 1) & 7); }

std::uint8_t& PeriodFill(int day, int period) {
  assert(day >= 0 && day < kPeriodFillDays && period >= 0 && period < kPeriodFillPeriods);
  return TimetableFile().header.periodFills[static_cast<std::size_t>(day * kPeriodFillPeriods + period)];
}

std::span<const std::uint8_t, kDisplayBlockSize> PeriodFillTable() { return TimetableFile().header.periodFills; }

void StoreCentreName(HeaderBlocks& header) {
  const auto& name = services::CentreNameBytes();
  std::copy(name.begin(), name.end(), header.reserved.begin());
}

void TakeCentreName(const HeaderBlocks& header) {
  auto& name = services::CentreNameBytes();
  std::copy_n(header.reserved.begin(), name.size(), name.begin());
  name.back() = 0;  // a damaged file's name still ends
}

}  // namespace files
