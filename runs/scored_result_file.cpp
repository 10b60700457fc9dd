/*
 * Builds a file name from the scores of the current timetable and writes the timetable under it.
 * ScoredResultName walks the score codes and has TagValueOf compute the value of each, then
 * WriteScoredResultFile turns the name into a free one in the result folder and writes there.
 */
#include "runs/scored_result_file.h"

#include <array>
#include <cstdint>

#include "files/files.h"
#include "files/run_parameter_block.h"
#include "generator/generator.h"
#include "generator/unmet_preferences.h"
#include "model/model.h"
#include "runs/result_files.h"
#include "runs/run_shorthands.h"
#include "services/message_boxes.h"

namespace runs {
namespace {

constexpr int kStrFirstCode = 13899;  // + code: "HU - Huecos Min. III" ...
constexpr int kCodesWithOneHalfDay = 9;
constexpr int kCodesWithTwoHalfDays = 12;
constexpr int kGapTagCode = 1;
constexpr int kStaggeringCode = 6;
constexpr int kAlternationCode = 7;
constexpr int kMinimumIIITag = 3;
// The unmet-preference condition of each code (0: not an evaluation).
constexpr std::array<int, kCodesWithTwoHalfDays + 1> kConditionOfCode = {0, 0, 15, 27, 4, 28, 0, 0, 93, 95, 87, 97, 99};

std::string TagValueOf(int code) {
  if (code == kGapTagCode) {
    generator::RefreshGapTotals();
    std::string tag = FormatResultTag(kMinimumIIITag);
    // Drops the last four characters of the formatted tag, since the name gets its own ending once
    // all codes are joined.
    return tag.substr(0, tag.size() - 4);
  }
  if (code == kStaggeringCode || code == kAlternationCode) {
    std::uint16_t score = 0;
    std::array<std::uint16_t, 3> counters{};
    generator::ScoreDaySpread(score, counters.data(), code == kStaggeringCode ? 1 : 0);
    // Bit 15 is masked out of the counters: 0x8003 is written as 3.
    return std::to_string(counters[0] & 0x7FFF) + "_" + std::to_string(counters[1] & 0x7FFF) + "_" +
           std::to_string(counters[2] & 0x7FFF);
  }
  int second = 0;
  const int total = generator::EvaluateUnmetPreferences(kTeacherKind, kConditionOfCode[code], &second);
  std::string value = std::to_string(total);
  // The second result packs two numbers in its high and low halves: total 5 with 0x00030002 gives
  // "5_3_2".
  if (second > 0) value += "_" + std::to_string(second >> 16) + "_" + std::to_string(second & 0xFFFF);
  return value;
}

}  // namespace

std::string ScoredResultName() {
  const int valid = model::DayTables().dayHalfCount < 2 ? kCodesWithOneHalfDay : kCodesWithTwoHalfDays;
  std::string name;
  int used = 0;
  for (const std::uint8_t code : files::ResultScoreCodes()) {
    // A zero or a code too high for this timetable ends the list; codes after it are ignored.
    if (code == 0 || code > valid) break;
    if (used++ > 0) name += "-";
    name += services::LoadResString(kStrFirstCode + code).substr(0, 2) + "_" + TagValueOf(code);
  }
  if (used == 0) return {};
  return name + ".tod";
}

int WriteScoredResultFile() {
  const std::string wanted = ScoredResultName();
  if (wanted.empty()) return -1;
  const std::string name = FreeResultName(ResultFolder(), wanted, true);
  if (name.empty()) return -1;
  return files::WriteDataFile(files::kKindTimetable, (ResultFolder() / name).string(), files::kWriteNoBackup) == 1 ? 0
                                                                                                                 : -1;
}

}  // namespace runs
