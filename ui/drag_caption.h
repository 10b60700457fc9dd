#pragma once
// The drag caption ProgDatCas: a cell that follows the mouse while an
// element or a row is dragged. It shows its own title in the highlight
// colours, unless the window it lies in paints it (the data window's list
// shows the moved element there and takes the focus it is given).
#include <functional>

#include "platform/canvas.h"
#include "platform/types.h"

namespace ui {

constexpr const char* kDragCaptionClass = "ProgDatCas";

struct DragCaptionHost {
  // Paints the caption when it lies in the host's window: false when it
  // does not, and the caption shows its title.
  std::function<bool(platform::Canvas& canvas, platform::WindowHandle caption)> paint;
  // Where the focus given to a caption goes; unregistered, it stays.
  std::function<void()> takeFocus;
};
DragCaptionHost& DragCaptionHosting();

// Registers the class once; false when that fails.
bool RegisterDragCaptionClass();

}  // namespace ui
