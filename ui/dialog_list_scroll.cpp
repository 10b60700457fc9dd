/*
 * Keeps the first visible column of a list dialog in step with its scroll bar. The offset and
 * maximum are one static state shared by the dialogs that use it, so a dialog sets its maximum and
 * calls ResetDialogScroll before it handles scroll messages.
 */
#include "ui/dialog_list_scroll.h"

#include <algorithm>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"

namespace ui {
namespace {

constexpr int kScrolledList = 200;
constexpr int kPageColumns = 5;

}  // namespace

DialogListScroll& DialogListOffset() {
  static DialogListScroll scroll;
  return scroll;
}

void ResetDialogScroll(platform::WindowHandle dialog) {
  DialogListScroll& s = DialogListOffset();
  s.offset = 0;
  platform::SetScrollControl(platform::DialogItem(dialog, kDialogScrollBar), 0, s.maximum, 0, 0);
}

int HandleDialogScroll(platform::WindowHandle dialog, platform::ScrollCode code, int thumbPosition, int bar) {
  using platform::ScrollCode;
  DialogListScroll& s = DialogListOffset();
  int offset = s.offset;
  switch (code) {
    case ScrollCode::LineUp: offset -= 1; break;
    case ScrollCode::LineDown: offset += 1; break;
    case ScrollCode::PageUp:
    case ScrollCode::Top: offset -= kPageColumns; break;
    case ScrollCode::PageDown:
    case ScrollCode::Bottom: offset += kPageColumns; break;
    case ScrollCode::ThumbPosition:
    case ScrollCode::ThumbTrack: offset = thumbPosition; break;
    case ScrollCode::EndScroll: break;
  }
  // The inner max keeps the bounds in order, as std::clamp requires, when the maximum is negative.
  // With offset 3 and maximum 6, a page down asks for 8 and gets 6.
  offset = std::clamp(offset, 0, std::max(s.maximum, 0));
  const platform::WindowHandle list = platform::DialogItem(dialog, kScrolledList);
  if (offset != s.offset) {
    s.offset = offset;
    platform::SetScrollControlPosition(platform::DialogItem(dialog, bar), offset);
    platform::InvalidateWindow(list);
  }
  platform::GiveFocus(list);
  return s.offset;
}

// The sign is the reverse of HandleDialogScroll: up raises a value here, while there it lowers the
// offset.
int ScrollStepDirection(platform::ScrollCode code) {
  switch (code) {
    case platform::ScrollCode::LineUp:
    case platform::ScrollCode::PageUp: return 1;
    case platform::ScrollCode::LineDown:
    case platform::ScrollCode::PageDown: return -1;
    default: return 0;
  }
}

}  // namespace ui
