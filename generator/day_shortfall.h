#pragma once
// A teacher's days below a minimum of classes per day: the classes they
// miss. A day without classes counts as a day off instead while the days
// off, counted up from the days the teacher must have classes, stay below
// the days of the week.
#include "model/model.h"

namespace generator {

struct Shortfall {
  int missing = 0;
  int days = 0;
  int shortDays = 0;  // bit d: day d is short
};

// `count(d)`: the classes of day d.
template <typename Count>
Shortfall CountShortfall(int minimum, int daysOff, Count count) {
  Shortfall s;
  const int days = model::DayCount();
  for (int d = 0; d < days; ++d) {
    const int n = count(d);
    if (n >= minimum) continue;
    if (n == 0 && daysOff < days) {
      ++daysOff;
      continue;
    }
    s.missing += minimum - n;
    ++s.days;
    s.shortDays |= 1 << d;
  }
  return s;
}

}  // namespace generator
