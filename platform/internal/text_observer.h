#pragma once
// Inside the window layer and its test driver: a look at every text drawn on
// a window or a control, as it is drawn, with its colour and where it went;
// for tests. Texts on bitmaps, printer pages and query canvases are told too
// (the observer tells them apart by the painter's device).
#include <functional>
#include <string_view>

#include "platform/types.h"

class QPaintDevice;
class QPainter;
class QRect;

namespace platform {

// The device the text went to (a widget, or the image of a window's
// surface), the box its characters take in the device's coordinates, the
// text (UTF-8) and its colour.
using TextObserver =
    std::function<void(const QPaintDevice* device, const QRect& box, std::string_view text, ColourRef colour)>;

// Null: nobody looks.
void SetTextObserver(TextObserver observer);
// Tells the observer, when there is one, of a text just drawn by the
// painter (the box in the painter's logical coordinates).
void ObserveText(const QPainter& painter, const QRect& box, std::string_view text, ColourRef colour);
// The same for a text a control draws in its own colours.
void ObserveText(const QPaintDevice* device, const QRect& box, std::string_view text, ColourRef colour);

}  // namespace platform
