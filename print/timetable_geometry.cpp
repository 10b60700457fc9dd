// Measures of a printed timetable across the page.
#include "print/timetable_geometry.h"

#include <algorithm>

namespace print {
namespace {

constexpr int kMaxTimetableMarginMm = 20;
constexpr int kFirstKindFontCategory = 1;

}  // namespace

int CombinedCellWidth(const TimetableWidths& widths) {
  return std::max(widths.cell, *std::max_element(widths.items.begin(), widths.items.end()));
}

int TimetableFontCategories(const TimetableWidths& widths) {
  int mask = 1;
  for (int kind = 0; kind < static_cast<int>(widths.items.size()); ++kind) {
    // Bit 0 is the general category and kind k sets bit k + 1: widths 3, 0, 4, 0 give 1 + 2 + 8 =
    // 11.
    if (widths.items[static_cast<std::size_t>(kind)] != 0) mask |= 1 << (kind + kFirstKindFontCategory);
  }
  return mask;
}

int TimetableCharsNeeded(int cellWidth, int columns) {
  return (cellWidth + 1) * columns + kTimetableLabelChars;
}

TimetablePageGeometry MeasureTimetablePage(int pageWidth, int pageWidthMm, int charWidth, int cellWidth,
                                           int columns, int besideGridChars) {
  TimetablePageGeometry geometry;
  if (charWidth <= 0) return geometry;
  const int column = (cellWidth + 1) * charWidth;
  const int room = pageWidth - besideGridChars * charWidth;
  geometry.columnsPerPage = column > 0 ? std::min(room / column, columns) : 0;
  const int maxMargin = pageWidthMm > 0 ? pageWidth * kMaxTimetableMarginMm / pageWidthMm : 0;
  // With a page of 2000 units and 200 mm, characters of 20, cells of 9 and 5 columns, the room is
  // 1840 and the grid 1000. Half the rest would be 420, but 20 mm allow only 200, which leaves 90
  // characters per line.
  geometry.leftMargin = std::clamp((room - geometry.columnsPerPage * column) / 2, 0, std::max(maxMargin, 0));
  geometry.charsPerLine = (pageWidth - geometry.leftMargin) / charWidth;
  return geometry;
}

int FootnoteEntriesPerLine(int charsPerLine, int charWidth, int footnoteCharWidth, int w, int f) {
  if (footnoteCharWidth <= 0) return 1;
  // The line is converted to footnote characters first: 90 characters of 20 units hold 120 of 15,
  // so w 3 and f 10 give 120 / 17 = 7 entries.
  return std::max(1, (charsPerLine * charWidth / footnoteCharWidth) / (w + f + 4));
}

}  // namespace print
