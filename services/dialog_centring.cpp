#include "services/dialog_centring.h"

#include "services/shell_state.h"
#include "platform/window.h"

namespace services {

platform::Point CentredPosition(const platform::Rect& window, const platform::Rect& reference,
                                const platform::Rect& screen) {
  const int x = reference.left + (reference.Width() - window.Width()) / 2;
  int y = reference.top + (reference.Height() - window.Height()) / 2;
  if (y < screen.top) y = screen.top;
  if (y + window.Height() > screen.bottom) y = screen.bottom - window.Height();
  return {x, y};
}

bool CentreDialog(platform::WindowHandle window) {
  if (!platform::WindowExists(window)) return false;
  const auto& state = ShellState();
  platform::WindowHandle reference = platform::OwnerOf(window);
  if (state.dialogPurposeCode == kPurposeCentreOnMain) reference = state.mainWindow;
  const platform::Rect screen = platform::WorkArea();
  const platform::Rect referenceRect =
      reference != platform::kNoWindow ? platform::WindowRect(reference) : screen;
  const platform::Rect rect = platform::WindowRect(window);
  platform::PlaceWindow(window, CentredPosition(rect, referenceRect, screen));
  platform::SetZOrder(window, platform::ZOrder::Top);
  return true;
}

}  // namespace services
