/*
 * Keeps the first visible day and period of a week grid in step with the window's two scroll bars.
 * SetDayHourScrollBars loads the positions from the shared week grid view and sets the ranges;
 * HandleDayHourScroll then turns each message into a wanted position, which MoveFirst clamps and
 * applies. The visible counts must be set beforehand, since both ranges derive from them. Moves
 * stay in the caller's DayHourScroll and are not written back to the shared view here.
 */
#include "reports/day_hour_scroll.h"

#include <algorithm>

#include "model/model.h"
#include "platform/window.h"
#include "ui/element_week_grid.h"

namespace reports {
namespace {

using platform::ScrollBarKind;

// The last first day that still fills the window: 7 days with 5 visible give 2, so the first day
// runs from 0 to 2.
int DayRange(const DayHourScroll& s) { return std::max(model::DayCount() - s.visibleDays, 0); }
int PeriodRange(const DayHourScroll& s) { return std::max(model::PeriodsPerDay() - s.visiblePeriods, 0); }

void SetBar(platform::WindowHandle window, ScrollBarKind kind, int range, int& first) {
  first = std::clamp(first, 0, range);
  platform::ScrollBarState bar;
  bar.maximum = range;
  bar.position = first;
  platform::SetScrollBar(window, kind, bar);
}

// Moves the first position of one axis; true when it changed.
bool MoveFirst(platform::WindowHandle window, ScrollBarKind kind, int& first, int to, int range) {
  // Clamping before comparing means a push against either end changes nothing and causes no
  // repaint.
  to = std::clamp(to, 0, range);
  if (to == first) return false;
  first = to;
  platform::SetScrollBarPosition(window, kind, to);
  platform::InvalidateWindow(window);
  return true;
}

// The result may lie outside the range, as MoveFirst clamps it; a code not listed keeps the
// position.
int ScrolledTo(const platform::Message& m, int first, int visible, int range, bool endsByPage) {
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: return first - 1;
    case platform::ScrollCode::LineDown: return first + 1;
    case platform::ScrollCode::PageUp: return first - visible;
    case platform::ScrollCode::PageDown: return first + visible;
    case platform::ScrollCode::Top: return endsByPage ? first - visible : 0;
    case platform::ScrollCode::Bottom: return endsByPage ? first + visible : range;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: return m.scrollPosition;
    default: return first;
  }
}

}  // namespace

void SetDayHourScrollBars(platform::WindowHandle window, DayHourScroll& s) {
  const ui::WeekGridView& views = ui::WeekGrid();
  s.firstDay = views.firstDay;
  s.firstPeriod = views.firstPeriod;
  SetBar(window, ScrollBarKind::Horizontal, DayRange(s), s.firstDay);
  SetBar(window, ScrollBarKind::Vertical, PeriodRange(s), s.firstPeriod);
}

bool HandleDayHourScroll(const platform::Message& m, DayHourScroll& s) {
  const platform::WindowHandle w = m.window;
  auto days = [&](int to) { MoveFirst(w, ScrollBarKind::Horizontal, s.firstDay, to, DayRange(s)); };
  auto periods = [&](int to) { MoveFirst(w, ScrollBarKind::Vertical, s.firstPeriod, to, PeriodRange(s)); };
  switch (m.id) {
    case platform::Msg::HScroll: days(ScrolledTo(m, s.firstDay, s.visibleDays, DayRange(s), s.endsByPage)); return true;
    case platform::Msg::VScroll: periods(ScrolledTo(m, s.firstPeriod, s.visiblePeriods, PeriodRange(s), s.endsByPage)); return true;
    case platform::Msg::KeyDown:
      if (m.key == platform::key::kLeft) days(s.firstDay - 1);
      else if (m.key == platform::key::kRight) days(s.firstDay + 1);
      else if (m.key == platform::key::kUp) periods(s.firstPeriod - 1);
      else if (m.key == platform::key::kDown) periods(s.firstPeriod + 1);
      else return false;
      return true;
    case platform::Msg::MouseWheel: {
      // One step per message, whatever the size of the delta.
      const int step = m.wheelDelta > 0 ? -1 : 1;
      // When all the days already show, Control is ignored and the wheel moves the periods.
      if ((m.modifiers & platform::mod::kControl) != 0 && DayRange(s) > 0) {
        days(s.firstDay + step);
      } else {
        periods(s.firstPeriod + step);
      }
      return true;
    }
    default: return false;
  }
}

}  // namespace reports
