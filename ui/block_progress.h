#pragma once
// The progress of the block processing, drawn on line 17 of the main
// window's client area (the clock of long operations is on line 19): the
// label "Bloque nº: " and the number of the block being processed.

namespace ui {

// Draws the label and remembers where the number goes.
void DrawBlockNumberLabel();
// Draws a block's number, padded to five characters, after the label.
void DrawBlockNumber(int block);
// Draws both again (the run panel's repaint): the number when the model's
// current block number is a valid block.
void RedrawBlockProgress();

}  // namespace ui
