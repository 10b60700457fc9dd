#pragma once
// Byte layout of the timetable file (version 19, kind byte 6): offsets and
// sizes of the fixed part, the markers and limits of the variable part. The
// offsets of the file live here and nowhere else.
#include <cstdint>

#include "model/lists/entry_lists.h"
#include "model/records/element_kind.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/name_list.h"
#include "model/records/parameter_block.h"
#include "model/records/table_registry.h"
#include "model/undo/undo.h"

namespace files {

// The sizes of the blocks whose fields belong to the model, and the
// records and end bytes the file shares with the model's undo snapshots.
using model::kAdminCodesSize;
using model::kCodeRecordSize;
using model::kCourseRecordSize;
using model::kDistributionNoteEnd;
using model::kMaxCodeRecords;
using model::kModelHeaderSize;
using model::kParameterBlockSize;
using model::kSessionMapSystem;
using model::kTimetableNoteEnd;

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
constexpr int kCourseRecordsOffset = 14202;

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

// Fields of the administration codes state: the code set number (0: no
// codes), the system, the academic year, the start and end dates of the
// regular timetable, and the NUL-terminated base name of the code files.
constexpr int kAcCodesActive = 0;
constexpr int kAcSystem = 2;
constexpr int kAcAcademicYear = 4;
constexpr int kAcAcademicYearSize = 4;
constexpr int kAcStartDate = 8;
constexpr int kAcEndDate = 18;
constexpr int kAcDateSize = 10;
constexpr int kAcBaseName = 28;
constexpr int kAcBaseNameSize = 260;
static_assert(kAcStartDate == kAcAcademicYear + kAcAcademicYearSize);
static_assert(kAcEndDate == kAcStartDate + kAcDateSize);
static_assert(kAcBaseName == kAcEndDate + kAcDateSize);
static_assert(kAcBaseName + kAcBaseNameSize == kAdminCodesSize);

// Variable part.
constexpr int kShortRecordSize = 50;      // element records of the data file
constexpr std::uint8_t kEntriesMarker = 4;
constexpr int kMaxEntryRecords = 32000;
constexpr int kMaxNotesText = 32000;
constexpr std::uint8_t kCtrlZ = 0x1A;

// The largest timetable file the counts allow; a longer file is no timetable
// and is refused before it is read. The course records a 16-bit course link
// can name; the NameList with every label at 255 characters; the code and
// element records of every kind at their maxima (groups with as many extra
// group records); 32,000 blocks and 32,000 units of at most 8,000 bytes with
// their relation records, and as much again for the lists that carry no
// count of their own (teacher class lists, distribution pairs and notes,
// timetable notes, substitution words); the block second records, the
// generating block map, 32,767 substitution records of 48 periods, the
// session map of every group, and the notes text.
constexpr std::uint64_t kMaxCourseRecords = 0xFFFF;
constexpr std::uint64_t kMaxSubstitutionRecords = 32767;
constexpr std::uint64_t kLargestEntrySection =
    static_cast<std::uint64_t>(kMaxEntryRecords) * model::kMaxBlockBytes + 2;
constexpr std::uint64_t kLargestElementSections =
    static_cast<std::uint64_t>(model::kNameListStrings) * 256 +
    model::kElementKindCount * (static_cast<std::uint64_t>(kMaxCodeRecords) * kCodeRecordSize + 1) +
    static_cast<std::uint64_t>(model::kElementMaxima[0]) * model::kRecordSizes[0] +
    2ull * model::kElementMaxima[1] * model::kRecordSizes[1] +
    static_cast<std::uint64_t>(model::kElementMaxima[2]) * model::kRecordSizes[2] +
    static_cast<std::uint64_t>(model::kElementMaxima[3]) * model::kRecordSizes[3] + 1;
constexpr std::uint64_t kLargestTimetableFile =
    kCourseRecordsOffset + kMaxCourseRecords * kCourseRecordSize + kLargestElementSections +
    3 * kLargestEntrySection + static_cast<std::uint64_t>(kMaxEntryRecords) * (2 * 255 + 2) +
    2ull * (kMaxEntryRecords + 1) + model::kSubstitutionHeaderSize +
    kMaxSubstitutionRecords * (2 * model::kMaxPeriods + 6) +
    2ull * (model::kElementMaxima[1] + 1) * model::kMaxCells + kMaxNotesText + 1;
static_assert(kLargestTimetableFile < (1ull << 30));

}  // namespace files
