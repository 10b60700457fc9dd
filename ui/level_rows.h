#pragma once
// The level and type lists of the element choice dialogs: their rows and
// columns; a level row shows the level's five-character code and ":", and
// its name seven characters to the right.
#include "platform/message.h"
#include "platform/types.h"

namespace ui {

// The rows of a kind's level and type lists.
constexpr int kLevelRows = 63;
constexpr int kTypeRows = 16;

// Paints row `item.item` (the level) of a level list of the kind, in the
// highlight colours when selected.
void DrawLevelLabelRow(const platform::DrawItemInfo& item, int kind);

// Fills a choice dialog's level list (63 rows, each the first character of
// the level's label, for type-ahead) and type list (the 16 type texts, "a:"
// and the name), in columns of 45 and 40 character widths of `unit`; the type
// columns are as wide as the longest type text when two then stand whole side
// by side, and never end inside the list, so that no type shows cut.
void FillLevelAndTypeLists(platform::WindowHandle levels, platform::WindowHandle types, int kind, int unit);

}  // namespace ui
