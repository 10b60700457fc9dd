// The drag caption in the data window's list: the moved element's cell,
// which follows the mouse while an element is dragged; the focus it is
// given goes to the list.
#include "data/data_state.h"
#include "data/data_window.h"
#include "data/measures.h"
#include "platform/window.h"
#include "services/system_colours.h"
#include "ui/drag_caption.h"

namespace data {

void HostDragCaptionInList() {
  ui::DragCaptionHost& host = ui::DragCaptionHosting();
  host.paint = [](platform::Canvas& canvas, platform::WindowHandle caption) {
    if (platform::ParentOf(caption) != ListPaneHandle()) return false;
    const DataWindowState& w = DataWindow();
    if (w.movedElement < 0) return true;
    const ElementListState& l = ListPane();
    const platform::Rect cell{0, 0, l.columnWidth - CurrentMeasures().lw / 2, l.rowHeight};
    services::SetSystemColours(canvas, 1);
    canvas.FillRect(cell, platform::SolidBrush(platform::SystemColour(platform::SysColour::Highlight)));
    DrawListCellText(canvas, cell, w.kind, w.movedElement);
    services::SetSystemColours(canvas, 0);
    return true;
  };
  host.takeFocus = [] {
    if (ListPaneHandle() != platform::kNoWindow) platform::GiveFocus(ListPaneHandle());
  };
}

}  // namespace data
