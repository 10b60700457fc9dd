/*
 * Weighs the hours of a subject's classes, sums them by subject and turns the sums into text.
 * Category weights are tried first, then the whole-hour rule, and with neither on the hours pass
 * through unscaled. SubjectHoursInHundredths tests the same two conditions as the weighting, so
 * the text functions write decimals just when a scale is in force; a new rule has to go into both.
 * PeriodTotals takes one Add per subject and keeps raw and weighted sums side by side for
 * PeriodTotalsText.
 */
#include "print/subject_weighted_hours.h"

#include "model/lists/placed_hours.h"
#include "model/model.h"
#include "model/records/session_weights.h"
#include "services/message_boxes.h"
#include "services/numbers.h"

namespace print {
namespace {

constexpr int kWholeHour = 100;
constexpr int kStrHoursTotals = 592;     // "TU:"
constexpr int kStrWeightedHours = 191;   // "TV:"
constexpr int kHalfHour = 50;

// kWholeHour when a free cell of the subject lies in a whole-hour period,
// kHalfHour when its free cells lie only in other periods, 0 without any.
int FreeCellHourValue(int subject) {
  const std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(model::kSubjects, subject));
  int value = 0;
  for (int day = 0; day < model::DayCount(); ++day) {
    for (int period = 0; period < model::PeriodsPerDay(); ++period) {
      if (model::GetGridMark(grid, day, period) != 0) continue;
      if (model::IsFullHourPeriod(period)) return kWholeHour;
      // Only provisional: the scan goes on, because one later free cell in a whole-hour period
      // raises the result to 100.
      value = kHalfHour;
    }
  }
  return value;
}

}  // namespace

bool SubjectHoursInHundredths() {
  return model::ElementTotalsOptions().byCategory || model::DayTables().periodFlag != 0;
}

int SubjectWeightedHours(int subject, int hours) {
  if (subject < 0 || subject >= model::ElementCountOfKind(model::kSubjects)) return hours;
  if (model::ElementTotalsOptions().byCategory) {
    const int category = model::SubjectCategoryRaw(model::ElementRecordAt(model::kSubjects, subject));
    return model::WeightedCategoryHours(category, hours);
  }
  // With category weights off, 3 hours become 300 when a free cell lies in a whole-hour period,
  // 150 when the free cells all lie in others, and 0 without free cells.
  if (model::DayTables().periodFlag != 0) return hours * FreeCellHourValue(subject);
  return hours;
}

int TeacherSubjectHours(int subject, int teacher, int count) {
  // Here the count is ignored and the placed classes are asked for instead, since the value
  // depends on the periods the classes really stand in.
  if (!model::ElementTotalsOptions().byCategory && model::DayTables().periodFlag != 0) {
    return model::CountPlacedUnitsWith(subject, teacher);
  }
  return SubjectWeightedHours(subject, count);
}

std::string SubjectHoursText(int hours) {
  return SubjectHoursInHundredths() ? services::FormatHundredths(hours) : std::to_string(hours);
}

void PeriodTotals::Add(int subject) {
  const int category = model::SubjectFlag04(subject) != 0 ? 1 : 0;
  const int hours = model::SumSubjectFormat(subject);
  periods[static_cast<std::size_t>(category)] += hours;
  weighted[static_cast<std::size_t>(category)] += SubjectWeightedHours(subject, hours);
}

std::string PeriodTotalsText(const PeriodTotals& totals, const std::string& separator) {
  std::string text = services::LoadResString(kStrHoursTotals) + std::to_string(totals.periods[0]) + "-" + std::to_string(totals.periods[1]);
  if (SubjectHoursInHundredths()) {
    text += separator + services::LoadResString(kStrWeightedHours) + services::FormatHundredths(totals.weighted[0]) + "-" +
            services::FormatHundredths(totals.weighted[1]);
  }
  return text;
}

}  // namespace print
