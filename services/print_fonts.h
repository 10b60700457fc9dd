#pragma once
// The print fonts: the 528-byte block that travels in every timetable file
// (the eight category fonts, their sizes and the orientation and size of each
// report kind) and the table of print fonts per report kind kept in the
// settings file, which the files layer reads in at start-up. The print
// engine reads both and writes a chosen font back through a notification.
#include <array>
#include <cstdint>
#include <span>

#include "platform/font_record.h"

namespace services {

constexpr int kPrintFontBlockSize = 528;
constexpr int kPrintFontFileSize = 496;  // the part a ".fue" print-font file holds
constexpr int kFontCategoryCount = 8;
constexpr int kReportKindCount = 32;
constexpr int kCategorySizesOffset = kFontCategoryCount * platform::kFontRecordSize;  // 480
constexpr int kReportKindSettingsOffset = kCategorySizesOffset + 2 * kFontCategoryCount;  // 496
static_assert(kReportKindSettingsOffset == kPrintFontFileSize);
static_assert(kReportKindSettingsOffset + kReportKindCount == kPrintFontBlockSize);

// A report kind's settings byte: bit 7 landscape, bits 0-6 the body font
// size in points (0: computed from the width the report needs).
constexpr std::uint8_t kLandscapeBit = 0x80;
constexpr std::uint8_t kPointSizeBits = 0x7F;

using PrintFontBlockBytes = std::array<std::uint8_t, kPrintFontBlockSize>;
PrintFontBlockBytes& PrintFontBlock();
// The settings byte of a report kind (0 to 31).
std::uint8_t& ReportKindSettings(int kind);
// The font record and the size in points of a font category (0 to 7).
std::span<std::uint8_t, platform::kFontRecordSize> CategoryFontRecord(int category);
int CategoryPoints(int category);

// The print fonts of the settings file: 42 records of 60 bytes.
constexpr int kPrintFontTableCount = 42;
using PrintFontTableBytes = std::array<std::uint8_t, kPrintFontTableCount * platform::kFontRecordSize>;
PrintFontTableBytes& PrintFontTable();
std::span<std::uint8_t, platform::kFontRecordSize> PrintFontTableRecord(int index);
// The record a report kind prints with: timetables (18) by the printed
// element kind, listings (19) by the element kind and whether they go by day
// and period; kinds above 31 use record 0.
int PrintFontTableIndex(int reportKind, int printElementKind, bool listingByDayAndPeriod);

}  // namespace services
