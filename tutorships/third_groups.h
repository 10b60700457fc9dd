#pragma once
// The three-groups view of the common teachers window: beside the grid, for
// the groups of the selected cell, every other listed group as a third
// group with the common teachers of the three pairs together, in a band of
// its own that scrolls apart from the grid; and the search of the first
// triple with at most a number of common teachers.
#include <vector>

#include "platform/canvas.h"
#include "platform/types.h"

namespace tutorships {

struct ThirdGroupLine {
  int group = 0;
  int common = 0;  // the common teachers of the three pairs (each pair counted up to 9)
};

// The third groups of the two groups in the column order, or by fewest
// common teachers when the view flags ask.
std::vector<ThirdGroupLine> ThirdGroupsOf(int first, int second);
// Paints the band of the selected cell's third groups right of the x given,
// one line per visible row.
void PaintThirdGroups(platform::Canvas& canvas, int x);
// The commands of the band (1543 to 1548); false for any other.
bool OnThirdGroupsCommand(platform::WindowHandle window, int command);
bool ThirdGroupsCommandBuilt(int command);
// The first triple, in the column order, whose common teachers are at most
// the number: its groups selected in the grid and its third group first in
// the band. False when there is none.
bool GoToTripleAtMost(int most);

}  // namespace tutorships
