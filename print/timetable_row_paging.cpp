// Paging of the rows of a printed timetable.
#include "print/timetable_row_paging.h"

#include <algorithm>

namespace print {

TimetableRowPlan PlaceTimetableRow(int rowLines, int linesLeft, int pageCapacity) {
  const int capacity = std::max(pageCapacity, 1);
  TimetableRowPlan plan;
  int room = linesLeft - 1;
  bool newPage = false;
  const auto turnPage = [&] {
    newPage = true;
    room = capacity;
  };
  // Example: 12 lines with linesLeft 4 and pageCapacity 5 fit on no page whole, so they start here
  // as a part of 3 lines; parts of 5 and 4 follow, both with newPage set, and linesLeftAfter
  // becomes 1.
  if (room < 1 || (rowLines > room && rowLines <= capacity)) turnPage();
  int first = 0;
  do {
    const int lines = std::min(rowLines - first, room);
    plan.parts.push_back({newPage, first, lines});
    first += lines;
    room -= lines + 1;
    if (first < rowLines) turnPage();
    else newPage = false;
  } while (first < rowLines);
  plan.linesLeftAfter = room + 1;
  return plan;
}

}  // namespace print
