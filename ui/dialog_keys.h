#pragma once
// The function keys the element dialogs answer alike, as the key commands
// they arrive as: F2 searches the list, Ctrl+F11 switches the list layout,
// F12 opens or closes the notes.
#include "platform/message.h"
#include "services/key_hook.h"

namespace ui {

inline constexpr int kSearchKey = services::KeyCommand(platform::key::kF2);
inline constexpr int kLayoutKey = services::KeyCommand(platform::key::kF11);
inline constexpr int kNotesKey = services::KeyCommand(platform::key::kF12);

}  // namespace ui
