#pragma once
// Centring dialogs and other top-level windows on their reference window.
#include "platform/types.h"

namespace services {

// The purpose code with which the format-test dialog asks to be centred on the
// main window.
constexpr int kPurposeCentreOnMain = 136;

// Centres the window on its owner (the screen when it has none; the main
// window while the dialog purpose code is 136), keeping it vertically on the
// screen, and raises it. True when it was moved.
bool CentreDialog(platform::WindowHandle window);

// Centres a dialog over its owner when the owner is at least as wide and as
// high; otherwise moves it (size unchanged) to the position remembered last,
// or, the first time, to the main window's left edge, two text lines below
// its top.
void PlaceDialogNearOwner(platform::WindowHandle dialog);
// Remembers the dialog's top-left corner for the run.
void RememberDialogPosition(platform::WindowHandle dialog);

// The position CentreDialog gives a window of the given outer rectangle over
// a reference rectangle, on a screen work area.
platform::Point CentredPosition(const platform::Rect& window, const platform::Rect& reference,
                                const platform::Rect& screen);

}  // namespace services
