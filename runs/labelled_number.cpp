/*
 * Draws a number behind a fixed label as one piece of right-aligned text.
 */
#include "runs/labelled_number.h"

#include <string>

namespace runs {

void DrawLabelledNumber(platform::Canvas& canvas, platform::Rect rect, int number) {
  canvas.DrawText(rect, "TU:" + std::to_string(number),
                  platform::kTextRight | platform::kTextSingleLine | platform::kTextNoPrefix);
}

}  // namespace runs
