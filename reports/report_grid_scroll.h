#pragma once
// The scrolling of the report grid in its pane (child 25 of the work
// window): the scroll ranges after the counts or the visible size changed,
// bringing a row and a column element into view after a search, and the
// return to the top left corner.
#include "platform/message.h"

namespace reports {

constexpr int kGridPaneId = 25;

// Sets both scroll ranges of the pane from the counts less the visible ones
// (without redrawing), keeps the first row and column within them and the
// cursor on its row and column (cursor row -1 when there are no rows), and
// sets the scroll positions of the bars that have a range.
void SetGridScrollRanges();
// Finds the first row showing rowKey and the first column showing
// columnKey; when both are there, moves the first row and column just
// enough to show them, gives their positions relative to the first ones,
// tells the pane of each axis that moved and has a range, and returns 1 when
// anything moved. A key not found leaves everything and gives the cursor.
int ScrollGridToKeys(int rowKey, int columnKey, int& column, int& row);
// The first row and column and the cursor back to 0.
void ResetGridScroll();
// A scroll message of the pane (vertical or horizontal): by a line, by the
// visible count, to either end or to the thumb, within the range; the bar,
// the header buttons and the pane follow.
void ScrollGridPane(const platform::Message& m);
// The mouse wheel over a grid window: a line up or down the pane, across
// with Ctrl.
void ScrollGridPaneByWheel(platform::WindowHandle pane, const platform::Message& wheel);

}  // namespace reports
