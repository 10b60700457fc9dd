/*
 * Marks the days that a unit's next class should avoid, given how many days its classes use and
 * the first and last of them. A respect level first decides whether the pattern applies. Then the
 * alternate or the consecutive branch ORs bits into the caller's day codes, keeping those already
 * set.
 */
#include "generator/day_pattern.h"

#include "generator/run_state.h"
#include "model/model.h"

namespace generator {
namespace {

constexpr int kPatternWord = 37;  // 37 + days used: when the pattern is respected
constexpr int kAlways = 4;

// Days outside the week are dropped, so the pattern code can pass f - 1 = -1 or f + n = days
// unchecked.
void Or(std::array<std::uint8_t, 8>& dayCodes, int day, std::uint8_t code) {
  if (day >= 0 && day < model::DayCount() && day < 8) dayCodes[static_cast<std::size_t>(day)] |= code;
}

}  // namespace

void ApplyDayPattern(int pattern, const DaysUsed& used, std::uint8_t code, std::array<std::uint8_t, 8>& dayCodes,
                     bool unplaced, int level, int classes, bool always) {
  const int n = used.count;
  if ((pattern & 3) == 0 || n == 0) return;
  int word = always ? kAlways : model::ParameterWord(2 * (kPatternWord + n));
  if (word == 3) word = 2;
  const RunState& run = Run();
  if (word == 2 && run.placingLevel == 2) level = run.levelTwoBudgets[0] >= 1 && !(pattern & kPatternNoDayRule) ? 2 : 1;
  if (level >= word) return;
  const int days = model::DayCount();
  const int f = used.first;
  const int l = used.last;
  const int g = l - f;
  if ((pattern & kPatternAlternate) && !unplaced && n < 4 && n + 1 < days) {
    const bool wraps = n < 3 && n + 2 < days && (pattern & kPatternWraps);
    if (g < n) {
      Or(dayCodes, f > 0 || !wraps ? f - 1 : days - 1, code);
      Or(dayCodes, f + n < days || !wraps ? f + n : 0, code);
    } else if (g == n) {
      // Here the used days leave one gap inside their span: days 1 and 3 give n = 2, g = 2, and
      // day 2 is marked.
      for (int d = f + 1; d < l; ++d) Or(dayCodes, d, code);
    } else if (wraps && g == days - n) {
      for (int d = 0; d < f; ++d) Or(dayCodes, d, code);
      for (int d = l + 1; d < days; ++d) Or(dayCodes, d, code);
    } else if (wraps && g > days - n) {
      Or(dayCodes, 1, code);
      Or(dayCodes, days - 2, code);
    }
  }
  if ((pattern & 3) == kPatternConsecutive && classes < days) {
    // h is how far the block can still grow on either side: 2 classes with day 2 used give h = 1,
    // so days 0 and 4 of five become impossible.
    const int h = g < classes ? classes - g - 1 : 0;
    for (int d = 0; d < f - h; ++d) Or(dayCodes, d, kImpossibleDay);
    for (int d = l + h + 1; d < days; ++d) Or(dayCodes, d, kImpossibleDay);
  }
}

}  // namespace generator
