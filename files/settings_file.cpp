/*
 * Holds the open settings file and reads and writes its parts at fixed offsets. OpenSettingsFile
 * stores the path and handle in one shared state that the later reads and writes use, so it has to
 * succeed first. ReadStartupSettings then fills the shell state, and WriteBackSettings returns the
 * window positions, preferences and colour values to the file. ValidateParameterBlock corrects a
 * timetable's parameters in place against bounds read from the same file.
 */
#include "files/settings_file.h"

#include <array>
#include <vector>

#include "services/message_boxes.h"
#include "services/numbers.h"
#include "services/print_fonts.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/byte_fields.h"
#include "model/records/parameter_block.h"
#include "model/relations/repeated_elements.h"

namespace files {
namespace {

constexpr int kStrFileError = 261;
constexpr int kStrDataError = 164;
constexpr int kColourSetCount = 4;
constexpr int kStaggeringModeMax = 4;
constexpr int kLastMinuteOfDay = 1439;
constexpr int kStaggeringTypeOptions = 16;  // the options of staggering types 8 to 23
constexpr int kColumnModeBits = 0x3F;
constexpr int kTypeModeBits = 0x07;

struct SettingsFileState {
  std::string path;
  FileHandle file = kNoFile;
};

SettingsFileState& SettingsState() {
  static SettingsFileState state;
  return state;
}

// The message names the path kept in the shared state. The result is always false, so a caller can
// return it directly.
bool FailStartup() {
  services::ShowErrorByIdWithText(kStrFileError, SettingsState().path, '\n');
  CloseSettingsFile();
  return false;
}

// An option byte whose bits under the mask, the respect mode (bits 0-2) and
// for a staggering column also the unused bits 3-5, exceed the last mode is
// cleared. A staggering type keeps its bits 3-5 as they were saved.
void ClearStaggeringOptions(std::span<std::uint8_t> options, int modeMask) {
  // The whole byte is cleared, not just the mode. Under mask 0x07, 0x14 has mode 4 and stays,
  // while 0x15 has mode 5 and becomes 0; under 0x3F, 0x14 counts as 20 and is cleared too.
  for (auto& option : options) {
    if ((option & modeMask) > kStaggeringModeMax) option = 0;
  }
}

// Clamps the eight staggering maxima of every period to -1..99; false when a
// period's start or end minute lies beyond the last minute of the day.
bool CheckPeriods(std::span<std::uint8_t> block) {
  for (int p = 0; p < model::kMaxPeriods; ++p) {
    for (int j = 0; j < model::kPeriodSettingsRow; ++j) {
      auto& b = block[model::kPeriodSettingsOffset + model::kPeriodSettingsRow * p + j];
      // The byte is read as signed: 0xFF is -1 and stays, 0x80 is -128 and becomes -1, and 100
      // becomes 99.
      b = static_cast<std::uint8_t>(services::ClampInt(-1, 99, static_cast<std::int8_t>(b)));
    }
    if (services::ReadI16(block.data() + model::kPeriodStartOffset + 2 * p) > kLastMinuteOfDay ||
        services::ReadI16(block.data() + model::kPeriodEndOffset + 2 * p) > kLastMinuteOfDay) {
      // Later periods are then left unclamped; ValidateParameterBlock rejects the whole block.
      return false;
    }
  }
  return true;
}

}  // namespace

SettingsOpen OpenSettingsFile(const std::string& path) {
  auto& state = SettingsState();
  // A file opened earlier is unlocked and closed before the state is reused. The new path is kept
  // even if opening fails, so that the startup message can name it.
  CloseSettingsFile();
  state.path = path;
  FileHandle file = platform::OpenFile(path, platform::OpenMode::OpenExisting,
                                       platform::FileAccess::ReadWrite);
  if (file == kNoFile) {
    return KindOfPath(path) == PathKind::Missing ? SettingsOpen::Missing : SettingsOpen::CannotOpen;
  }
  if (!platform::LockFileExclusive(file)) {
    // The handle has not reached the shared state yet, so it must be closed here or it would leak.
    platform::CloseFile(file);
    return SettingsOpen::HeldByOther;
  }
  state.file = file;
  return SettingsOpen::Opened;
}

bool ReadStartupSettings() {
  auto& shell = services::ShellState();
  // The exact size is required before any part is read, since the offsets are fixed.
  if (!SettingsFileOpen() || platform::FileSize(SettingsState().file) != kSettingsFileSize) {
    return FailStartup();
  }
  if (!ReadSettings(kWindowPositionsOffset, shell.windowPositions) ||
      !ReadSettings(kProgramPreferencesOffset, shell.preferences)) {
    return FailStartup();
  }
  // A set number out of range (a damaged preference) falls back to set 0.
  if (services::pref::Byte(services::pref::kActiveColourSet) >= kColourSetCount) {
    services::pref::SetByte(services::pref::kActiveColourSet, 0);
  }
  // The set is read again after the correction above, so the offset falls on one of the four
  // colour records. The preferences must be loaded before this point.
  const int set = services::pref::Byte(services::pref::kActiveColourSet);
  if (!ReadSettings(kColourTablesOffset + kColourRecordSize * set, shell.activeColourSet) ||
      !LoadColourValues() || !ReadSettings(kPrintFontTableOffset, services::PrintFontTable())) {
    return FailStartup();
  }
  return true;
}

bool WritePrintFontRecord(int index) {
  if (index < 0 || index >= kPrintFontCount) return false;
  return WriteSettings(kPrintFontTableOffset + static_cast<std::int64_t>(platform::kFontRecordSize) * index,
                       services::PrintFontTableRecord(index));
}

bool WriteBackSettings() {
  const auto& shell = services::ShellState();
  // The two tables are adjacent in the file, so they are joined and written as one run; the
  // assertion below stops the build if their offsets move apart.
  std::vector<std::uint8_t> run(shell.windowPositions.begin(), shell.windowPositions.end());
  run.insert(run.end(), shell.preferences.begin(), shell.preferences.end());
  static_assert(kWindowPositionsOffset + services::kWindowPositionTableSize == kProgramPreferencesOffset);
  const bool written = WriteSettings(kWindowPositionsOffset, run);
  // The colours are saved first in the expression, so they are written even when the run before
  // them failed.
  return SaveColourValues() && written;
}

bool LoadColourValues() {
  auto& shell = services::ShellState();
  for (int t = 0; t < services::kCursorTextColourCount; ++t) {
    std::array<std::uint8_t, 4> value{};
    if (!ReadSettings(kCursorTextColourOffset + kColourRecordSize * t, value)) return false;
    // The bytes are stored lowest first: 0x10, 0x20, 0x30, 0x00 give 0x00302010. The top byte is
    // widened to unsigned before its shift so that it cannot run into the sign bit of an int.
    shell.cursorTextColours[t] = static_cast<std::uint32_t>(value[0] | (value[1] << 8) |
                                                            (value[2] << 16)) |
                                 (static_cast<std::uint32_t>(value[3]) << 24);
  }
  return ReadSettings(kColourTableValuesOffset, shell.colourTables);
}

bool SaveColourValues() {
  const auto& shell = services::ShellState();
  bool written = true;
  for (int t = 0; t < services::kCursorTextColourCount; ++t) {
    const std::uint32_t c = shell.cursorTextColours[t];
    const std::array<std::uint8_t, 4> value = {
        static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
        static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 24)};
    // Writing stands before the test of the earlier result, so one failure does not keep the
    // remaining colours from being tried.
    written = WriteSettings(kCursorTextColourOffset + kColourRecordSize * t, value) && written;
  }
  return WriteSettings(kColourTableValuesOffset, shell.colourTables) && written;
}

bool ReadSettings(std::int64_t offset, std::span<std::uint8_t> bytes) {
  const long n = ReadFileAt(SettingsState().file, offset, bytes);
  // A read that returns fewer bytes than asked for counts as a failure.
  return n == static_cast<long>(bytes.size());
}

bool WriteSettings(std::int64_t offset, std::span<const std::uint8_t> bytes) {
  return WriteFileAt(SettingsState().file, offset, bytes) == 1;
}

void CloseSettingsFile() {
  auto& state = SettingsState();
  // Closing with no file open does nothing, which lets OpenSettingsFile call this every time.
  if (state.file == kNoFile) return;
  platform::UnlockFile(state.file);
  CloseFileChecked(state.file);
}

bool SettingsFileOpen() { return SettingsState().file != kNoFile; }

bool ReadParameterBounds(int n, ParameterBounds& bounds) {
  if (n < 0 || n >= kParameterBoundsCount) return false;
  std::array<std::uint8_t, kParameterBoundsRecordSize> record{};
  if (!ReadSettings(kParameterBoundsOffset + kParameterBoundsRecordSize * n, record)) return false;
  bounds = {services::ReadI16(record.data() + kBoundsKind), services::ReadI16(record.data() + kBoundsMinimum),
            services::ReadI16(record.data() + kBoundsMaximum), services::ReadI16(record.data() + kBoundsDefault)};
  return true;
}

// Returns 1 when the block can be used, with its values corrected in place; -1 after a message for
// a wrong size or a period time beyond the day; -2 when a bounds record cannot be read, with no
// message from here. Corrections made before a failure remain in the block.
int ValidateParameterBlock(std::span<std::uint8_t> block) {
  if (block.size() != static_cast<std::size_t>(model::kParameterBlockSize)) {
    services::ShowErrorById(kStrDataError);
    return -1;
  }
  for (int n = 0; n < kParameterBoundsCount; ++n) {
    ParameterBounds bounds;
    if (!ReadParameterBounds(n, bounds)) return -2;
    // A blank record (a settings file never written) bounds nothing: the
    // timetable's word stays as it was saved.
    if (bounds.kind == 0 && bounds.minimum == 0 && bounds.maximum == 0 && bounds.defaultValue == 0) continue;
    // Bounds record n belongs to the 16-bit word at byte 2 x n. With bounds 1 to 10, a word of 12
    // becomes 10.
    const int word = services::ReadI16(block.data() + 2 * n);
    if (word < bounds.minimum || word > bounds.maximum) {
      services::WriteU16(block.data() + 2 * n, services::ClampInt(bounds.minimum, bounds.maximum, word));
    }
  }
  ClearStaggeringOptions(block.subspan(model::kDaySettingsOffset, model::kDaySettingsSize), kColumnModeBits);
  ClearStaggeringOptions(block.subspan(model::kPeriodBandSettingsOffset, kStaggeringTypeOptions), kTypeModeBits);
  // The two low bits may not both be set; bit 0 wins, so 3 becomes 1 and the higher bits stay.
  if ((block[model::kRepetitionOptionOffset] & 0x3) == 0x3) block[model::kRepetitionOptionOffset] &= ~0x2;
  if (!CheckPeriods(block)) {
    services::ShowErrorById(kStrDataError);
    return -1;
  }
  return 1;
}

}  // namespace files
