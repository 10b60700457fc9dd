/*
 * Walks the days and periods in use and counts the cells where a test on the generator's per-cell
 * figures holds; the two public counts differ in that test and in the early return.
 */
#include "reports/element_condition_cells.h"

#include <functional>

#include "generator/generator.h"
#include "model/model.h"

namespace reports {
namespace {

int CountCells(const std::function<bool(int, int)>& test) {
  int count = 0;
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < model::PeriodsPerDay(); ++p) count += test(d, p) ? 1 : 0;
  }
  return count;
}

}  // namespace

int IncompatibleHourCells(int kind, int element) {
  const int modes = kind == model::kGroups ? model::GetGroupGapModeBits(element) : model::GetTeacherGapModeBits(element);
  // An element with no gap-mode bits gets 0 without the week being walked.
  if (modes == 0) return 0;
  return CountCells([&](int d, int p) { return generator::CountOptionBitsPerDay(kind, element, d, p) != 0; });
}

int RoomSeparationCells(int room) {
  // Just an excess of exactly 1 counts; a cell with a result of 2 or more is left out.
  return CountCells([&](int d, int p) { return generator::CountDayRunExcess(model::kRooms, room, d, p, true) == 1; });
}

}  // namespace reports
