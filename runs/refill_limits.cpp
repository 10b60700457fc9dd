/*
 * Works out how many gaps each teacher may have while a refill run tries to improve one target
 * teacher. Gaps are compared with an allowance, teachers can be ordered from the worst down, and
 * two sets of weekly maxima are written to the working tables: a strict one for the first try and
 * a looser one for the second. Both sets pass over teachers left out of the run, and teacher 0 is
 * never visited.
 */
#include "runs/refill_limits.h"

#include <algorithm>
#include <array>

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "runs/run_frame.h"
#include "runs/run_shorthands.h"

namespace runs {
namespace {

constexpr int kAllowanceClasses = 0;  // "Considerar para mínimo III:" "Clases"
constexpr int kAllowanceLimit = 1;    // "MxHu"
constexpr std::uint8_t kPartLeftOut = 1;  // the take-part state: the teacher is left out
constexpr std::uint8_t kPartFixed = 0;
constexpr std::uint8_t kChangeable = 2;

std::uint8_t& TakePart(int teacher) { return model::Working().base.teacherClassGapLimit[static_cast<std::size_t>(teacher)]; }

// The clamp turns the -1 that a teacher without gaps would get into 0, and keeps the value within
// a byte. Callers check TakesPart first, so the left-out state is not overwritten.
void SetMaximum(int teacher, int limit, std::uint8_t state) {
  model::Working().base.teacherWeekGapLimit[1][static_cast<std::size_t>(teacher)] =
      static_cast<std::uint8_t>(std::clamp(limit, 0, 255));
  TakePart(teacher) = state;
}

bool TakesPart(int teacher) {
  const model::BaseTables& b = model::Working().base;
  // The sizes are tested before the state is read, so a teacher beyond either table counts as left
  // out.
  return static_cast<std::size_t>(teacher) < b.teacherClassGapLimit.size() &&
         static_cast<std::size_t>(teacher) < b.teacherWeekGapLimit[1].size() && TakePart(teacher) != kPartLeftOut;
}

}  // namespace

int TeacherGapLimitOrNone(int teacher) {
  const model::ByteTable& loaded = model::Working().base.teacherWeekGapLimit[0];
  if (model::Condition(model::kWordTeacherGapLimitsRespect) == 0 || static_cast<std::size_t>(teacher) >= loaded.size()) {
    return kNoMaximumGaps;
  }
  return loaded[static_cast<std::size_t>(teacher)];
}

int RefillAllowedGaps(int teacher) {
  switch (model::Condition(model::kWordMinimumIIIAllowance)) {
    case kAllowanceClasses: return generator::TeacherUnplacedClasses(teacher);
    case kAllowanceLimit: return TeacherGapLimitOrNone(teacher);
    default: {
      // The unplaced classes its gap cells could take: the gap cells are
      // those the day count lists last.
      std::array<std::uint8_t, model::kMaxDays> days{};
      const int gaps = generator::CountTeacherDayGaps(teacher, days.data(), model::HasTeacherTwoShiftsFlag(teacher), nullptr, nullptr);
      return generator::CountBlockedUnplacedUnits(teacher, gaps);
    }
  }
}

// Never negative: 3 gaps with an allowance of 5 give 0.
int Excess(int teacher) { return std::max(0, Gaps(teacher) - RefillAllowedGaps(teacher)); }

std::vector<std::uint16_t> TeachersFromWorst(int minimum) {
  struct Key {
    std::uint16_t teacher;
    int first;
    int second;
  };
  std::vector<Key> keys;
  for (int t = 1; t < TeacherCount(); ++t) {
    const int g = Gaps(t);
    // Minimum III ranks by excess and then by gaps, the others by gaps alone. A teacher with 3
    // gaps and no allowance thus comes before one with 5 gaps and an allowance of 4.
    keys.push_back({static_cast<std::uint16_t>(t), minimum == kMinimumIII ? Excess(t) : g, minimum == kMinimumIII ? g : 0});
  }
  // The stable sort leaves full ties in order of teacher number.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    return a.first != b.first ? a.first > b.first : a.second > b.second;
  });
  std::vector<std::uint16_t> order;
  order.reserve(keys.size());
  for (const Key& k : keys) order.push_back(k.teacher);
  return order;
}

// Returns how many teachers other than the target are asked to get below their present gaps.
int SetFirstTryLimits(const RefillTarget& target) {
  const int g = target.gaps;
  int counted = 0;
  for (int i = 1; i < TeacherCount(); ++i) {
    if (!TakesPart(i)) continue;
    if (i == target.teacher) {
      SetMaximum(i, g - 1, kChangeable);
      continue;
    }
    const int a = Gaps(i);
    const int most = std::max(TeacherGapLimitOrNone(i), a);
    int limit = a - 1;
    bool fixed = false;
    bool count = false;
    switch (target.minimum) {
      case kMinimumI:
        fixed = limit >= most;
        count = !fixed && a > 0;
        break;
      case kMinimumII:
        // A teacher better than the target may rise to just below it, but not past most. With a
        // target of 6 gaps, a teacher with 3 and a loaded limit of 4 is fixed at 4; with a limit
        // of 8 the maximum is 5.
        if (a < g) {
          limit = g - 1;
          if (most <= limit) {
            limit = most;
            fixed = true;
          }
        } else {
          count = true;
        }
        break;
      default: {
        const int b = RefillAllowedGaps(i);
        const int x = std::max(0, a - b);
        if (target.worstExcess < 1) {
          fixed = a < 1;
          count = !fixed;
        } else if (x < target.excess) {
          // The most gaps that still leave the excess under the target's: for a target excess of 4
          // and an allowance of 2 this is 5, an excess of 3.
          limit = target.excess - 1 + b;
          if (most <= limit) {
            limit = most;
            fixed = true;
          }
        } else {
          count = a > 0;
        }
      }
    }
    SetMaximum(i, limit, fixed ? kPartFixed : kChangeable);
    if (count) ++counted;
  }
  return counted;
}

void SetSecondTryLimits(const RefillTarget& target) {
  const int g = target.gaps;
  for (int i = 1; i < TeacherCount(); ++i) {
    if (!TakesPart(i)) continue;
    // Other teachers start from their present gaps, not one less as in the first try.
    int limit = Gaps(i);
    if (i == target.teacher) {
      limit = target.minimum == kMinimumIII && target.worstExcess == 0 ? g : g - 1;
    } else if (target.minimum == kMinimumII && limit < g) {
      // When the target has a single gap, one less would be 0, so 1 is used before the loaded
      // limit is applied.
      limit = g - 1 == 0 ? g : g - 1;
      limit = std::min(limit, TeacherGapLimitOrNone(i));
    } else if (target.minimum == kMinimumIII) {
      const int b = RefillAllowedGaps(i);
      const int most = TeacherGapLimitOrNone(i);
      // With no excess anywhere the allowance itself is the maximum, unless the loaded limit is
      // lower.
      if (target.worstExcess < 1) {
        limit = most <= b ? most : b;
      } else if (std::max(0, limit - b) < target.excess) {
        limit = std::min(target.excess - 1 + b, most);
      }
    }
    SetMaximum(i, limit, kChangeable);
  }
}

}  // namespace runs
