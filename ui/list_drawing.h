#pragma once
// What the owner-drawn lists and grids of the folder draw their rows with:
// the character width they measure columns in, the flags of a line of text,
// and the classic drawing styles of services::SetSystemColours.
#include <algorithm>

#include "platform/canvas.h"
#include "ui/element_list.h"

namespace ui {

inline int ListCharWidth() { return std::max(ElementLists().charWidth, 1); }

inline constexpr unsigned kRowTextFlags = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
// The row flags of DrawListItem for the period lists.
inline constexpr unsigned kPeriodRowFlags = 197;

inline constexpr int kStyleWindow = 0;
inline constexpr int kStyleHighlight = 1;

// The text and background colours of a cell of the blocks and units lists,
// and the fill that gives a cell its colours.
struct CellColours {
  platform::ColourRef text;
  platform::ColourRef back;
};
inline CellColours WindowCellColours() {
  return {platform::SystemColour(platform::SysColour::WindowText), platform::SystemColour(platform::SysColour::Window)};
}
inline CellColours HighlightCellColours() {
  return {platform::SystemColour(platform::SysColour::HighlightText), platform::SystemColour(platform::SysColour::Highlight)};
}
inline void FillListCell(platform::Canvas& canvas, const platform::Rect& rect, CellColours colours) {
  canvas.FillRect(rect, platform::SolidBrush(colours.back));
  canvas.SetTextColour(colours.text);
  canvas.SetBackColour(colours.back);
  canvas.SetBackMode(platform::BackMode::Transparent);
}

}  // namespace ui
