#pragma once
// The dialog that edits the sort order of the blocks or units list.
#include <cstdint>

#include "platform/types.h"

namespace ui {

// OrdenarBloUni over the sort order of the 52-byte state (list kind 4
// blocks, 6 units), the caption ending with string titleId: 1 accepted, -1
// cancelled. The state's keys and options change while the user works; a
// caller that cancels puts them back.
int EditListSortOrder(platform::WindowHandle owner, int titleId, int listKind, std::uint8_t* state);

}  // namespace ui
