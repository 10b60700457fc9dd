// The teachers' estimate of days by timetable type: from a teacher's class
// totals and day limits, the high nibbles of its entry in the per-teacher
// type table, which the information line shows.
#include <algorithm>

#include "data/data_state.h"
#include "data/data_window.h"
#include "data/teacher_day_conditions.h"
#include "model/model.h"

namespace data {
namespace {

// The teacher condition read here besides the day limits.
constexpr int kMaxModulesDay = 103;  // "Máximos módulos día"

// Counters of the totals record.
constexpr int kUnits = 0;
constexpr int kComplementary = 1;
constexpr int kType1 = 4;  // "M"
constexpr int kType2 = 5;  // "T"
constexpr int kType3 = 6;  // "I"

// Adding b - 1 makes the division round up: 13 over 5 gives 17 / 5 = 3. A divisor below 1 gives 0
// instead of dividing.
int CeilDiv(int a, int b) { return b < 1 ? 0 : (a + b - 1) / b; }
int Low(const std::uint8_t* entry, int i) { return entry[i] & 0x0F; }
// The low nibble is kept, as entries 0 to 2 hold there the minimum days read through Low.
void SetHigh(std::uint8_t* entry, int i, int value) {
  entry[i] = static_cast<std::uint8_t>((entry[i] & 0x0F) | (std::clamp(value, 0, 15) << 4));
}

// Distinct class periods of a half of the day, stepping over the periods
// tied to the one before; at least 1.
int DistinctClassPeriods(int half) {
  const model::DerivedDayTables& t = model::DayTables();
  if (half >= t.dayHalfCount) return 1;
  const int last = std::min(t.dayHalfRanges[2 * half + 1], model::kMaxPeriods - 1);
  int count = 0;
  for (int p = t.dayHalfRanges[2 * half]; p >= 0 && p <= last; p = t.periodAfter[p]) {
    if (model::Parameters()[model::kPeriodLabel2Offset + p] != '-') ++count;
  }
  return std::max(count, 1);
}

}  // namespace

// Returns 1 once the split by type is written. A 0 does not mean an untouched entry: past the
// first checks the high nibbles of entries 0 to 3 have already been set to the total days, 0, 0
// and 7.
int EstimateTeacherTypeDays(int teacher) {
  const DataWindowState& w = DataWindow();
  if (w.window == platform::kNoWindow || w.kind != model::kTeachers || teacher <= 0 ||
      teacher >= model::ElementCountOfKind(model::kTeachers) || !model::HasTotalsBuffer(model::kTeachers)) {
    return 0;
  }
  std::uint8_t* entry = model::TeacherTypeEntry(teacher);
  if (entry == nullptr) return 0;
  std::uint8_t* record = model::TeacherRecord(teacher);
  const auto totals = model::ElementTotalsOf(model::kTeachers, teacher).values;
  const int morning = DistinctClassPeriods(0);
  const int afternoon = DistinctClassPeriods(1);
  const int dayMax = std::max(std::min(Condition(record, kMaxClassesDay) & kLowSevenBits, morning + afternoon), 1);
  const int modulesMax = std::max(std::min(Condition(record, kMaxModulesDay), morning + afternoon), 1);

  const int units = totals[kUnits];
  const int complementary = totals[kComplementary];
  // With 18 units, 6 complementary, dayMax 5 and modulesMax 6 both divisions give 4; a low nibble
  // of 5 would raise the result to 5.
  const int days = std::max({CeilDiv(units, dayMax), CeilDiv(complementary + units, modulesMax), Low(entry, 0)});
  SetHigh(entry, 0, days);
  SetHigh(entry, 1, 0);
  SetHigh(entry, 2, 0);
  SetHigh(entry, 3, 7);

  const int t1 = totals[kType1] + entry[4];
  const int t2 = totals[kType2] + entry[5];
  const int t3 = totals[kType3] + entry[6];
  // Without both of the first two types, or when the third reaches their sum, there is no split
  // and the 0, 0, 7 above stay.
  if (t1 <= 0 || t2 <= 0 || t3 >= t1 + t2) return 0;

  const int morningDay = std::max(std::min({dayMax, morning, Condition(record, kMaxClassesMorning)}), 1);
  const int afternoonDay = std::max(std::min({dayMax, afternoon, Condition(record, kMaxClassesAfternoon)}), 1);
  const int morningModules = std::max(std::min(modulesMax, morning), 1);
  const int afternoonModules = std::max(std::min(modulesMax, afternoon), 1);
  const int weekDays = model::DayCount();
  int h = std::max({CeilDiv(totals[kType1], morningDay), CeilDiv(t1, morningModules), 1});
  int j = std::max({CeilDiv(totals[kType2], afternoonDay), CeilDiv(t2, afternoonModules), 1});
  const int limit = std::min({Condition(record, kDaysOfClass), weekDays, model::CountTeacherDaysWithFreeCells(teacher)});
  // The cap comes last, so the week's length wins over a larger minimum in the low nibble.
  h = std::min(std::max(h, Low(entry, 1)), weekDays);
  j = std::min(std::max(j, Low(entry, 2)), weekDays);

  if ((Condition(record, kMinClassesDay) & kLowSevenBits) != 0) {
    int i = std::min<int>(h, totals[kType1]);
    int k = std::min<int>(j, totals[kType2]);
    // Days are added one at a time to the type with more classes per day until the two together
    // fill the limit; a tie goes to the first type.
    while (i + k < limit) {
      // The factor 256 keeps fractions in integer division. With 12 classes on 3 days against 5 on
      // 2, 1024 beats 640, so the first type gets the day.
      const int morningLoad = i < 1 ? 0 : totals[kType1] * 256 / i;
      const int afternoonLoad = k < 1 ? 0 : totals[kType2] * 256 / k;
      if (morningLoad < afternoonLoad) {
        ++k;
      } else {
        ++i;
      }
    }
    // The spread may have started below h, from the number of classes, so it can raise the
    // estimate but not lower it.
    h = std::max(h, i);
    j = std::max(j, k);
  }
  // Entries 1 and 2 store the days left without the type, and entry 3 the days that must hold
  // both. With 5 week days, limit 5, h = 4 and j = 2 they become 1, 3 and 1.
  SetHigh(entry, 1, std::max(weekDays - h, 0));
  SetHigh(entry, 2, std::max(weekDays - j, 0));
  SetHigh(entry, 3, std::max(h + j - limit, 0));
  return 1;
}

}  // namespace data
