#pragma once
// Where the rows of a printed timetable fall on the pages: a row that does
// not fit what is left of the page moves whole to the next page, unless it
// is taller than a whole page; then it is printed in parts, the lines that
// fit now and the rest on the following pages, each part under its label.
#include <vector>

namespace print {

struct TimetableRowPart {
  bool newPageBefore = false;  // the page is closed and the next one headed first
  int firstLine = 0;           // the first text line of the row in this part
  int lines = 0;
};
struct TimetableRowPlan {
  std::vector<TimetableRowPart> parts;
  int linesLeftAfter = 0;
};

// A row of rowLines text lines takes one line more on the page. linesLeft is
// what the page still holds; pageCapacity what a page holds below its
// heading (at least 1).
TimetableRowPlan PlaceTimetableRow(int rowLines, int linesLeft, int pageCapacity);

}  // namespace print
