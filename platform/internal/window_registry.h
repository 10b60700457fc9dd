#pragma once
// Inside the window layer only: the mapping between our window handles and
// the Qt widgets behind them.
#include "platform/types.h"

class QWidget;

namespace platform {

// The handle of a widget, registering it on first use; kNoWindow for null.
WindowHandle HandleOf(QWidget* widget);
// The widget behind a handle; null for kNoWindow or a destroyed window.
QWidget* WidgetOf(WindowHandle handle);
// The handle of a widget that has one; kNoWindow otherwise (registers nothing).
WindowHandle KnownHandleOf(const QWidget* widget);
// Drops a handle: WidgetOf gives null for it from now on.
void ForgetHandle(WindowHandle handle);

}  // namespace platform
