/*
 * Fills the teachers' value grid row by row: ComputeTeacherValues starts a zeroed row for a
 * teacher, has the helpers write their own columns from the counters and limits of the working
 * tables, then copies the row to the grid and adds it to the totals. A figure and the mark of its
 * broken condition share one 16-bit cell. The complementary run column is the exception, as it is
 * counted into the grid beforehand and carried through the row. The base tables must be current
 * when this runs, since many columns take their counters as they stand.
 */
#include "reports/teacher_value_bytes.h"
#include "reports/teacher_values.h"

#include <algorithm>
#include <array>
#include <span>

#include "generator/generator.h"
#include "generator/teacher_group_distances.h"
#include "model/model.h"
#include "reports/condition_counters.h"
#include "reports/report_columns.h"
#include "reports/report_grid.h"
#include "reports/teacher_value_days.h"

namespace reports {
namespace {

constexpr int kFreeBands = 6;
constexpr int kDoublePairs = 3;
constexpr int kDoublePairWord = 118;      // + pair: high byte, the band paired with band 2 x pair, 1-based
constexpr int kValueMaxDaySlot = 3;
constexpr int kValueMaxMorningSlot = 4;
constexpr int kValueRepeatsSlot = 6;
constexpr int kValueGlobalMaximumSlot = 9;
constexpr int kValueGlobalMinimumSlot = 13;
constexpr int kMostCompleteDays = 7;

// The positions of the values list, in its order.
enum ValueColumn {
  // The order is that of ValueColumnCodeList, so a column moved here must move there too; the
  // assertions below check only the positions that the header names and the total.
  kComplementaryRun = 0, kDayDistance, kWeekGaps, kGapsOverBase, kClassesPlusGaps, kDayGapsMost, kDayGapsOverBase,
  kOccupiedSessions, kFirstFreeBand, kFirstDoubleBand = kFirstFreeBand + kFreeBands,
  kFirstPartialSet = kFirstDoubleBand + kDoublePairs, kFirstGlobalMaximum = kFirstPartialSet + 4,
  kFirstGlobalMinimum = kFirstGlobalMaximum + 4, kGroupDistance = kFirstGlobalMinimum + 4, kClassDays, kMinimumPerDay,
  kLongestRun, kCompleteDays, kTypeChanges, kFreeMornings, kMostPerDay, kFreeAfternoons, kMostModules,
  kMorningMinimum, kMostPerMorning, kFirstFreeMornings, kExtremeMornings, kLastFreeMornings, kAfternoonMinimum,
  kMostPerAfternoon, kFirstFreeAfternoons, kExtremeAfternoons, kLastFreeAfternoons, kFirstSearchCell
};
static_assert(kOccupiedSessions == kValueOccupiedSessions && kFirstFreeBand == kValueFirstFreeBand);
static_assert(kFirstDoubleBand == kValueFirstDoubleBand && kGroupDistance == kValueGroupDistance);
static_assert(kFirstSearchCell == kValueFirstSearchCell && kFirstSearchCell + 6 == kValueColumns);

using ValueRow = std::array<std::uint16_t, kValueColumns>;

const model::BaseTables& ValueTables() { return model::Working().base; }
int ValueSlot(int slot, int teacher) { return model::TableValue(ValueTables().teacherConditionTable[static_cast<std::size_t>(slot)], teacher); }
// Sixteen bytes a teacher: 0 to 13 are the halves of seven days, 14 and 15 two figures for the
// week.
int HalfDayByte(int table, int teacher, int index) {
  return model::TableValue(ValueTables().teacherHalfDayCounts[static_cast<std::size_t>(table)], 16 * teacher + index);
}

// A negative value becomes 0 before masking, which would otherwise turn it into a large count.
std::uint16_t Marked(int value, bool broken) {
  return static_cast<std::uint16_t>((std::max(value, 0) & kValueCount) | (broken ? kValueMark : 0));
}

// The gap columns: the week's gaps, those above the base of "Mínimo III",
// classes plus gaps, the day's most gaps and the day's gaps above the
// daily limit beyond that base.
void FillGapValues(int t, ValueRow& row) {
  std::array<std::uint8_t, model::kMaxDays> perDay{};
  const int gaps = generator::CountTeacherDayGaps(t, perDay.data(), model::HasTeacherTwoShiftsFlag(t), nullptr, nullptr);
  const int base = generator::TeacherGapAllowance(t, gaps);
  const std::uint8_t* record = model::TeacherRecord(t);
  const bool overWeekLimit = gaps > model::TableValue(ValueTables().teacherWeekGapLimit[0], t);
  row[kWeekGaps] = Marked(gaps, overWeekLimit);
  // The mark follows the week's gaps against their limit, not the difference shown, so a 0 can
  // carry it.
  row[kGapsOverBase] = Marked(gaps - base, overWeekLimit);
  const int classesPlusGaps = generator::CountTeacherClassCells(t) + gaps;
  row[kClassesPlusGaps] = Marked(classesPlusGaps, classesPlusGaps > record[kValueClassPlusGapsByte]);
  const int most = generator::MaxOfDays(perDay.data());
  row[kDayGapsMost] = Marked(most, most > record[kValueDayGapsByte]);
  // With a daily limit of 1, day gaps of 3, 0 and 2 exceed it by 2 + 1 = 3; a base of 1 leaves 2,
  // marked. A negative result is shown as 0.
  const int over = generator::SumExcessOverDays(record[kValueDayGapsByte], perDay.data()) - base;
  row[kDayGapsOverBase] = Marked(over, over > 0);
}

// Free days of each band, and days busy in both bands of each double pair
// (0 for a pair whose bands overlap).
void FillBandValues(int t, ValueRow& row) {
  const std::uint8_t* record = model::TeacherRecord(t);
  generator::BandDayMasks busy{};
  // All bands must be done before the pairs below, because a pair may need the busy days of a
  // later band.
  for (int b = 0; b < kFreeBands; ++b) {
    const int free = generator::CountTeacherFreeBandDays(t, b, busy[static_cast<std::size_t>(b)]);
    row[static_cast<std::size_t>(kFirstFreeBand + b)] = Marked(free, free < (record[kValueBandByte + b] & 7));
  }
  const int overlapping = model::Working().runParameters.bandDoubleDayBits;
  for (int i = 0; i < kDoublePairs; ++i) {
    // The high byte counts bands from 1: a word of 0x0400 gives partner 3, and a high byte of 0
    // gives -1, which skips the pair and leaves its column 0.
    const int partner = (model::ParameterWord(2 * (kDoublePairWord + i)) >> 8 & 0xFF) - 1;
    if ((overlapping & (1 << i)) != 0 || partner < 0 || partner >= kFreeBands) continue;
    const int both = generator::CountDaysInBothBands(2 * i, partner, busy);
    // The limit of a pair sits in the byte of its first band: 0x23 there asks for 3 free days and
    // allows 2 double days.
    row[static_cast<std::size_t>(kFirstDoubleBand + i)] = Marked(both, both > (record[kValueBandByte + 2 * i] >> 4 & 7));
  }
}

// The most of a day counter over the days whose bit is in the mask; the
// limit in byte 7 of its 8.
std::uint16_t MostOfDayCounter(const model::ByteTable& table, int first, int dayMask) {
  int most = 0;
  for (int d = 0; d < model::DayCount(); ++d) {
    if (dayMask >> d & 1) most = std::max(most, model::TableValue(table, first + d));
  }
  return Marked(most, most > model::TableValue(table, first + 7));
}

void FillCounterValues(int t, ValueRow& row) {
  const model::BaseTables& b = ValueTables();
  for (int k = 0; k < 4; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    // Four counters of 8 bytes make 32 a teacher, so teacher 2 with k = 1 starts at 72. The mask
    // 0x7F takes in all seven days.
    row[kFirstPartialSet + i] = MostOfDayCounter(b.teacherBandDayCounts, 32 * t + 8 * k, 0x7F);
    const int counted = model::SumTeacherCountersByCode(k, t);
    row[kFirstGlobalMaximum + i] = Marked(counted, counted > ValueSlot(kValueGlobalMaximumSlot + k, t));
    const int minimum = model::TableValue(b.teacherCellBandCountsB, 4 * t + k);
    row[kFirstGlobalMinimum + i] = Marked(minimum, minimum < ValueSlot(kValueGlobalMinimumSlot + k, t));
  }
  row[kMostModules] = MostOfDayCounter(b.teacherModuleDayCounts, 8 * t, model::TeacherRecord(t)[kValueModuleDaysByte]);
}

// Free mornings and afternoons, complete days, and the mornings and
// afternoons with their first or last period free, with the days that use
// both extremes.
void FillHalfDayValues(int t, ValueRow& row) {
  const model::BaseTables& b = ValueTables();
  // The side means different things by table: in table 0 it is morning or afternoon, in table 1
  // (mornings) and 2 (afternoons) it is the first or last period free.
  const auto below = [&](int table, int side) {
    const int value = HalfDayByte(table, t, 14 + side);
    return Marked(value, value < model::TableValue(b.teacherHalfDayLimits[static_cast<std::size_t>(table)], 2 * t + side));
  };
  const auto fullDays = [&](int table) {
    const std::size_t i = static_cast<std::size_t>(table);
    // Capped before the comparison, so a limit of 7 or more is never exceeded.
    const int value = std::min(model::TableValue(b.teacherFullHalfDays[i], t), kMostCompleteDays);
    return Marked(value, value > model::TableValue(b.teacherWholeDayLimit[i], t));
  };
  const int days = model::DayCount();
  // Both halves of each day less the free ones: 5 days with 2 free mornings and 1 free afternoon
  // give 10 - 3 = 7. No condition applies, so it is never marked.
  row[kOccupiedSessions] = Marked(2 * days - HalfDayByte(0, t, 14) - HalfDayByte(0, t, 15), false);
  row[kFreeMornings] = below(0, 0);
  row[kFreeAfternoons] = below(0, 1);
  row[kFirstFreeMornings] = below(1, 0);
  row[kLastFreeMornings] = below(1, 1);
  row[kFirstFreeAfternoons] = below(2, 0);
  row[kLastFreeAfternoons] = below(2, 1);
  row[kCompleteDays] = fullDays(0);
  row[kExtremeMornings] = fullDays(1);
  row[kExtremeAfternoons] = fullDays(2);
}

// The most classes of a morning, of an afternoon and of a day as the maxima
// count them, marked also when the days at that maximum pass the teacher's
// repetitions ("MRMC").
void FillMaximumValues(int t, ValueRow& row) {
  const model::BaseTables& b = ValueTables();
  const auto limited = [&](int index) { return model::TableValue(b.teacherLimitedCounts, 16 * t + index); };
  int morning = 0;
  int afternoon = 0;
  int day = 0;
  for (int d = 0; d < model::DayCount(); ++d) {
    morning = std::max(morning, limited(2 * d));
    afternoon = std::max(afternoon, limited(2 * d + 1));
    // Taken from the sum of each day, not from the two maxima: days of 4 + 1 and 2 + 4 give a
    // morning 4, an afternoon 4 and a day 6, not 8.
    day = std::max(day, limited(2 * d) + limited(2 * d + 1));
  }
  const int repeats = ValueSlot(kValueRepeatsSlot, t);
  // Bytes 14 and 15 hold how many mornings and afternoons are at the maximum, so a figure within
  // its limit is still marked when it is reached too often.
  row[kMostPerMorning] = Marked(morning, morning > ValueSlot(kValueMaxMorningSlot, t) || limited(14) > repeats);
  row[kMostPerAfternoon] = Marked(afternoon, afternoon > ValueSlot(kValueMaxMorningSlot + 1, t) || limited(15) > repeats);
  row[kMostPerDay] = Marked(day, day > (ValueSlot(kValueMaxDaySlot, t) & 0x7F) ||
                                     model::TableValue(b.teacherDaysAtMaximum, t) > repeats);
}

// "DiCGS": the two smallest distances, each marked when below its half of
// the teacher's limit.
std::uint16_t GroupDistanceValue(int t) {
  const int found = generator::EvalDistClassesGroupSession(t);
  const int limit = generator::GetDistClassesGroupSessionLimit(t);
  // The halves are compared apart: 0x32 against a limit of 0x23 is larger as a whole, but its low
  // half 2 is below 3, so the condition is broken.
  const bool broken = (found & 15) < (limit & 15) || (found >> 4 & 15) < (limit >> 4 & 15);
  return Marked(found & 0xFF, broken);
}

void FillTeacherValueRow(int t, ValueRow& row) {
  int smallest = 0;
  const int shortfall = generator::EvalDistClassesTeacher(t, smallest);
  row[kDayDistance] = Marked(smallest, shortfall > 0);
  FillGapValues(t, row);
  FillBandValues(t, row);
  FillCounterValues(t, row);
  FillHalfDayValues(t, row);
  FillMaximumValues(t, row);
  row[kGroupDistance] = GroupDistanceValue(t);
  const int classDays = CountTeacherClassDays(t);
  row[kClassDays] = Marked(classDays, classDays > model::TableValue(ValueTables().teacherMaxDays, t));
  const DailyClassFigures daily = EvalTeacherDailyClassLimits(t);
  row[kMinimumPerDay] = daily.minimumPerDay;
  row[kLongestRun] = daily.longestRun;
  row[kTypeChanges] = daily.typeChanges;
  row[kMorningMinimum] = EvalTeacherHalfDayMinimum(t, 0);
  row[kAfternoonMinimum] = EvalTeacherHalfDayMinimum(t, 1);
  for (int set = 0; set < 2; ++set) {
    const std::array<std::uint16_t, 3> cells = CountTeacherSearchCells(t, set);
    // Set 0 goes to columns 49 to 51 and set 1 to 52 to 54.
    std::copy(cells.begin(), cells.end(), row.begin() + kFirstSearchCell + 3 * set);
  }
}

}  // namespace

int CountTeacherClassDays(int teacher) {
  const int outside = model::TeacherRecord(teacher)[kValueOutsideDaysByte];
  int days = 0;
  for (int d = 0; d < model::DayCount(); ++d) {
    if (HalfDayByte(0, teacher, 2 * d) != 0 || HalfDayByte(0, teacher, 2 * d + 1) != 0 || (outside >> d & 1) != 0) ++days;
  }
  return days;
}

void ComputeTeacherValues() {
  ReportGrid& g = CurrentReportGrid();
  // Must run before the loop, which reads column 0 of each row back from the grid.
  CountComplementaryRunExcess(kTeacherValueRows, nullptr);
  const int totals = g.TotalsRow();
  const std::span<const std::uint8_t> codes = ValueColumnCodeList();
  for (int t = 1; t < totals; ++t) {
    ValueRow row{};
    // Without this the copy below would overwrite the count with 0.
    row[kComplementaryRun] = g.At(t, kComplementaryRun);
    FillTeacherValueRow(t, row);
    for (int c = 0; c < kValueColumns; ++c) {
      const std::uint16_t value = row[static_cast<std::size_t>(c)];
      g.At(t, c) = value;
      // Adds to what the totals row already holds, so the grid has to be zeroed beforehand; the
      // sum is kept in 16 bits.
      g.At(totals, c) = static_cast<std::uint16_t>(g.At(totals, c) + ReportValueAmount(codes[static_cast<std::size_t>(c)], value));
    }
  }
}

}  // namespace reports
