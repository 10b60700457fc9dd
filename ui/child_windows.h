#pragma once
// The child windows a work window makes in its frame when it is created:
// controls (statics, lists, scroll bars) and panes of the program's own
// classes, visible, placed later by the window's layout.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/types.h"

namespace ui {

platform::WindowHandle MakeChildControl(platform::WindowHandle parent, platform::ControlKind kind, const char* className, int id,
                                        std::uint32_t style, const std::string& text = {});
// A static text without mnemonic prefixes, as the windows' header fields are.
platform::WindowHandle MakeChildStatic(platform::WindowHandle parent, int id, const std::string& text);
platform::WindowHandle MakeChildPane(platform::WindowHandle parent, const char* className, int id, std::uint32_t style);

// Tab and Shift+Tab in a work window: the keyboard goes to the next (or the
// previous) of the windows given, in turn from the one that has it (from the
// first when none of them has it).
void CycleChildFocus(const std::vector<platform::WindowHandle>& ring, bool backwards);

}  // namespace ui
