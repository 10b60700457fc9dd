#pragma once
// The scrolling of a work window that shows the week as a grid of days
// across and periods down: the first day and period shown, how many fit,
// its two scroll bars, the arrow keys and the wheel.
#include "platform/message.h"
#include "platform/types.h"

namespace reports {

struct DayHourScroll {
  int firstDay = 0;
  int firstPeriod = 0;
  int visibleDays = 1;
  int visiblePeriods = 1;
  // The bars' Top and Bottom move back or on by the visible count, as a
  // page does, instead of to the ends.
  bool endsByPage = false;
};

// The ranges of both bars (0 when everything shows); the first day and
// period taken from those the timetable views last showed, kept within the
// ranges, and the bars' positions set. Run at every resize.
void SetDayHourScrollBars(platform::WindowHandle window, DayHourScroll& scroll);

// The scroll bars (line, page, top and bottom, thumb), the arrow keys (a day
// left or right, a period up or down) and the wheel (a day with Control, a
// period without; turning away from the user goes back); the window is
// repainted when the first day or period changed. True when the message was
// one of them.
bool HandleDayHourScroll(const platform::Message& m, DayHourScroll& scroll);

}  // namespace reports
