#pragma once
// The controls and keys that the editors' dialog templates give the same id:
// the Accept, Cancel, help and search buttons, the F2 and F12 commands, and
// the element list with its labels and the states its rows are drawn in.
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/types.h"
#include "services/key_hook.h"

namespace editors {

constexpr int kCancelButton = 2;
constexpr int kAcceptButton = 110;
constexpr int kSearchButton = 999;
constexpr int kHelpButton = 1161;
constexpr int kSearchKey = services::KeyCommand(platform::key::kF2);
constexpr int kNotesKey = services::KeyCommand(platform::key::kF12);

// The line that names the element whose condition is edited.
constexpr int kElementLineLabel = 98;

// The element list and the labels beside it: the caret's row number, the
// element count and the description of the element under the caret.
constexpr int kListControl = 200;
constexpr int kCaretNumberLabel = 100;
constexpr int kElementCountLabel = 102;
constexpr int kUnderCaretLabel = 103;

// The colour states of a list row besides ui::kColourBySelection: the
// edited element and a row that may not be chosen.
constexpr int kEditedRowState = 1;
constexpr int kGreyRowState = 10;
// The text flags of the plain owner-drawn rows.
constexpr unsigned kTextRowFlags = 0xC5;

inline platform::WindowHandle ListControl(platform::WindowHandle dialog) {
  return platform::DialogItem(dialog, kListControl);
}

}  // namespace editors
