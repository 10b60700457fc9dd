#pragma once
// The measures of a printed timetable: the cell width that holds every
// kind's text, the characters a line needs, the columns of days (or
// periods) that fit across a page with the 7-character label column, the
// margin that centres them, and the columns of the footnotes.
#include <array>
#include <cstdint>

namespace print {

// The label column and the blanks around the grid, in characters.
constexpr int kTimetableLabelChars = 7;
constexpr int kTimetableBesideGridChars = 8;

// The widths of the four kinds' texts (subjects, groups, rooms, teachers)
// and of the cell.
struct TimetableWidths {
  std::array<int, 4> items{};
  int cell = 0;
};
// The cell width grown to the widest of the kinds' texts.
int CombinedCellWidth(const TimetableWidths& widths);
// The font categories of the printer set-up: the general one and one per
// kind printed in the cells (1 subjects ... 4 teachers).
int TimetableFontCategories(const TimetableWidths& widths);
// Characters a line needs: the label column and the grid.
int TimetableCharsNeeded(int cellWidth, int columns);

struct TimetablePageGeometry {
  int columnsPerPage = 0;  // at most the timetable's columns
  int leftMargin = 0;      // device units
  int charsPerLine = 0;
};
// Page width and character width in device units; the page width in
// millimetres bounds the margin to 20 mm. Beside the grid stand the label
// column and its blanks (the listings: their name column).
TimetablePageGeometry MeasureTimetablePage(int pageWidth, int pageWidthMm, int charWidth, int cellWidth,
                                           int columns, int besideGridChars = kTimetableBesideGridChars);

// Footnotes in columns: with w the kind's text width and f its footnote
// width, entries per line and the start of entry i (in footnote characters).
int FootnoteEntriesPerLine(int charsPerLine, int charWidth, int footnoteCharWidth, int w, int f);
inline int FootnoteEntryStart(int i, int w, int f) { return i * (w + f + 4) + 2; }

}  // namespace print
