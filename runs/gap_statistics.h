#pragma once
// The gap statistics of a scoring record on one line of the run panel:
// "Huec:" the total of gaps, "MáxH:" the worst figure of one teacher and
// "NºPr:" how many teachers have it, three fields 12 columns apart. The
// timetable editor shows the same line in its empty unit pane.
#include <cstdint>

#include "runs/panel_surface.h"

namespace runs {

// The records of the gap scoreboard a line can show.
enum GapSlot : int {
  kGapSlotCurrent = 0,  // the current timetable
  kGapSlotMinimumOne = 1,
  kGapSlotMinimumTwo = 2,
  kGapSlotMinimumThree = 3,  // its worst excess over the teachers' allowances
  kGapSlotLastScored = 4,    // the last scoring by type
};

// The three labels at column, one every 12 columns; "Min.:" and "MáxM:" for
// the current timetable and minima I and II while gaps count in minutes.
void DrawGapLabels(PanelSurface& surface, int column, int line, int slot);
// The slot's total in a box of 6 columns, its worst figure in a box of 3
// columns 12 further and the number of teachers 12 further; "--" for a
// record not scored yet.
void DrawGapValues(PanelSurface& surface, int column, int line, int slot);
// The labels at column and the values 5 columns further.
void DrawGapStatistics(PanelSurface& surface, int column, int line, int slot);

}  // namespace runs
