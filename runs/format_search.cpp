/*
 * Decides whether the parts can be dealt out so that every day comes out exactly full.
 * BrokenFormatRule proves some cases impossible by parity and size alone; its 0 does not prove a
 * fit. SearchFormatDays looks for an actual arrangement: it sorts its own copies, fixes the first
 * record when all days are alike, and leaves the rest to DaySearch, which fills one day at a time
 * with one part from each record and backtracks when stuck. Both need the parts of a record sorted
 * largest first.
 */
#include "runs/format_search.h"

#include <algorithm>
#include <numeric>

#include "platform/os.h"

namespace runs {
namespace {

constexpr int kStrFewOddParts = 17475;
constexpr int kStrIncompatibleOddParts = 17476;
constexpr int kStrLongerThanAnyDay = 17477;
constexpr int kStrTooManyBigParts = 17478;
constexpr int kStrBigPartsTooLong = 17479;

bool IsOdd(int part) { return (part & 1) != 0; }

// The records in the search's order: larger totals first, then the first
// larger part; equal records keep their order.
bool GoesBefore(const FormatRecord& a, const FormatRecord& b, int days) {
  if (a[kFormatTotalByte] != b[kFormatTotalByte]) return a[kFormatTotalByte] > b[kFormatTotalByte];
  for (int p = 0; p < days; ++p) {
    if (a[static_cast<std::size_t>(p)] != b[static_cast<std::size_t>(p)]) {
      return a[static_cast<std::size_t>(p)] > b[static_cast<std::size_t>(p)];
    }
  }
  return false;
}

// A record's day choices (the part index given to each day) and its parts in use.
struct RecordChoice {
  // Holds the choice made for a day and, after a Release, the index where the next Choose resumes.
  // It may equal the number of days, and then that Choose fails at once.
  std::array<std::uint8_t, model::kMaxDays> part{};
  std::array<bool, model::kMaxDays> used{};
};

// Keeps references, so the records and the week must outlive it. Choose and Release are a pair:
// what one adds to used and fill_ the other must take back.
class DaySearch {
 public:
  DaySearch(const std::vector<FormatRecord>& records, const FormatWeek& week)
      : records_(records), week_(week), choices_(records.size()) {}

  FormatVerdict Run(std::uint32_t start, const std::function<bool()>& stop) {
    const int n = static_cast<int>(records_.size());
    // An even week's only record has already been dealt out by the caller; it fits if no day has
    // cells left over.
    if (n == 0) {
      const bool empty = std::all_of(week_.capacity.begin(), week_.capacity.begin() + week_.days,
                                     [](int c) { return c == 0; });
      return empty ? FormatVerdict::kFits : FormatVerdict::kImpossible;
    }
    int day = 0;
    int record = 0;
    StartDay(day);
    for (;;) {
      if (stop()) return FormatVerdict::kStopped;
      if (platform::TickCount() - start >= kFormatSearchLimitMs) return FormatVerdict::kTimeUp;
      if (Choose(record, day)) {
        if (++record < n) continue;
        record = 0;
        if (++day == week_.days) return FormatVerdict::kFits;
        StartDay(day);
        continue;
      }
      // Back to the first part, for when the search reaches this day again by another way. The
      // step back goes to the previous record, or from record 0 to the last record of the day
      // before.
      choices_[static_cast<std::size_t>(record)].part[static_cast<std::size_t>(day)] = 0;
      if (--record < 0) {
        if (--day < 0) return FormatVerdict::kImpossible;
        record = n - 1;
      }
      Release(record, day);
    }
  }

 private:
  int Part(int record, int index) const {
    return records_[static_cast<std::size_t>(record)][static_cast<std::size_t>(index)];
  }

  // Record 0 takes its parts on days of equal capacity in rising order.
  void StartDay(int day) {
    // Swapping two days of equal capacity gives the same arrangement, so one order is enough. With
    // capacities 6, 5, 6 and part 1 on day 0, day 2 starts at index 1, finds it used and goes on
    // from 2.
    for (int earlier = day - 1; earlier >= 0; --earlier) {
      if (week_.capacity[static_cast<std::size_t>(earlier)] != week_.capacity[static_cast<std::size_t>(day)]) continue;
      choices_[0].part[static_cast<std::size_t>(day)] = choices_[0].part[static_cast<std::size_t>(earlier)];
      return;
    }
  }

  // The first unused part from the record's current choice that fits the
  // day; the last record must fill the day exactly.
  bool Choose(int record, int day) {
    RecordChoice& c = choices_[static_cast<std::size_t>(record)];
    const bool last = record + 1 == static_cast<int>(records_.size());
    const int room = week_.capacity[static_cast<std::size_t>(day)] - fill_[static_cast<std::size_t>(day)];
    for (int p = c.part[static_cast<std::size_t>(day)]; p < week_.days; ++p) {
      if (c.used[static_cast<std::size_t>(p)]) continue;
      const int part = Part(record, p);
      // A part of 0 is a choice like the others: the record stays off that day, and the last
      // record needs one when the room is already 0.
      if (last ? part != room : part > room) continue;
      c.part[static_cast<std::size_t>(day)] = static_cast<std::uint8_t>(p);
      c.used[static_cast<std::size_t>(p)] = true;
      fill_[static_cast<std::size_t>(day)] += part;
      return true;
    }
    return false;
  }

  // Takes back the record's part of the day and moves its choice past the
  // parts of the same size.
  void Release(int record, int day) {
    RecordChoice& c = choices_[static_cast<std::size_t>(record)];
    // Another part of the same size would fail the same way. In 3, 2, 2, 1 a release of index 1
    // resumes at index 3, which works because equal parts are adjacent.
    int p = c.part[static_cast<std::size_t>(day)];
    const int part = Part(record, p);
    c.used[static_cast<std::size_t>(p)] = false;
    fill_[static_cast<std::size_t>(day)] -= part;
    while (p < week_.days && Part(record, p) == part) ++p;
    c.part[static_cast<std::size_t>(day)] = static_cast<std::uint8_t>(p);
  }

  const std::vector<FormatRecord>& records_;
  const FormatWeek& week_;
  std::vector<RecordChoice> choices_;
  std::array<int, model::kMaxDays> fill_{};
};

}  // namespace

int FormatWeek::Total() const { return std::accumulate(capacity.begin(), capacity.begin() + days, 0); }

int BrokenFormatRule(const std::vector<FormatRecord>& records, const FormatWeek& week) {
  const int days = week.days;
  int oddParts = 0;
  int mostOddInRecord = 0;
  int daily = 0;
  for (const FormatRecord& r : records) {
    const int odd = static_cast<int>(std::count_if(r.begin(), r.begin() + days, IsOdd));
    oddParts += odd;
    mostOddInRecord = std::max(mostOddInRecord, odd);
    // A record puts at least its smallest part on every day, so the sum of these is a load that no
    // day escapes.
    daily += r[static_cast<std::size_t>(days - 1)];
  }
  const auto capacities = week.capacity.begin();
  const int maxDay = *std::max_element(capacities, capacities + days);
  const int daysWithCells = static_cast<int>(std::count_if(capacities, capacities + days, [](int c) { return c > 0; }));
  const int oddDays = static_cast<int>(std::count_if(capacities, capacities + days, IsOdd));
  // A day with an odd number of cells needs at least one odd part: three such days cannot be
  // filled with two odd parts.
  if (oddDays > oddParts) return kStrFewOddParts;
  // The odd parts of one record fall on different days, and those on even days need an odd partner
  // from another record. With 4 in one record, 6 in all and 1 odd day, 3 partners are needed and 2
  // exist.
  if (oddParts < oddDays + 2 * daysWithCells && oddParts - mostOddInRecord < mostOddInRecord - oddDays) {
    return kStrIncompatibleOddParts;
  }
  // Two parts of this size never share a day: for a longest day of 6 it is 4, and 4 + 4 is over 6.
  // So there can be no more of them than days.
  const int half = maxDay / 2 + 1;
  int bigParts = 0;
  int largestSmall = 0;
  for (const FormatRecord& r : records) {
    // A smallest part of 0 means the record has no share in daily, so its largest part must fit in
    // what daily leaves: with 6 cells and a daily load of 2, a part of 5 is too long.
    if (r[static_cast<std::size_t>(days - 1)] == 0 && maxDay - daily < r[0]) return kStrLongerThanAnyDay;
    for (int p = 0; p < days; ++p) {
      const int part = r[static_cast<std::size_t>(p)];
      if (part >= half) {
        if (++bigParts > days) return kStrTooManyBigParts;
      } else {
        largestSmall = std::max(largestSmall, part);
      }
    }
  }
  // Every day now holds a big part, so the largest small one must fit beside it: 3 + 4 exceeds a
  // day of 6.
  if (bigParts == days && largestSmall + half > maxDay) return kStrBigPartsTooLong;
  return 0;
}

FormatVerdict SearchFormatDays(std::vector<FormatRecord> records, FormatWeek week, std::uint32_t start,
                               const std::function<bool()>& stop) {
  const int days = week.days;
  // Byte 7 must hold the totals by now, since it is the first sort key.
  std::stable_sort(records.begin(), records.end(),
                   [days](const FormatRecord& a, const FormatRecord& b) { return GoesBefore(a, b, days); });
  const auto capacities = week.capacity.begin();
  const bool evenWeek = std::all_of(capacities, capacities + days, [&](int c) { return c == week.capacity[0]; });
  // With all days alike, part d of the first record can go to day d without losing a solution.
  // Days of 6 less 3, 2, 2, 1, 0 leave 3, 4, 4, 5, 6. A part longer than the day leaves a negative
  // capacity, which nothing can fill, so the search ends as impossible.
  if (evenWeek && !records.empty()) {
    for (int d = 0; d < days; ++d) week.capacity[static_cast<std::size_t>(d)] -= records.front()[static_cast<std::size_t>(d)];
    records.erase(records.begin());
  }
  return DaySearch(records, week).Run(start, stop);
}

}  // namespace runs
