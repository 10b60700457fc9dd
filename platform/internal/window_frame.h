#pragma once
// Inside the window layer only: the menu bar and scroll bars around a
// window's client area. No Qt header here.
#include "platform/window.h"

class QMenuBar;
class QScrollBar;
class QWidget;

namespace platform {

constexpr const char* kFrameCaptionName = "vako-caption";
constexpr const char* kFrameMenuBarName = "vako-menu-bar";
// The property of a Qt menu that holds the handle of the popup it shows.
constexpr const char* kPopupHandleProperty = "vako-popup";
constexpr const char* kFrameHBarName = "vako-hscroll";
constexpr const char* kFrameVBarName = "vako-vscroll";

// A top-level window of this style has its caption bar drawn by the window
// layer (AddDrawnCaption), inside a one-pixel border, and no window
// manager's frame.
bool DrawsOwnCaption(std::uint32_t style);
void AddDrawnCaption(QWidget* window);
QWidget* FrameCaption(QWidget* widget);
QMenuBar* FrameMenuBar(QWidget* widget);
QScrollBar* FrameScrollBar(QWidget* widget, ScrollBarKind bar);
// Places the menu bar and scroll bars after a resize or a change of parts.
void LayoutFrame(QWidget* widget);

}  // namespace platform
