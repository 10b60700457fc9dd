/*
 * Fills a print record's widths from the view only when all are 0, staying inside the span even
 * when `count` is larger.
 */
#include "print/view_widths.h"

#include <algorithm>
#include <cstddef>

#include "print/view_options.h"

namespace print {

bool TakeViewWidthsWhenNoneKept(std::span<int> widths, int count, int (*clamp)(int index, int value)) {
  if (std::any_of(widths.begin(), widths.end(), [](int w) { return w != 0; })) return false;
  const int taken = std::min(count, static_cast<int>(widths.size()));
  for (int w = 0; w < taken; ++w) widths[static_cast<std::size_t>(w)] = clamp(w, print::ViewWidth(w));
  return true;
}

}  // namespace print
