/*
 * Paints the small window that follows a drag and passes on the focus it receives. Both tasks go
 * first to the functions in the shared DragCaptionHost; either may be empty, so each is tested
 * before it is called. Without a painter, or when it returns false, the caption draws its own
 * title.
 */
#include "ui/drag_caption.h"

#include "platform/window.h"
#include "services/system_colours.h"
#include "services/work_window.h"

namespace ui {
namespace {

void PaintOwnTitle(platform::Canvas& canvas, platform::WindowHandle caption) {
  platform::Rect cell = platform::ClientRect(caption);
  services::SetSystemColours(canvas, 1);
  canvas.FillRect(cell, platform::SolidBrush(platform::SystemColour(platform::SysColour::Highlight)));
  canvas.DrawText(cell, platform::WindowTitle(caption),
                  platform::kTextLeft | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix);
  services::SetSystemColours(canvas, 0);
}

void OnPaintCaption(platform::WindowHandle caption) {
  platform::PaintInfo info;
  {
    // The inner block ends the canvas's life before EndPaint is called for the window.
    platform::Canvas canvas = platform::BeginPaint(caption, info);
    const auto& paint = DragCaptionHosting().paint;
    // The painter must draw nothing when it returns false, or the title is painted over its work.
    if (!paint || !paint(canvas, caption)) PaintOwnTitle(canvas, caption);
  }
  platform::EndPaint(caption, info);
}

std::intptr_t DragCaptionProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::SetFocus:
      if (const auto& take = DragCaptionHosting().takeFocus) take();
      return 0;
    case platform::Msg::Paint: OnPaintCaption(m.window); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace

DragCaptionHost& DragCaptionHosting() {
  static DragCaptionHost host;
  return host;
}

bool RegisterDragCaptionClass() {
  static const services::WorkWindowClass kCaption[] = {{kDragCaptionClass, DragCaptionProc, false}};
  return services::RegisterWorkWindowClasses(kCaption);
}

}  // namespace ui
