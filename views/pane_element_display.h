#pragma once
// How the editor's grids and panes show an element: the mode of the
// information tip and the kind that stands for no element in it, the width of
// a cell's text tip and the colour-scheme bit that leaves out its cell mark,
// and the use of an element's own colours in a pane.

namespace views {

constexpr int kInfoTipMode = 6;
constexpr int kNoElementTip = 10;
constexpr int kCellTextWidth = 40;  // characters
constexpr int kNoCellMark = 0x04;
constexpr int kElementColourUse = 7;

}  // namespace views
