// Dragging an element out of the side list onto a block. The left button
// held on an item and moved more than half a character across or half a
// line up or down begins the move of the item's element, coming from no
// block; the drag label shows at the item and follows the mouse over the
// window, the list pane scrolling at its edges as for a drag in the pane,
// and the release over a cell of a row drops the element there (replaced or
// copied as F9 does). A release elsewhere, or Escape, ends the move and
// changes nothing.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "blocks/window/block_edit_commands.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "platform/control_mouse.h"
#include "platform/controls.h"
#include "platform/drag.h"
#include "platform/message.h"
#include "platform/window.h"

namespace blocks {
namespace {

// A point of a child of the blocks window in the list pane's coordinates.
platform::Point InPane(platform::WindowHandle child, platform::Point at) {
  return platform::ToClient(BlocksWindow().pane, platform::ToScreen(child, at));
}

platform::Rect ItemInPane(int item) {
  const platform::WindowHandle list = BlocksWindow().sideList;
  const platform::Rect r = platform::ListItemRect(list, item);
  const platform::Point corner = InPane(list, {r.left, r.top});
  return {corner.x, corner.y, corner.x + r.Width(), corner.y + r.Height()};
}

void CancelSideListDrag() {
  EndBlockMove();
  RepaintBlocksPane();
}

// The move of the pressed item's element begins; the blocks window takes
// the mouse until the button goes up.
bool StartSideListDrag(platform::Point at) {
  BlocksWindowState& w = BlocksWindow();
  const int kind = SideListKind();
  const int element = model::ElementAtOrderPosition(kind, w.sidePressItem);
  if (element < 0) return false;
  platform::SetListCurrent(w.sideList, w.sidePressItem);
  w.pairBlock = kSideListPairBlock;
  w.pairOperation = kPairMove;
  w.moveKind = kind;
  w.moveElement = element;
  w.moveWordOffset = 0;
  ShowPendingOperation();
  w.drag.press = InPane(w.sideList, w.sidePress);
  ui::PlaceDragLabel(w.pane, w.drag, ItemInPane(w.sidePressItem), InPane(w.sideList, at));
  platform::InvalidateWindow(w.drag.label);
  const platform::WindowHandle window = w.window;
  platform::DragHandlers handlers;
  handlers.follow = [window](platform::Point p) { DragFieldInPane(InPane(window, p)); };
  handlers.drop = [window](platform::Point p) { DropDraggedField(InPane(window, p)); };
  handlers.cancel = CancelSideListDrag;
  if (platform::BeginDrag(window, std::move(handlers))) return true;
  CancelSideListDrag();
  return false;
}

// The right button shows the item's tip. The first move with the left
// button held records the item and the point; the press lasts until the
// button goes up.
bool SideListMouse(const platform::Message& m) {
  BlocksWindowState& w = BlocksWindow();
  if (m.id == platform::Msg::RightButtonDown) {
    // The press shows the tip and chooses no item.
    w.sidePressed = false;
    ShowSideListItemTip(m.point);
    return true;
  }
  const bool held = m.id == platform::Msg::MouseMove && (m.modifiers & platform::mod::kLeftButton) != 0;
  if (!held || SideListKind() < 0) {
    w.sidePressed = false;
    return false;
  }
  if (w.drag.active) return false;
  if (!w.sidePressed) {
    w.sidePressed = true;
    w.sidePress = m.point;
    w.sidePressItem = platform::ListCurrent(w.sideList);
    return false;
  }
  const int halfWidth = std::max(1, w.charWidth / 2);
  const int halfHeight = std::max(1, w.lineHeight / 2);
  if (std::abs(m.point.x - w.sidePress.x) <= halfWidth && std::abs(m.point.y - w.sidePress.y) <= halfHeight) return false;
  w.sidePressed = false;
  if (w.pairBlock != 0 || w.sidePressItem < 0) return false;
  return StartSideListDrag(m.point);
}

}  // namespace

void InstallSideListMouse() { platform::SetControlMouseFilterWithRightButton(BlocksWindow().sideList, SideListMouse); }

}  // namespace blocks
