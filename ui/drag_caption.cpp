// The drag caption ProgDatCas: the moved element's cell that follows the
// mouse while an element is dragged in the list pane.
#include "data/data_state.h"
#include "data/data_window.h"
#include "data/measures.h"
#include "model/model.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "services/work_window.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"

namespace data {
namespace {

// Outside the data window's list: the caption's title, highlighted.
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
    platform::Canvas canvas = platform::BeginPaint(caption, info);
    const DataWindowState& w = DataWindow();
    if (platform::ParentOf(caption) != ListPaneHandle()) {
      PaintOwnTitle(canvas, caption);
    } else if (w.movedElement >= 0) {
      const ElementListState& l = ListPane();
      const platform::Rect cell{0, 0, l.columnWidth - CurrentMeasures().lw / 2, l.rowHeight};
      services::SetSystemColours(canvas, 1);
      canvas.FillRect(cell, platform::SolidBrush(platform::SystemColour(platform::SysColour::Highlight)));
      ui::DrawElementText(canvas, cell, w.kind, model::OrderPositionOf(w.kind, w.movedElement),
                          ui::ListRowWord(w.kind));
      services::SetSystemColours(canvas, 0);
    }
  }
  platform::EndPaint(caption, info);
}

}  // namespace

bool RegisterDragCaptionClass() {
  static const services::WorkWindowClass kCaption[] = {{kDragCaptionClass, ProgDatCasWndProc, false}};
  return services::RegisterWorkWindowClasses(kCaption);
}

std::intptr_t ProgDatCasWndProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::SetFocus:
      if (ListPaneHandle() != platform::kNoWindow) platform::GiveFocus(ListPaneHandle());
      return 0;
    case platform::Msg::Paint: OnPaintCaption(m.window); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace data
