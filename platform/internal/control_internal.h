#pragma once
// Inside the window layer only: what the control source files share. No Qt
// header here; the Qt types are declared.
#include <cstdint>
#include <string_view>

#include "platform/internal/canvas_qt.h"
#include "platform/controls.h"
#include "platform/message.h"
#include "platform/types.h"
#include "platform/internal/window_registry.h"

class QPainter;
class QPalette;
class QRect;
class QString;
class QWidget;

namespace platform {

// Makes a new control widget one of our windows: handle, record (class name,
// id, style), geometry in the parent's client pixels, visibility and enabling
// from the style. Returns its handle.
WindowHandle AdoptControl(QWidget* widget, std::string_view className, int id, std::uint32_t style,
                          std::uint32_t exStyle, const Rect& pixels);

// The control's id and style as recorded.
int ControlId(const QWidget* widget);
std::uint32_t ControlStyle(const QWidget* widget);

// Sends the control's parent a message from the control (Command with the
// notify code; or any message, whose control field is filled in).
std::intptr_t NotifyParent(QWidget* control, int notifyCode);
std::intptr_t SendToParent(QWidget* control, Message message);

// The tallest font the text of a list box's rows was painted in so far
// (0: none painted, or not a list box).
int ListRowTextHeight(WindowHandle list);

// Asks the parent to paint an owner-drawn item on the painter. Returns the
// height of the tallest font the item's text was drawn in (0: no text).
int DrawOwnerItem(QWidget* control, QPainter& painter, DrawItemInfo& info);

// Asks the parent for the colours of a control (ControlColour); false when the
// parent left the defaults.
bool AskControlColours(QWidget* control, ControlColourKind kind, ControlColourInfo& colours);
// Before a control paints: the colours its parent answers to ControlColour,
// or the plain palette when it answers none; true when it answered.
bool ApplyAskedColours(QWidget* control, ControlColourKind kind, const QPalette& plain);

// Runs the control's key filter (SetControlKeyFilter) over a Qt key event:
// true when the filter swallowed it. A character the filter changed is
// delivered to the widget in place of the original.
bool RunControlKeyFilter(QWidget* control, void* qtKeyEvent);
// Installs the Qt event filter that feeds RunControlKeyFilter (done once per control).
void WatchControlKeys(QWidget* control);

// QtColour, QtRect and QtString come from canvas_qt.h.
Rect OurRect(const QRect& r);

// The widgets of each control kind, made by CreateControl (text UTF-8,
// style as in the template).
QWidget* MakeButtonWidget(QWidget* parent, const QString& text, std::uint32_t style);
QWidget* MakeStaticWidget(QWidget* parent, const QString& text, std::uint32_t style);
QWidget* MakeEditWidget(QWidget* parent, const QString& text, std::uint32_t style);
QWidget* MakeListWidget(QWidget* parent, std::uint32_t style);
// Asks the parent for the row height of an owner-drawn fixed list, once it is
// one of our windows (as lists are measured when they are made).
void MeasureFixedRows(QWidget* list);
QWidget* MakeComboWidget(QWidget* parent, std::uint32_t style);
QWidget* MakeScrollWidget(QWidget* parent, std::uint32_t style);
QWidget* MakeUpDownWidget(QWidget* parent, std::uint32_t style);
QWidget* MakeProgressWidget(QWidget* parent, std::uint32_t style);

// The widget behind a handle when it is of type T; null otherwise.
template <typename T>
T* ControlAs(WindowHandle handle) {
  return dynamic_cast<T*>(WidgetOf(handle));
}

}  // namespace platform
