#pragma once
// The lines and labels of a week grid (days across, periods down) in a
// row-based report window, moved up by the rows the window has scrolled.
#include "platform/canvas.h"

namespace reports {

// First day at or below this: no day digits; exactly kScrolledGridNoLeftLabels
// also no period labels on the left. First period kScrolledGridNoPeriods: no
// period labels at all.
constexpr int kScrolledGridNoDays = -100;
constexpr int kScrolledGridNoLeftLabels = -101;
constexpr int kScrolledGridNoPeriods = -100;

// A line moved up by the window's scroll.
void DrawScrolledLine(platform::Canvas& canvas, int x1, int y1, int x2, int y2);

// The grid at (x, y) of `columns` days by `rows` periods, each cell `width`
// by `height`, labelled from the first day and period given: the day digit
// under each column, the period's label character left of its row and its
// mark character right of it, a double line above the first afternoon
// period; in the contrast pen, in the screen font's measures.
void DrawScrolledDayHourGrid(platform::Canvas& canvas, int x, int y, int width, int height, int columns, int rows,
                             int firstDay, int firstPeriod);

}  // namespace reports
