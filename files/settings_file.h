#pragma once
// The settings file "mensajep.inw": the program's own environment, one file of
// 23,579 bytes of fixed-offset sections beside the program. It is opened at
// start and kept open (and locked) until the end; every owner reads and writes
// its section at the offsets below.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "files/file_primitives.h"

namespace files {

constexpr const char* kSettingsFileName = "mensajep.inw";
constexpr std::int64_t kSettingsFileSize = 23579;

// Sections, in file order.
constexpr std::int64_t kParameterBoundsOffset = 0;      // 256 records of 8 bytes
constexpr int kParameterBoundsCount = 256;
constexpr int kParameterBoundsRecordSize = 8;
constexpr std::int64_t kAccessPasswordOffset = 2048;    // 50 bytes, scrambled
constexpr int kAccessPasswordSize = 50;
constexpr std::int64_t kWindowPositionsOffset = 2099;   // 45 records of 10 bytes
constexpr std::int64_t kProgramPreferencesOffset = 2549;  // 1,252 bytes
constexpr std::int64_t kRecentFilesOffset = 3801;       // 10 entries of 265 bytes
constexpr int kRecentFileCount = 10;
constexpr int kRecentFileEntrySize = 265;
constexpr int kRecentFilePathOffset = 4;  // after the "&n) " menu prefix; the path ends with a 0
// The menu prefix of a recent-file entry: "&0) " to "&9) ".
constexpr std::array<std::uint8_t, kRecentFilePathOffset> RecentFilePrefix(int entry) {
  return {'&', static_cast<std::uint8_t>('0' + entry), ')', ' '};
}
constexpr std::int64_t kColourTablesOffset = 6451;      // 21 records of 64 bytes
constexpr int kColourRecordSize = 64;
constexpr int kColourRecordCount = 21;
constexpr std::int64_t kCursorTextColourOffset = 6511;  // slot 15 of records 0..3
constexpr std::int64_t kColourTableValuesOffset = 6771; // records 5..20
constexpr std::int64_t kRoomChoiceColoursOffset = 7795; // 6 colours, 6 defaults
constexpr std::int64_t kBlockSelectionsOffset = 7843;   // 51 records of 52 bytes
constexpr std::int64_t kUnitSelectionsOffset = 10495;   // 67 records of 52 bytes
constexpr int kSelectionRecordSize = 52;
constexpr std::int64_t kUnusedAreaOffset = 13979;       // up to 19,282
constexpr std::int64_t kPrintFontTableOffset = 19283;   // 42 font records of 60 bytes
constexpr int kPrintFontCount = 42;
constexpr std::int64_t kSearchHistoryOffset = 21803;    // 200 bytes
constexpr std::int64_t kPrintSheetSettingsOffset = 22003;  // 4 records of 144 bytes
constexpr int kPrintSheetRecordSize = 144;
// The record of the attendance sheets of an element kind (0-3).
constexpr std::int64_t PrintSheetSettingsOffset(int kind) { return kPrintSheetSettingsOffset + kPrintSheetRecordSize * kind; }
constexpr std::int64_t kCustomRunParametersOffset = 22579;   // 4 sets of 92 bytes
constexpr std::int64_t kDefaultRunParametersOffset = 22947;  // 4 sets of 92 bytes
constexpr int kRunParameterSetSize = 92;
constexpr std::int64_t kPossibilitiesColoursOffset = 23315;  // 5 colours, 5 defaults
constexpr std::int64_t kSavedSortKeysOffset = 23355;    // 4 kinds x 2 x 10 bytes
constexpr std::int64_t kEvaluationSheetOffset = 23435;  // 144 bytes
static_assert(kEvaluationSheetOffset + 144 == kSettingsFileSize);

// Offsets within a ParameterBoundsTable record (signed 16-bit each).
constexpr int kBoundsKind = 0;     // control kind, below
constexpr int kBoundsMinimum = 2;
constexpr int kBoundsMaximum = 4;
constexpr int kBoundsDefault = 6;
// Control kinds: 255 a number typed with an up-down; 0 to 199 a choice list
// (0 is "No", "Sí"), the word holding the item index; 200 to 254 a word that
// the conditions pages neither fill nor compare with its default (bit fields
// with their own dialogs, words without a control).
constexpr int kBoundsKindNumber = 255;
constexpr int kBoundsKindNoSi = 0;
constexpr int kBoundsKindLastChoice = 199;
constexpr int kBoundsKindFirstOpaque = 200;

struct ParameterBounds {
  int kind = 0;
  int minimum = 0;
  int maximum = 0;
  int defaultValue = 0;
};

enum class SettingsOpen { Opened, Missing, CannotOpen, HeldByOther };

// Opens the file for reading and writing and locks it. HeldByOther when another
// run of the program holds the lock; Missing when there is no file at the
// path; CannotOpen when there is one that cannot be opened for writing.
SettingsOpen OpenSettingsFile(const std::string& path);

// Checks the size and reads the window positions, the program preferences,
// the active colour set and the colour values into the shell state, and the
// print fonts into the print services. On a
// failure shows "Error en el archivo", a line feed and the path (after the
// read's own message), closes the file and returns false.
bool ReadStartupSettings();

// Writes record n of the print fonts (services::PrintFontTable()) back.
bool WritePrintFontRecord(int index);

// Writes the window positions and the program preferences (one run from offset
// 2099) and the colour values back. False after a message when a write failed.
bool WriteBackSettings();

// The four cursor text colours and the four colour tables. Load: false when a
// read failed (its message shown).
bool LoadColourValues();
bool SaveColourValues();

// Reads bytes of a section at offset; false after the read message when the
// file gives fewer bytes or fails.
bool ReadSettings(std::int64_t offset, std::span<std::uint8_t> bytes);
// Writes bytes of a section at offset; false after message 166.
bool WriteSettings(std::int64_t offset, std::span<const std::uint8_t> bytes);

void CloseSettingsFile();
bool SettingsFileOpen();

// Record n of the ParameterBoundsTable, read from the file; false after the
// read message when it fails.
bool ReadParameterBounds(int n, ParameterBounds& bounds);

// Checks a ParameterBlock loaded from a timetable or environment file before
// it is applied: clamps the 256 condition words into their bounds, clears the
// staggering options and MCTH bits that are out of range, bounds the staggering
// maxima to -1..99, and checks the period minutes. 1 on success; -1 after
// "Error de datos" when a period minute is above 1439; -2 when reading the
// bounds failed.
int ValidateParameterBlock(std::span<std::uint8_t> parameterBlock);

}  // namespace files
