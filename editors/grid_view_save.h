#pragma once
// The grid view shared by the data window's grid panes, kept aside while
// the days-and-hours window paints its own grid through it.
namespace editors {

// With save, keeps the grid view shared by the grid panes (cursor, first
// day and period, rectangles) aside; without, puts the kept view back once.
// 0 when there was nothing to put back.
int SaveGridView(bool save);

}  // namespace editors
