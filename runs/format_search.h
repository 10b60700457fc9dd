#pragma once
// Whether an element's day formats fit the class cells of its days: quick
// counting rules that prove some cases impossible, then a search that gives
// every part of every record a day of its own so that each day is filled
// exactly. Records and days that are alike are tried once only, and the
// search asks before every step whether to stop.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/records/parameter_block.h"
#include "runs/format_records.h"

namespace runs {

// The class cells of each day the element may use.
struct FormatWeek {
  int days = 0;
  std::array<int, model::kMaxDays> capacity{};
  int Total() const;
};

// The string of the first counting rule the records break, or 0.
int BrokenFormatRule(const std::vector<FormatRecord>& records, const FormatWeek& week);

enum class FormatVerdict { kFits, kImpossible, kTimeUp, kStopped };

// The search gives up after this long from `start` (tick counts).
constexpr std::uint32_t kFormatSearchLimitMs = 60000;

// Searches a day for every part; `stop` is asked before every step.
FormatVerdict SearchFormatDays(std::vector<FormatRecord> records, FormatWeek week, std::uint32_t start,
                               const std::function<bool()>& stop);

}  // namespace runs
