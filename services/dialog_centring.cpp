/*
 * Works out where dialogs go and moves them there. CentreDialog picks a reference rectangle and
 * leaves the arithmetic to CentredPosition, while PlaceDialogNearOwner uses it when the owner is
 * big enough and otherwise falls back on a position shared through RememberDialogPosition.
 */
#include "services/dialog_centring.h"

#include <limits>

#include "services/shell_state.h"
#include "platform/window.h"

namespace services {
namespace {

// Marks in x that no position has been remembered yet; y has no meaning then.
constexpr int kNoPosition = std::numeric_limits<int>::max();

platform::Point& RememberedPosition() {
  static platform::Point position{kNoPosition, 0};
  return position;
}

}  // namespace

platform::Point CentredPosition(const platform::Rect& window, const platform::Rect& reference,
                                const platform::Rect& screen) {
  // A 400 wide window over a reference at left 100 and 1000 wide gets x = 100 + 300 = 400. Unlike
  // y, x is not kept within the screen.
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
  // The purpose code overrides the owner; should there be no main window, the work area serves as
  // reference.
  if (state.dialogPurposeCode == kPurposeCentreOnMain) reference = state.mainWindow;
  const platform::Rect screen = platform::WorkArea();
  const platform::Rect referenceRect =
      reference != platform::kNoWindow ? platform::WindowRect(reference) : screen;
  const platform::Rect rect = platform::WindowRect(window);
  platform::PlaceWindow(window, CentredPosition(rect, referenceRect, screen));
  platform::SetZOrder(window, platform::ZOrder::Top);
  return true;
}

void PlaceDialogNearOwner(platform::WindowHandle dialog) {
  if (!platform::WindowExists(dialog)) return;
  const platform::WindowHandle owner = platform::OwnerOf(dialog);
  const platform::Rect rect = platform::WindowRect(dialog);
  if (owner != platform::kNoWindow) {
    const platform::Rect ownerRect = platform::WindowRect(owner);
    if (ownerRect.Width() >= rect.Width() && ownerRect.Height() >= rect.Height()) {
      CentreDialog(dialog);
      return;
    }
  }
  platform::Point at = RememberedPosition();
  // This first position is computed anew on each call until RememberDialogPosition stores one.
  if (at.x == kNoPosition) {
    const platform::Rect main = platform::WindowRect(ShellState().mainWindow);
    at = {main.left, main.top + 2 * ShellState().fonts.boldLineHeight};
  }
  platform::PlaceWindow(dialog, at);
}

void RememberDialogPosition(platform::WindowHandle dialog) {
  const platform::Rect rect = platform::WindowRect(dialog);
  RememberedPosition() = {rect.left, rect.top};
}

}  // namespace services
