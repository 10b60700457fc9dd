/*
 * Sizes the session map, reads and writes its cells and counts the empty ones. Rows follow one
 * another, each laid out by day and then by period. The cell accessors check no range, so the map
 * must first have been sized, or found large enough by SessionMapComplete.
 */
#include "files/session_map.h"

#include "files/timetable_state.h"
#include "model/model.h"
#include "services/byte_fields.h"
#include "services/memory.h"

namespace files {
namespace {

// With 50 cells a week and 10 periods a day, row 2, day 1, period 3 is word 100 + 10 + 3 = 113, at
// byte 226.
std::size_t SessionWordIndex(int row, int day, int period) {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(model::CellsPerWeek()) +
         static_cast<std::size_t>(day) * static_cast<std::size_t>(model::PeriodsPerDay()) + static_cast<std::size_t>(period);
}

// AllocOrGrow shows the out-of-memory message when it fails.
bool ResizeSessionMap(std::uint64_t words, bool clear) {
  std::vector<std::uint8_t>& map = TimetableFile().sessionMap;
  // Freeing first makes every word a new one and so 0; growing alone would keep the old words.
  if (clear) services::FreeAndNull(map);
  return services::AllocOrGrow(map, static_cast<std::size_t>(2 * words), 0);
}

}  // namespace

bool SessionMapInUse() {
  const TimetableFileState& file = TimetableFile();
  return SessionMapActive(file.adminCodes) && !file.sessionMap.empty();
}

std::uint64_t SessionMapWords() {
  return (static_cast<std::uint64_t>(model::ElementCount(model::kCountGroups)) + 1) * static_cast<std::uint64_t>(model::CellsPerWeek());
}

bool SessionMapComplete() { return TimetableFile().sessionMap.size() >= 2 * SessionMapWords(); }

std::uint16_t SessionMapCell(int row, int day, int period) {
  return services::ReadU16(TimetableFile().sessionMap.data() + 2 * SessionWordIndex(row, day, period));
}

void SetSessionMapCell(int row, int day, int period, std::uint16_t value) {
  services::WriteU16(TimetableFile().sessionMap.data() + 2 * SessionWordIndex(row, day, period), value);
}

bool RecreateSessionMap() { return ResizeSessionMap(SessionMapWords(), true); }

bool GrowSessionMap() { return ResizeSessionMap(SessionMapWords(), false); }

int CountUncodedSessionCells(int period) {
  // A map too small for the present groups and week, or a period outside the day, also gives -1.
  if (!SessionMapInUse() || !SessionMapComplete() || period < 0 || period >= model::PeriodsPerDay()) return -1;
  const int groups = model::ElementCount(model::kCountGroups);
  int count = 0;
  for (int row = 0; row <= groups; ++row) {
    for (int day = 0; day < model::DayCount(); ++day) {
      if (SessionMapCell(row, day, period) != 0) continue;
      // The common row is tested first because it has no group record to look up.
      if (row == groups || model::GetGridMark(model::AvailabilityGrid(model::GroupRecord(row)), day, period) == 0) ++count;
    }
  }
  return count;
}

}  // namespace files
