#pragma once
// The print records of a timetable or of the settings file that this program
// did not write keep every width 0; the sheets that read them then start
// from the widths the timetable views use, as "Valores Ver Horario" gives
// them.
#include <span>

namespace print {

// When every width is 0, the first `count` take the view's widths 0, 1, ...
// (kinds, cell, extra width and height, ...), each brought within its
// bounds by `clamp`(index, value); true then. Widths kept stay as they are.
bool TakeViewWidthsWhenNoneKept(std::span<int> widths, int count, int (*clamp)(int index, int value));

}  // namespace print
