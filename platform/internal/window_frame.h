#pragma once
// Inside the window layer only: the menu bar and scroll bars around a
// window's client area. No Qt header here.
#include "platform/window.h"

class QMenuBar;
class QScrollBar;
class QWidget;

namespace platform {

constexpr const char* kFrameMenuBarName = "vako-menu-bar";
// The property of a Qt menu that holds the handle of the popup it shows.
constexpr const char* kPopupHandleProperty = "vako-popup";
constexpr const char* kFrameHBarName = "vako-hscroll";
constexpr const char* kFrameVBarName = "vako-vscroll";

QMenuBar* FrameMenuBar(QWidget* widget);
QScrollBar* FrameScrollBar(QWidget* widget, ScrollBarKind bar);
// Places the menu bar and scroll bars after a resize or a change of parts.
void LayoutFrame(QWidget* widget);

}  // namespace platform
