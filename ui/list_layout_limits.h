#pragma once
// Whether a layout command of an element list can still act.

namespace ui {

// Whether the layout command (kCmdWider, kCmdNarrower, kCmdTaller,
// kCmdLower) can still change the list's column width or row height.
bool ListLayoutCanChange(int listId, int commandId);

}  // namespace ui
