/*
 * Keeps the words of the session map with their cells when groups, periods or days change. Group
 * rows are inserted or erased directly, while changes to the week go through Relay with a function
 * giving each old period its new place. The present week is read from the model, so
 * InsertSessionMapPeriods has to run before the model's period count changes, and
 * FitSessionMapToWeek after it.
 */
#include "files/session_map_layout.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "files/timetable_state.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/parameter_block.h"
#include "services/memory.h"

namespace files {
namespace {

// Where a period of the old week goes in the new one, -1 when it leaves.
using PeriodPlace = std::function<int(int)>;

struct Week {
  int days = 0;
  int periods = 0;
  std::size_t Cells() const { return static_cast<std::size_t>(days) * static_cast<std::size_t>(periods); }
};

Week CurrentWeek() { return {model::DayCount(), model::PeriodsPerDay()}; }

bool MapInUse() {
  const TimetableFileState& file = TimetableFile();
  return SessionMapActive(file.adminCodes) && !file.sessionMap.empty();
}

// Lays the map out again for the week `to`: each word of a day both weeks
// have goes to its period's new place. The map grows first (false, the map
// as it was, when it cannot); without memory for the copy of the old map
// every cell becomes 0 rather than land in a wrong place. AllocOrGrow has
// said that memory ran out.
bool Relay(const Week& from, const Week& to, const PeriodPlace& place) {
  std::vector<std::uint8_t>& map = TimetableFile().sessionMap;
  const std::size_t rows = static_cast<std::size_t>(model::ElementCount(model::kCountGroups)) + 1;
  const std::size_t bytes = SessionMapBytes(static_cast<int>(rows - 1), to.Cells());
  if (bytes > map.size() && !services::AllocOrGrow(map, bytes, 0)) return false;
  std::vector<std::uint8_t> old;
  // The words are read from a copy because old and new places overlap in the map, and writing in
  // place could overwrite words not yet moved.
  const bool copied = services::AllocOrGrow(old, map.size(), 0);
  if (copied) std::copy(map.begin(), map.end(), old.begin());
  std::fill(map.begin(), map.end(), 0);
  // A smaller week shortens the map only here, after the copy has been taken, so words beyond the
  // new size can still be moved.
  map.resize(bytes);
  model::MarkDataModified();
  if (!copied) return true;
  const int days = std::min(from.days, to.days);
  for (std::size_t row = 0; row < rows; ++row) {
    for (int day = 0; day < days; ++day) {
      for (int p = 0; p < from.periods; ++p) {
        const int q = place(p);
        if (q < 0 || q >= to.periods) continue;
        // When 5 days of 10 periods become 5 of 11, row 1, day 2, period 3 moving to 4 goes from
        // byte 2 x (50 + 23) = 146 to byte 2 x (55 + 26) = 162.
        const std::size_t source = 2 * (row * from.Cells() + static_cast<std::size_t>(day * from.periods + p));
        const std::size_t target = 2 * (row * to.Cells() + static_cast<std::size_t>(day * to.periods + q));
        // The old map may be shorter than its week requires; cells beyond its end stay 0.
        if (source + 2 > old.size()) continue;
        map[target] = old[source];
        map[target + 1] = old[source + 1];
      }
    }
  }
  return true;
}

}  // namespace

int InsertSessionMapGroupRows(int groups, int added) {
  if (!MapInUse() || added <= 0) return 1;
  std::vector<std::uint8_t>& map = TimetableFile().sessionMap;
  const std::size_t row = 2 * CurrentWeek().Cells();
  // The common row starts right after the group rows, so inserting there pushes it back. A shorter
  // map gets the rows at its end.
  const std::size_t at = std::min(map.size(), static_cast<std::size_t>(groups) * row);
  try {
    map.insert(map.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::size_t>(added) * row, 0);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  model::MarkDataModified();
  return 1;
}

void RemoveSessionMapGroupRows(int first, int removed) {
  if (!MapInUse() || first < 0 || removed <= 0) return;
  std::vector<std::uint8_t>& map = TimetableFile().sessionMap;
  const std::size_t row = 2 * CurrentWeek().Cells();
  const std::size_t from = static_cast<std::size_t>(first) * row;
  const std::size_t to = from + static_cast<std::size_t>(removed) * row;
  // A range reaching beyond the map removes nothing.
  if (to > map.size()) return;
  map.erase(map.begin() + static_cast<std::ptrdiff_t>(from), map.begin() + static_cast<std::ptrdiff_t>(to));
}

int InsertSessionMapPeriods(int position, int count) {
  const Week from = CurrentWeek();
  if (!MapInUse() || count == 0 || position < 0 || position > from.periods) return 1;
  // A removal stops at the end of the day: with 10 periods, position 8 and count -5, two periods
  // go and 8 remain. For an insertion this value is not used.
  const int removed = std::min(-count, from.periods - position);
  const Week to{from.days, count > 0 ? from.periods + count : from.periods - removed};
  const bool done = Relay(from, to, [position, count, removed](int p) {
    if (p < position) return p;
    if (count > 0) return p + count;
    return p < position + removed ? -1 : p - removed;
  });
  return done ? 1 : 0;
}

void MoveSessionMapPeriod(int from, int to) {
  const Week week = CurrentWeek();
  if (!MapInUse() || from == to || from < 0 || to < 0 || from >= week.periods || to >= week.periods) return;
  // Moving 1 to 3 sends 1 to 3, 2 to 1 and 3 to 2; moving 3 to 1 sends 3 to 1, 1 to 2 and 2 to 3.
  // Each period gets a place of its own, so no word is lost.
  Relay(week, week, [from, to](int p) {
    if (p == from) return to;
    if (from < to && p > from && p <= to) return p - 1;
    if (to < from && p >= to && p < from) return p + 1;
    return p;
  });
}

void FitSessionMapToWeek(int days, int periods) {
  const Week week = CurrentWeek();
  if (!MapInUse() || (days == week.days && periods == week.periods) || days <= 0 || periods <= 0) return;
  // The model already holds the new week, so the old one comes from the arguments. Periods keep
  // their numbers, and Relay drops those the new week lacks.
  Relay({days, periods}, week, [](int p) { return p; });
}

}  // namespace files
