#pragma once
// The layout of the timetable view: the measures of its font, the table's
// extent in characters and lines, the scroll ranges, the title and the zoom.
namespace views {

// The character width and line height of the view font, with the extra
// tenths of the options.
void MeasureViewFont();
// The margins and the table's extent from the options, the orientation and
// the days and periods shown.
void ComputeViewLayout();
// The visible characters and lines of the child's client size and both
// scroll ranges.
void SetViewScrollRanges(int width, int height);
// The frame's title and the zoom in the status bar.
void SetViewTitle();
void ShowViewZoom();
// Zooms one step in (+1) or out (-1), or applies the zoom again (0).
void StepViewZoom(int step);

}  // namespace views
