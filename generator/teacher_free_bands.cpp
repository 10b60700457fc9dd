/*
 * Counts, band by band, the days a teacher keeps clear and measures how far they fall short of
 * what the teacher asks. TeacherFreeBandAmounts must fill the busy-day masks of the six bands
 * before it intersects them for the double pairs. CheckTeacherFreeBands only turns those amounts
 * into bits, so the two always agree.
 */
#include "generator/teacher_free_bands.h"

#include <algorithm>
#include <bit>

#include "generator/record_layout.h"
#include "model/model.h"

namespace generator {
namespace {

constexpr int kGroupDistanceByte = 196;

}  // namespace

int CountTeacherFreeBandDays(int teacher, int band, std::uint8_t& busyDays) {
  const int periods = model::PeriodsPerDay();
  const int days = model::DayCount();
  const std::uint8_t* bands = model::Parameters() + kPeriodBandsOffset;
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  busyDays = 0;
  for (int d = 0; d < days; ++d) {
    for (int p = 0; p < periods; ++p) {
      // Bits 2 to 7 of a period's byte stand for bands 0 to 5, so one period may lie in several
      // bands. One class is enough to make the day busy.
      if ((bands[p] & (4 << band)) != 0 && row[d * periods + p] > 0) {
        busyDays |= static_cast<std::uint8_t>(1 << d);
        break;
      }
    }
  }
  return days - std::popcount(busyDays);
}

int CountDaysInBothBands(int bandA, int bandB, const BandDayMasks& masks) {
  return std::popcount(static_cast<unsigned>(masks[bandA] & masks[bandB]));
}

FreeBandAmounts TeacherFreeBandAmounts(int teacher) {
  const std::uint8_t* record = model::TeacherRecord(teacher);
  BandDayMasks busy{};
  FreeBandAmounts amounts{};
  for (int b = 0; b < kFreeBands; ++b) {
    // Three free days asked and one found gives 2; a surplus gives 0. The call also fills busy[b],
    // which the pairs below need.
    amounts[b] = std::max(0, (record[kBandRecordByte + b] & 7) - CountTeacherFreeBandDays(teacher, b, busy[b]));
  }
  const int overlapping = model::Working().runParameters.bandDoubleDayBits;
  for (int i = 0; i < kDoubleBandPairs; ++i) {
    // The high byte holds the partner band counted from 1, so 0 becomes -1 and switches the pair
    // off. A skipped pair keeps the amount 0.
    const int partner = (model::ParameterWord(2 * (kDoublePairWord + i)) >> 8 & 0xFF) - 1;
    if ((overlapping & (1 << i)) != 0 || partner < 0 || partner >= kFreeBands) continue;
    amounts[kFreeBands + i] =
        std::max(0, CountDaysInBothBands(2 * i, partner, busy) - (record[kBandRecordByte + 2 * i] >> 4 & 7));
  }
  return amounts;
}

int CheckTeacherFreeBands(int teacher) {
  const FreeBandAmounts amounts = TeacherFreeBandAmounts(teacher);
  int broken = 0;
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    if (amounts[i] > 0) broken |= 1 << i;
  }
  return broken;
}

int GetDistClassesGroupSessionLimit(int teacher) { return model::TeacherRecord(teacher)[kGroupDistanceByte]; }

}  // namespace generator
