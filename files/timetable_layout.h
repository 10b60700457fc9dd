#pragma once
// Byte layout of the timetable file (version 19, kind byte 6): offsets and
// sizes of the fixed part, the markers and limits of the variable part. The
// offsets of the file live here and nowhere else.
#include <cstdint>

#include "model/records/model_header.h"
#include "model/records/parameter_block.h"

namespace files {

// The sizes of the blocks whose fields belong to the model.
using model::kModelHeaderSize;
using model::kParameterBlockSize;

constexpr std::uint8_t kCurrentVersion = 19;
constexpr std::uint8_t kTimetableKind = 6;
constexpr std::uint8_t kEnvironmentKind = 5;
constexpr std::uint8_t kDataFileKind = 4;

// Fixed part, offsets from the start of the file.
constexpr int kVersionOffset = 0;
constexpr int kKindOffset = 1;
constexpr int kHeaderBlocksOffset = 2;
constexpr int kScreenFontOffset = 2;
constexpr int kScreenFontSize = 60;
constexpr int kPrintOptionsOffset = 62;
constexpr int kPrintOptionsSize = 384;
constexpr int kDisplayBlockOffset = 446;
constexpr int kDisplayBlockSize = 336;
constexpr int kPrintFontBlockOffset = 782;
constexpr int kPrintFontBlockSize = 528;
constexpr int kPrintFontFileSize = 496;  // the part a print-fonts file holds
constexpr int kRunOptionsOffset = 1310;
constexpr int kRunOptionsSize = 288;
constexpr int kListLayoutOffset = 1598;
constexpr int kListLayoutSize = 800;
constexpr int kParameterBlockOffset = 2398;
constexpr int kReservedBlockOffset = 12632;
constexpr int kReservedBlockSize = 102;
constexpr int kModelHeaderOffset = 12734;
constexpr int kAdminCodesOffset = 13914;
constexpr int kAdminCodesSize = 288;
constexpr int kCourseRecordsOffset = 14202;
constexpr int kCourseRecordSize = 100;

// The header blocks: everything from the screen font to the reserved block.
constexpr int kHeaderBlocksSize = kModelHeaderOffset - kHeaderBlocksOffset;
// The environment file: version, kind and the header blocks up to the reserved block.
constexpr int kEnvironmentFileSize = kReservedBlockOffset;

static_assert(kPrintOptionsOffset == kScreenFontOffset + kScreenFontSize);
static_assert(kDisplayBlockOffset == kPrintOptionsOffset + kPrintOptionsSize);
static_assert(kPrintFontBlockOffset == kDisplayBlockOffset + kDisplayBlockSize);
static_assert(kRunOptionsOffset == kPrintFontBlockOffset + kPrintFontBlockSize);
static_assert(kListLayoutOffset == kRunOptionsOffset + kRunOptionsSize);
static_assert(kParameterBlockOffset == kListLayoutOffset + kListLayoutSize);
static_assert(kReservedBlockOffset == kParameterBlockOffset + kParameterBlockSize);
static_assert(kModelHeaderOffset == kReservedBlockOffset + kReservedBlockSize);
static_assert(kAdminCodesOffset == kModelHeaderOffset + kModelHeaderSize);
static_assert(kCourseRecordsOffset == kAdminCodesOffset + kAdminCodesSize);
static_assert(kHeaderBlocksSize == 12732);

// Fields of the administration codes state.
constexpr int kAcCodesActive = 0;
constexpr int kAcSystem = 2;
constexpr int kAcBaseName = 4;
constexpr int kAcBaseNameSize = kAdminCodesSize - kAcBaseName;
constexpr int kSessionMapSystem = 5;

// Variable part.
constexpr int kShortRecordSize = 50;      // element records of the data file
constexpr int kCodeRecordSize = 16;
constexpr int kMaxCodeRecords = 1020;
constexpr std::uint8_t kEntriesMarker = 4;
constexpr int kMaxEntryRecords = 32000;
constexpr int kTeacherClassLists = 510;
constexpr std::uint8_t kDistributionNoteEnd = 4;  // end byte: this value or less
constexpr std::uint8_t kTimetableNoteEnd = 5;
constexpr int kMaxNotesText = 32000;
constexpr std::uint8_t kCtrlZ = 0x1A;

}  // namespace files
