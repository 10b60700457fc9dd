#pragma once
// The row bands of a printed listing: the frame and lines of the band (those
// of a printed timetable row), the thick separators where a day or the shift
// changes between two columns, and the alternate shading of the columns, by
// row, by column or by day, in the two colours kept in the preferences.
#include "platform/types.h"

namespace print {

// Separators between a column and the one before it.
constexpr int kNoColumnBreak = 0;
constexpr int kDayColumnBreak = 1;
constexpr int kShiftColumnBreak = 2;

// One row band of table `index` from (x, y): `columns` columns of the page
// starting at shown column `first`, in a grid style and band part. A shading
// value below 0 leaves the cells unshaded; with row shading it is the row's
// shade.
void DrawListingRowGrid(int x, int y, int cellWidth, int bandHeight, int columns, int style, int part, int index,
                        int first, int shading);
// The shading of the band's columns.
void FillListingColumns(int x, int y, int cellWidth, int cellHeight, int step, int visible, int index, int first,
                        int style, int shading);
// One shaded cell: the first or second listing background (by the shade's
// parity), less the rectangle's first pixel column and row.
void FillAlternateShade(int shade, platform::Rect rect);
// The separator before page column `column` of a strip starting at shown
// column `first`: a day separator or a shift separator when the options ask
// for them (listings by day, and by day and period), else none.
int ListingColumnBreak(int index, int first, int visible, int column);

}  // namespace print
