#pragma once
// "ListadoImpreHor", the option sheet of the printed listings: the elements,
// the days and periods (by day and period: the cells of the week, marked on
// the ticked days by the period buttons and rows), the widths of the texts
// in the cells, the spacing, grid and background options, the hour types,
// the level-63 elements, the term and where the output goes.
#include "platform/types.h"

namespace print {

// Runs the sheet for the listing's kind and mode (those of the working
// values). Accepting stores the choices in the listing's record, the
// working values, the element, day and period marks, the hour-type filter
// and the output; the number of elements chosen, or -1 when cancelled. The
// term, the background colours and the cells marked for the listing by day
// and period change at once, cancelled or not.
int RunListingOptionsSheet(platform::WindowHandle owner);

}  // namespace print
