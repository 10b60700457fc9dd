/*
 * Reads and writes the choice of value columns in the preference bytes and works out from it which
 * columns the grid shows. A column number turns into a byte and a bit of the masks, and the
 * setters flip a bit only when it differs from the wanted state. When only columns with
 * non-default values are wanted, the masks are passed over: a rule table says per column how the
 * teacher's record or condition value is compared with its default, and one teacher who departs
 * from it is enough. The resulting list has at least one column.
 */
#include "reports/teacher_values_settings.h"

#include <array>

#include "model/model.h"
#include "reports/report_columns.h"
#include "reports/teacher_value_bytes.h"
#include "reports/teacher_values.h"
#include "services/program_preferences.h"

namespace reports {
namespace {

// Offsets in the preferences.
constexpr int kValueColumnMasks = 0;         // two 32-bit masks, bit c = column c
constexpr int kNonDefaultValuesByte = 123;   // bit 4
constexpr std::uint8_t kNonDefaultValuesBit = 0x10;
constexpr int kSavedValuesOrder = 156;
constexpr int kDayGapsCode = 114;
constexpr int kNoHalfLimit = 31;

// Column 35 falls in byte 4 (35 / 8) under bit 3 (35 % 8), that is mask 0x08.
int ValueMaskByte(int column) { return kValueColumnMasks + column / 8; }
std::uint8_t ValueMaskBit(int column) { return static_cast<std::uint8_t>(1u << (column % 8)); }
bool IsValueColumn(int column) { return column >= 0 && column < kValueColumns; }

// How a column's condition departs from its default.
enum class SetRule {
  kNever, kComplementaryRun, kGaps, kClassesPlusGaps, kBelowPeriods, kFreeBand, kDoubleBand, kBelowCells,
  kBelowDays, kMinimumPerDay, kLow7BelowPeriods, kTypeChanges, kMorningMaximum, kAfternoonMaximum, kNotZero
};

// The empty braces start each column at kNever, which therefore has to stay the first enumerator.
// Column 7 gets no rule below and keeps it, as would an index above 48.
constexpr std::array<SetRule, kValueColumns> BuildSetRules() {
  std::array<SetRule, kValueColumns> r{};
  using R = SetRule;
  r[0] = R::kComplementaryRun;
  r[1] = R::kNotZero;
  r[2] = r[3] = R::kGaps;
  r[4] = R::kClassesPlusGaps;
  r[5] = r[6] = R::kBelowPeriods;
  for (int c = 8; c < 14; ++c) r[static_cast<std::size_t>(c)] = R::kFreeBand;
  for (int c = 14; c < 17; ++c) r[static_cast<std::size_t>(c)] = R::kDoubleBand;
  for (int c = 17; c < 21; ++c) r[static_cast<std::size_t>(c)] = R::kBelowPeriods;
  for (int c = 21; c < 25; ++c) r[static_cast<std::size_t>(c)] = R::kBelowCells;
  for (int c = 25; c < 30; ++c) r[static_cast<std::size_t>(c)] = R::kNotZero;
  r[30] = r[33] = r[42] = r[47] = R::kBelowDays;
  r[31] = R::kMinimumPerDay;
  r[32] = R::kBelowPeriods;
  r[34] = R::kTypeChanges;
  r[36] = r[38] = R::kLow7BelowPeriods;
  r[40] = R::kMorningMaximum;
  r[45] = R::kAfternoonMaximum;
  for (int c : {35, 37, 39, 41, 43, 44, 46, 48}) r[static_cast<std::size_t>(c)] = R::kNotZero;
  return r;
}
constexpr std::array<SetRule, kValueColumns> kSetRules = BuildSetRules();

// The condition a column's value is read from: "HDIII" measures the daily
// gap limit.
int ConditionOfColumn(int column) {
  return column == 6 ? kDayGapsCode : ValueColumnCodeList()[static_cast<std::size_t>(column)];
}

bool TeacherHasConditionSet(int teacher, int column) {
  const std::uint8_t* record = model::TeacherRecord(teacher);
  const int value = model::ConditionValueByLetter(model::TeacherRecord(teacher), ConditionOfColumn(column), -1);
  const int days = model::DayCount();
  const int periods = model::PeriodsPerDay();
  const int cells = days * periods;
  const model::DerivedDayTables& dt = model::DayTables();
  switch (kSetRules[static_cast<std::size_t>(column)]) {
    case SetRule::kNever: return false;
    case SetRule::kComplementaryRun: return (record[kValueRunByte] & 0x3F) != 0;
    // Columns 2 and 3 share this test, so a limit on either the week's or the day's gaps brings up
    // both.
    case SetRule::kGaps: return record[kValueWeekGapsByte] < cells || record[kValueDayGapsByte] < periods;
    case SetRule::kClassesPlusGaps: return record[kValueClassPlusGapsByte] < cells;
    case SetRule::kBelowPeriods: return value < periods;
    case SetRule::kFreeBand: return (record[kValueBandByte + column - kValueFirstFreeBand] & 7) != 0;
    // The shift binds before the mask, so bits 4 to 6 are compared: a byte 0x35 gives 3, which
    // counts as set in a week of 5 days.
    case SetRule::kDoubleBand: return (record[kValueBandByte + 2 * (column - kValueFirstDoubleBand)] >> 4 & 7) < days;
    // With 5 days of 6 periods a value of 30 is the default and 29 is set.
    case SetRule::kBelowCells: return value < cells;
    case SetRule::kBelowDays: return value < days;
    case SetRule::kMinimumPerDay: return (value & 0x1F) != 0;
    case SetRule::kLow7BelowPeriods: return (value & 0x7F) < periods;
    case SetRule::kTypeChanges: return value < periods && value < kNoHalfLimit;
    // 31 means no limit, and it is tested apart so that it stays unset even when the half day has
    // more periods than that.
    case SetRule::kMorningMaximum: return value < kNoHalfLimit && value < dt.morningPeriodCount;
    case SetRule::kAfternoonMaximum: return value < kNoHalfLimit && value < dt.afternoonPeriodCount;
    case SetRule::kNotZero: return value > 0;
  }
  return false;
}

}  // namespace

bool IsValueColumnChosen(int column) { return IsValueColumn(column) && services::pref::AnyBit(ValueMaskByte(column), ValueMaskBit(column)); }

void SetValueColumnChosen(int column, bool chosen) {
  // The bits are changed by toggling, so without the comparison a second call with the same value
  // would undo the first.
  if (IsValueColumn(column) && IsValueColumnChosen(column) != chosen) services::pref::ToggleBits(ValueMaskByte(column), ValueMaskBit(column));
}

bool NoValueColumnChosen() {
  for (int i = 0; i < 8; ++i) {
    if (services::pref::Byte(kValueColumnMasks + i) != 0) return false;
  }
  return true;
}

bool NonDefaultValueColumnsOnly() { return services::pref::AnyBit(kNonDefaultValuesByte, kNonDefaultValuesBit); }

void SetNonDefaultValueColumnsOnly(bool on) {
  if (NonDefaultValueColumnsOnly() != on) services::pref::ToggleBits(kNonDefaultValuesByte, kNonDefaultValuesBit);
}

std::uint8_t SavedValuesOrder() { return services::pref::Byte(kSavedValuesOrder); }

void SetSavedValuesOrder(std::uint8_t order) { services::pref::SetByte(kSavedValuesOrder, order); }

bool AnyTeacherHasConditionSet(int column) {
  if (!IsValueColumn(column)) return false;
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) {
    if (TeacherHasConditionSet(t, column)) return true;
  }
  return false;
}

std::vector<std::int16_t> ShownValueColumns() {
  if (NoValueColumnChosen()) {
    // Asking for the columns also writes: empty masks are stored as all ones, because
    // IsValueColumnChosen tests single bits and would answer false for each column.
    for (int i = 0; i < 8; ++i) services::pref::SetByte(kValueColumnMasks + i, 0xFF);
  }
  const bool nonDefault = NonDefaultValueColumnsOnly();
  std::vector<std::int16_t> shown;
  for (int c = 0; c < kValueColumns; ++c) {
    if (nonDefault ? AnyTeacherHasConditionSet(c) : IsValueColumnChosen(c)) shown.push_back(static_cast<std::int16_t>(c));
  }
  // Callers take the front of the list without testing it, so it must not be empty.
  if (shown.empty()) shown.push_back(0);
  return shown;
}

}  // namespace reports
