/*
 * Converts the sheet option record between its bytes in the settings file and a SheetSettings, and
 * holds the bounds of the widths. The attendance and evaluation functions differ just in the file
 * offset they pass to a common reader and writer. Those two must stay mirror images: a changed
 * offset or size in one makes the other misread the record. Widths pass through them as they are,
 * and bringing them into range is left to callers of ClampSheetWidth.
 */
#include "print/sheets/sheet_settings.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "files/settings_file.h"
#include "services/byte_fields.h"

namespace print {
namespace {

// The offsets follow from the layout: ten widths of 4 bytes end at 40, three titles of 32 bytes
// end at 136, then come the option byte and 7 reserved bytes, 144 in all.
constexpr int kSheetTitlesOffset = 40;
constexpr int kSheetOptionsOffset = 136;
constexpr int kSheetReservedOffset = 137;
constexpr int kSheetExtraLimit = 10;
constexpr int kSheetWidthLimit = 60;

bool ReadSheetSettingsAt(std::int64_t offset, SheetSettings& settings) {
  std::vector<std::uint8_t> record(files::kPrintSheetRecordSize);
  // The settings are touched only after the whole record has been read, so a failed read leaves
  // them as they were.
  if (!files::ReadSettings(offset, record)) return false;
  for (int i = 0; i < kSheetWidthValues; ++i) {
    settings.widths[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(services::ReadU32(record.data() + 4 * i));
  }
  for (int t = 0; t < kSheetColumnTitles; ++t) {
    const char* title = reinterpret_cast<const char*>(record.data() + kSheetTitlesOffset + kSheetTitleBytes * t);
    // The length is bounded at 31, so a title stored without a closing zero does not run into the
    // next one.
    settings.titles[static_cast<std::size_t>(t)].assign(title, strnlen(title, kSheetTitleBytes - 1));
  }
  settings.options = record[kSheetOptionsOffset];
  std::copy_n(record.begin() + kSheetReservedOffset, settings.reserved.size(), settings.reserved.begin());
  return true;
}

bool WriteSheetSettingsAt(std::int64_t offset, const SheetSettings& settings) {
  // Starting from zeros gives a short title its terminator and padding, and also ends a title of
  // the full 31 bytes.
  std::vector<std::uint8_t> record(files::kPrintSheetRecordSize, 0);
  for (int i = 0; i < kSheetWidthValues; ++i) {
    services::WriteU32(record.data() + 4 * i, static_cast<std::uint32_t>(settings.widths[static_cast<std::size_t>(i)]));
  }
  for (int t = 0; t < kSheetColumnTitles; ++t) {
    const std::string& title = settings.titles[static_cast<std::size_t>(t)];
    std::copy_n(title.begin(), std::min<std::size_t>(title.size(), kSheetTitleBytes - 1),
                record.begin() + kSheetTitlesOffset + kSheetTitleBytes * t);
  }
  record[kSheetOptionsOffset] = settings.options;
  // Written back as read, so bytes this code does not interpret survive a save.
  std::copy(settings.reserved.begin(), settings.reserved.end(), record.begin() + kSheetReservedOffset);
  return files::WriteSettings(offset, record);
}

}  // namespace

int SheetWidthLimit(int index) {
  return index == kSheetExtraWidth || index == kSheetExtraHeight ? kSheetExtraLimit : kSheetWidthLimit;
}

// For index 5 a value of 12 becomes 10, while for index 0 it stays 12; a negative value becomes 0.
int ClampSheetWidth(int index, int value) { return std::clamp(value, 0, SheetWidthLimit(index)); }

bool ReadAttendanceSheetSettings(int kind, SheetSettings& settings) {
  return ReadSheetSettingsAt(files::PrintSheetSettingsOffset(kind), settings);
}

bool WriteAttendanceSheetSettings(int kind, const SheetSettings& settings) {
  return WriteSheetSettingsAt(files::PrintSheetSettingsOffset(kind), settings);
}

bool ReadEvaluationSheetSettings(SheetSettings& settings) { return ReadSheetSettingsAt(files::kEvaluationSheetOffset, settings); }

bool WriteEvaluationSheetSettings(const SheetSettings& settings) {
  return WriteSheetSettingsAt(files::kEvaluationSheetOffset, settings);
}

}  // namespace print
