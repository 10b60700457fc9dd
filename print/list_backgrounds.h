#pragma once
// The two alternating row backgrounds of the printed lists and listings,
// kept in the preferences with their colour bits flipped (so that 0 is
// white), and the colour buttons of the option dialogs that choose them.
#include <cstdint>

#include "platform/message.h"
#include "platform/types.h"

namespace print {

std::uint32_t ListBackground(int slot);
void SetListBackground(int slot, std::uint32_t colour);
// The colour chooser on the slot's colour; a chosen colour is kept and the
// dialog's button repainted.
void ChooseListBackground(platform::WindowHandle dialog, int slot, int buttonId);
// The button of a slot: its colour in a sunken frame.
void DrawListBackgroundButton(const platform::DrawItemInfo& item, int slot);

}  // namespace print
