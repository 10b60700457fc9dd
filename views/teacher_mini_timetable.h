#pragma once
// A teacher's week drawn small in the units pane of a move: the title, the
// day numbers and period labels, and each cell with the colour of its state
// or, where the move would change it, in highlight colours.
#include <cstdint>

#include "platform/canvas.h"

namespace views {

struct MiniTimetableGeometry {
  platform::Point origin;  // top left corner of the title
  int cellWidth = 0;
  int cellHeight = 0;
};
// The size the mini timetable of a week takes with the geometry.
platform::Point MiniTimetableSize(const MiniTimetableGeometry& g);
// `after`: the teacher's row of the working timetable as the move would leave it.
void PaintTeacherMiniTimetable(platform::Canvas& dc, int teacher, const std::int16_t* after, const MiniTimetableGeometry& g);

}  // namespace views
