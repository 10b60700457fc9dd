#pragma once
// The rows of the level lists of the element choice dialogs: the level's
// five-character code and ":", and its name seven characters to the right.
#include "platform/message.h"

namespace ui {

// Paints row `item.item` (the level) of a level list of the kind, in the
// highlight colours when selected.
void DrawLevelLabelRow(const platform::DrawItemInfo& item, int kind);

}  // namespace ui
