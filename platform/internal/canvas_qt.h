#pragma once
// Inside the window layer only: the bridge between Canvas and Qt painters.
// No Qt header here; the types are declared.
#include <functional>
#include <string_view>

#include "platform/canvas.h"

class QColor;
class QFont;
class QImage;
class QPainter;
class QRect;
class QString;

namespace platform {

// Conversions between our plain types and Qt's.
QColor QtColour(ColourRef colour);
ColourRef ColourOfQt(const QColor& colour);
QRect QtRect(const Rect& rect);
QString QtString(std::string_view utf8);

// Wraps a painter that is already active on its device (a widget in its paint
// event, an image, a printer page). The Canvas does not own the painter and
// must be destroyed before the painter ends. Selections made through the
// Canvas are undone on its destruction.
Canvas CanvasOnPainter(QPainter& painter);

// The Qt font behind a Font.
const QFont& QtFontOf(const Font& font);
// The image behind a Bitmap (null image for a null bitmap).
QImage& QtImageOf(const Bitmap& bitmap);

// Changes one system colour in the window system's palette (the test
// driver uses it to try the program under other colour schemes).
void SetSystemColourInPalette(SysColour which, ColourRef colour);

// How WindowCanvas reaches a window: the window layer registers where a
// window's shown pixels live and how to show a changed part of them.
struct WindowSurfaceHooks {
  std::function<QImage*(WindowHandle)> surfaceOf;                   // null: none
  std::function<void(WindowHandle, const Rect& changed)> changed;   // device units
  // The painter of the window's Paint in progress (null outside Paint): a
  // device takes one painter at a time, so drawing then goes through it.
  std::function<QPainter*(WindowHandle)> paintingPainterOf;
};
void SetWindowSurfaceHooks(WindowSurfaceHooks hooks);

}  // namespace platform
