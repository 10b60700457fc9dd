#pragma once
// The ruled table of the listing of units on the page: its columns in the
// four layouts, the line moves with their frame and backgrounds, and the
// rows of one element.
#include <string>

#include "platform/canvas.h"
#include "platform/types.h"

namespace print {

// The table is 76 characters wide.
constexpr int kListingChars = 76;

// The columns by what they hold.
enum ListingColumn { kColNumbers, kColCounts, kColHours, kColSubject, kColTeacher, kColGroups, kColRoom, kListingColumns };

// Modes of AdvanceListLine.
constexpr int kFrameLine = 0;
constexpr int kNextLine = 1;
constexpr int kNextLineUnframed = -1;
constexpr int kDownOneLine = -2;
constexpr int kStopListing = -1;

// The heading cells and the vertical rules of the layout in use.
void DrawListingColumnHeadings();
// Moves and frames lines as the mode says; kStopListing when the job must
// stop.
int AdvanceListLine(int mode);
// A text (code page 1252) in a column's body cell of the current line,
// some characters in; bold when asked.
void DrawListingCell(int column, const std::string& text, bool bold = false, int charsIn = 0);
// A horizontal rule across the table at the current line, with the pen given.
void DrawListingRule(const platform::Pen& pen);

// The row background counter: its lowest bit picks the colour.
int& ListRowCounter();
// The dashed pen of the rules between rows of one cluster.
platform::Pen ListDashedPen();

// The rows of one element: the number of units listed, or kStopListing.
int PrintElementUnitRows(int kind, int element);

}  // namespace print
