#pragma once
// The print settings that travel in every timetable file: the records of the
// timetable print options (offset 62: a 32-byte record per element kind, the
// small timetables and the listings) and the fill of each cell (offset 446:
// a byte per day and period), reached through the accessors below. The
// centre name travels in the first 101 bytes of the reserved block.
#include <cstdint>
#include <span>

#include "files/timetable_state.h"

namespace files {

constexpr int kPrintOptionsRecordSize = 32;
constexpr int kPrintOptionsRecordCount = 12;
static_assert(kPrintOptionsRecordSize * kPrintOptionsRecordCount == kPrintOptionsSize);
constexpr int kSmallTimetableRecord = 4;
constexpr int kFirstListingRecord = 5;
constexpr int kLastListingRecord = 10;

// Bytes of a record.
constexpr int kItemWidthByte = 0;        // 0-3: item widths of the element kinds
constexpr int kCellWidthByte = 4;
constexpr int kExtraWidthByte = 5;
constexpr int kExtraHeightByte = 6;
constexpr int kLevel63MaskByte = 7;      // record 0: level-63 output mask
constexpr int kViewLevel63MaskByte = 8;  // record 0: the mask of the timetable view
constexpr int kReportSettingsByte = 9;
constexpr int kKindFlagsByte = 10;
constexpr int kTermByte = 11;            // record 0, low four bits
constexpr int kOptionalThresholdByte = 12;  // record 1
constexpr int kOptionalLabelByte = 13;      // record 1, three characters
constexpr int kFirstOptionByte = 16;     // option bytes 0-10
constexpr int kOptionByteCount = 11;
constexpr int kBackgroundByte = 27;      // stored exclusive-or 0x44
constexpr int kHtmlColourTableByte = 28; // low four bits
constexpr int kHtmlBackgroundByte = 29;  // stored exclusive-or 0x44
constexpr std::uint8_t kBackgroundMask = 0x44;

// Option byte 4: "Unidades completas" in bit 0, the line thickness minus 1 in
// bits 1-3.
constexpr int kLineOptionByte = 4;

// The whole record k (0-11) of the open timetable.
std::span<std::uint8_t, kPrintOptionsRecordSize> PrintOptionsRecord(int record);
// Option byte n (0-10) of record k.
std::uint8_t& PrintOptionByte(int record, int n);
// The background choice of the printed timetables and of the HTML pages,
// stored through the exclusive-or.
int PrintBackground(int record);
void SetPrintBackground(int record, int choice);
int HtmlBackground(int record);
void SetHtmlBackground(int record, int choice);
int HtmlColourTable(int record);
void SetHtmlColourTable(int record, int table);
// The colour table of the HTML attendance sheets of a kind (high four bits
// of the same byte).
int SheetHtmlColourTable(int record);
void SetSheetHtmlColourTable(int record, int table);
// The term of the printed timetables (record 0, byte 11, low four bits).
int PrintTerm();
void SetPrintTerm(int term);
// The level-63 output masks of record 0: the prints' and the view's.
std::uint8_t& Level63OutputMask();
std::uint8_t& ViewLevel63OutputMask();
// The line thickness of the timetables of an element kind (1 to 8).
int PrintLineWidth(int kind);

// The fill of a cell: bits 0-3 the pattern code, bit 7 the day is chosen for
// the period (listings).
constexpr int kPeriodFillDays = 7;
constexpr int kPeriodFillPeriods = 48;
static_assert(kPeriodFillDays * kPeriodFillPeriods == kDisplayBlockSize);
std::uint8_t& PeriodFill(int day, int period);
std::span<const std::uint8_t, kDisplayBlockSize> PeriodFillTable();

// The centre name between the services' copy and the file's reserved block.
void StoreCentreName(HeaderBlocks& header);
void TakeCentreName(const HeaderBlocks& header);

}  // namespace files
