// The numeric edits of the condition dialogs.
#include "editors/number_edits.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "ui/colour_schemes.h"

namespace editors {
namespace {

constexpr int kChangedValuesPair = 4;
constexpr int kChangedValuesView = 3;

}  // namespace

// The up-down control gets its buddy, range and position first. The number is then written to the
// edit itself, which also serves fields that have no up-down control.
void SetUpNumberEdit(platform::WindowHandle dialog, const NumberEdit& e, int value) {
  platform::SetEditLimit(platform::DialogItem(dialog, e.edit), e.digits);
  if (e.upDown != 0) {
    const platform::WindowHandle upDown = platform::DialogItem(dialog, e.upDown);
    platform::SetUpDownBuddy(upDown, platform::DialogItem(dialog, e.edit));
    platform::SetUpDownRange(upDown, e.low, e.high);
    platform::SetUpDownPosition(upDown, value);
  }
  platform::SetItemInt(dialog, e.edit, value);
}

int TypedNumber(platform::WindowHandle dialog, const NumberEdit& e) {
  bool ok = false;
  const int value = platform::ItemInt(dialog, e.edit, &ok);
  // With a range of 1 to 20, a typed 35 gives 20 and an empty edit gives 1. The low end must not
  // be above the high end, as std::clamp requires.
  return std::clamp(ok ? value : e.low, e.low, e.high);
}

// Reads the edit again because TypedNumber does not tell whether a number was there. An unreadable
// edit is rewritten even when the clamped value equals what the failed read returned.
void ClampTypedNumber(platform::WindowHandle dialog, const NumberEdit& e) {
  bool ok = false;
  const int typed = platform::ItemInt(dialog, e.edit, &ok);
  const int clamped = TypedNumber(dialog, e);
  if (!ok || typed != clamped) platform::SetItemInt(dialog, e.edit, clamped);
}

// The canvas serves only to look the colours up. A negative answer leaves info untouched.
std::intptr_t PaintValueNotByDefault(platform::ControlColourInfo* info) {
  platform::Canvas canvas = platform::QueryCanvas();
  if (ui::SetKindColours(canvas, kChangedValuesPair, kChangedValuesView) < 0) return 0;
  info->text = canvas.TextColour();
  info->background = canvas.BackColour();
  return 1;
}

// The comparison uses the clamped number, so an empty edit counts as neutral when the neutral
// value is the low end.
std::intptr_t PaintNumberEdit(platform::WindowHandle dialog, const NumberEdit& e, platform::ControlColourInfo* info) {
  if (info == nullptr || info->controlId != e.edit || TypedNumber(dialog, e) == e.neutral) return 0;
  return PaintValueNotByDefault(info);
}

}  // namespace editors
