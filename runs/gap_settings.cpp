/*
 * Moves the gap remover settings between GapRemovalSettings and fixed byte offsets in the open
 * timetable's run options. Times are four-byte little-endian integers, the other settings single
 * bytes. Reading and storing apply the same limits, so an out-of-range value is cut whichever way
 * it travels.
 */
#include "runs/gap_settings.h"

#include <algorithm>
#include <cstdint>

#include "files/files.h"

namespace runs {
namespace {

// Offsets of the fields in the run parameter block.
constexpr int kWriteMinimaByte = 69;
constexpr int kNoImprovementSecondsInt = 132;
constexpr int kSwitchTimetableByte = 142;
constexpr int kLoweringSecondsInt = 212;
constexpr int kEnterMovingByte = 260;
constexpr int kMostSeconds = 999999;
constexpr int kLastSwitchChoice = 3;

std::uint8_t* RunOptions() { return files::TimetableFile().header.runOptions.data(); }

int ReadInt(int offset) {
  const std::uint8_t* b = RunOptions() + offset;
  // The top byte is widened to unsigned before its shift, so a set high bit can't overflow a
  // signed int. Bytes 2C 01 00 00 give 300; a negative result is raised to 0 by the caller's
  // clamp.
  return static_cast<std::int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24);
}

void WriteInt(int offset, int value) {
  std::uint8_t* b = RunOptions() + offset;
  for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
}

}  // namespace

GapRemovalSettings ReadGapRemovalSettings() {
  GapRemovalSettings s;
  s.enterMoving = RunOptions()[kEnterMovingByte] != 0;
  s.loweringSeconds = std::clamp(ReadInt(kLoweringSecondsInt), 0, kMostSeconds);
  s.noImprovementSeconds = std::clamp(ReadInt(kNoImprovementSecondsInt), 0, kMostSeconds);
  // The byte is unsigned, so only the upper end needs a limit: 7 is read as 3.
  s.switchTimetable = std::min<int>(RunOptions()[kSwitchTimetableByte], kLastSwitchChoice);
  return s;
}

void StoreGapRemovalSettings(const GapRemovalSettings& s) {
  RunOptions()[kEnterMovingByte] = s.enterMoving ? 1 : 0;
  WriteInt(kLoweringSecondsInt, std::clamp(s.loweringSeconds, 0, kMostSeconds));
  WriteInt(kNoImprovementSecondsInt, std::clamp(s.noImprovementSeconds, 0, kMostSeconds));
  RunOptions()[kSwitchTimetableByte] = static_cast<std::uint8_t>(std::clamp(s.switchTimetable, 0, kLastSwitchChoice));
}

bool WriteMinimaFilesSetting() { return RunOptions()[kWriteMinimaByte] != 0; }
void SetWriteMinimaFilesSetting(bool on) { RunOptions()[kWriteMinimaByte] = on ? 1 : 0; }

}  // namespace runs
