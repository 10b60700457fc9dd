/*
 * Computes, for a teacher, day and half-day, the span of periods the gap-removal runs work with,
 * and stores it as two signed bytes. BuildTeacherWindows fills the table; after that
 * StepTeacherClassRange recomputes one window per placed or removed class, compares it with the
 * stored one and books the difference between the teacher's allowance and the shared pool.
 * FindTeacherHalfDayRange does the computing for both. It reads the timetable row, so the row must
 * be up to date before a step, and the stored window must still be the old one.
 */
#include "generator/teacher_windows.h"

#include <cstdint>

#include "generator/engine_tables.h"
#include "generator/run_state.h"
#include "generator/window_steps.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "services/random.h"

namespace generator {
namespace {

constexpr int kEntryBand = 1;
constexpr int kExitBand = 2;
constexpr int kShortHalf = 3;  // a half-day of at most this many periods keeps its whole window

// The ranges are inclusive pairs, one per half: a half running from period 6 to 8 gives 8 - 6 + 1
// = 3 and counts as short.
int HalfPeriods(int half) {
  const auto& ranges = model::DayTables().dayHalfRanges;
  return ranges[2 * half + 1] - ranges[2 * half] + 1;
}

bool WholeDay(int teacher) { return model::DayTables().dayHalfCount == 2 && model::HasTeacherTwoShiftsFlag(teacher) != 0; }

const std::int16_t* DayRow(int teacher, int day) {
  return model::GetElementTimetableRow(model::kTeachers, teacher) + day * model::PeriodsPerDay();
}

// The half-day's class periods of the day, or the whole day's.
HalfDayWindow DefaultWindow(int day, int half, bool whole) {
  // Four bounds per day: first and last of the morning, then of the afternoon. The whole day
  // therefore runs from bound 0 to bound 3.
  const auto& bounds = model::DayTables().dayClassBounds[static_cast<std::size_t>(day)];
  if (whole) return {bounds[0], bounds[3]};
  return {bounds[2 * half], bounds[2 * half + 1]};
}

// The first and last period holding a class inside the window; empty when
// none does.
HalfDayWindow ClassesIn(const std::int16_t* row, HalfDayWindow w) {
  // Only positive entries are classes; zero and negative ones are passed over. The backward scan
  // needs no bound of its own, because it stops at f at the latest.
  int f = w.first;
  while (f <= w.last && row[f] <= 0) ++f;
  if (f > w.last) return {1, 0};
  int l = w.last;
  while (row[l] <= 0) --l;
  return {f, l};
}

// Closes one side of the default window around the classes f..l.
void CloseOneSide(const std::int16_t* row, HalfDayWindow& w, HalfDayWindow classes, int half, bool whole) {
  // A negative row entry at an outer period counts as taken. Depending on these ends and on the
  // bands of the outermost classes, at most one side is pulled in: a window 0..6 with classes 2..4
  // becomes 2..6 or 0..4, or stays as it is.
  const auto& band = model::DayTables().periodBandClass;
  const HalfDayWindow d = w;
  const bool firstTaken = row[d.first] < 0;
  const bool lastTaken = row[d.last] < 0;
  const bool exitAtLast = band[static_cast<std::size_t>(classes.last)] == kExitBand;
  const bool entryAtFirst = band[static_cast<std::size_t>(classes.first)] == kEntryBand;
  if (whole) {
    if (firstTaken || exitAtLast) {
      w.first = classes.first;
    } else if (HalfPeriods(1) > kShortHalf || lastTaken) {
      w.last = classes.last;
    }
    return;
  }
  if (HalfPeriods(half) <= kShortHalf) return;
  auto closeLast = [&] {
    if (!entryAtFirst && !lastTaken) return false;
    w.last = classes.last;
    return true;
  };
  auto closeFirst = [&] {
    if (!firstTaken && !exitAtLast) return false;
    w.first = classes.first;
    return true;
  };
  // The draw only decides which side is tried first. When just one side meets its condition, that
  // side closes either way; when both do, the draw decides, so equal rows can give different
  // windows.
  if (services::RandomBelow(2) == 0) {
    if (!closeLast()) closeFirst();
  } else if (!closeFirst()) {
    closeLast();
  }
}

std::int8_t* WindowSlot(int teacher, int day, int half) {
  std::vector<std::int8_t>& table = Placement().teacherShiftRanges;
  // Four bytes per day, two per half: day 2, second half, starts at byte 10 of the teacher's part.
  // A negative teacher is turned away before the index is used.
  const std::size_t at = (static_cast<std::size_t>(teacher) * model::kMaxDays + static_cast<std::size_t>(day)) * 4 +
                         2 * static_cast<std::size_t>(half);
  return teacher >= 0 && at + 1 < table.size() ? table.data() + at : nullptr;
}

void StoreWindow(int teacher, int day, int half, HalfDayWindow w) {
  if (std::int8_t* slot = WindowSlot(teacher, day, half)) {
    slot[0] = static_cast<std::int8_t>(w.first);
    slot[1] = static_cast<std::int8_t>(w.last);
  }
}

bool ClassRangeKept(int teacher) {
  const RunState& run = Run();
  return run.gapRemovalMode != 0 && run.placingPhase == 0 && teacher >= 0 &&
         static_cast<std::size_t>(teacher) < run.teacherExtraGaps.size() && WindowSlot(teacher, 0, 0) != nullptr;
}

}  // namespace

int FindTeacherHalfDayRange(int teacher, int day, int half, bool twoShifts, HalfDayWindow& window) {
  const bool whole = twoShifts && model::DayTables().dayHalfCount == 2;
  const std::int16_t* row = DayRow(teacher, day);
  window = DefaultWindow(day, half, whole);
  const HalfDayWindow classes = ClassesIn(row, window);
  const int routine = Run().gapRemovalMode;
  const int gaps = At(Placement().teacherGapCount, teacher);
  // Loose windows need a routine above the configured number and a gap count not above the
  // configured maximum. Otherwise the window is exactly the span of the classes.
  const bool loose = routine > model::Condition(model::kWordAdjustmentRoutines) &&
                     gaps <= model::Condition(model::kWordAdjustmentMaxGaps);
  if (classes.empty()) {
    if (!whole && half == 1 && !ClassesIn(row, DefaultWindow(day, 0, false)).empty() &&
        !(HalfPeriods(1) <= kShortHalf && loose)) {
      // Swapping the ends marks the window empty: 5..8 becomes 8..5. A single period would stay
      // non-empty when swapped, so 5..5 becomes 5..4.
      window = {window.last, window.first == window.last ? window.first - 1 : window.first};
    }
    return 0;
  }
  if (!loose) {
    window = classes;
  } else {
    CloseOneSide(row, window, classes, half, whole);
  }
  return 1;
}

void BuildTeacherWindows() {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  const int halves = model::DayTables().dayHalfCount;
  for (int t = 1; t < teachers; ++t) {
    const bool whole = WholeDay(t);
    for (int d = 0; d < model::DayCount(); ++d) {
      HalfDayWindow w{};
      for (int h = 0; h < halves; ++h) {
        // For a whole-day teacher the second half stores the window of the first again.
        // Recomputing it could draw another side and make the two halves differ.
        if (!(whole && h == 1)) FindTeacherHalfDayRange(t, d, h, whole, w);
        StoreWindow(t, d, h, w);
      }
    }
  }
}

HalfDayWindow TeacherWindow(int teacher, int day, int half) {
  const std::int8_t* slot = WindowSlot(teacher, day, half);
  if (slot == nullptr) return {1, 0};
  return {slot[0], slot[1]};
}

void StepTeacherClassRange(int teacher, const ClassCell& c, int delta) {
  if (!ClassRangeKept(teacher)) return;
  RunState& run = Run();
  const bool whole = WholeDay(teacher);
  const int half = whole ? 0 : c.shift;
  // Read before StoreWindow below overwrites it, as the change is measured against this old
  // window.
  const HalfDayWindow stored = TeacherWindow(teacher, c.day, half);
  HalfDayWindow now{};
  const int found = FindTeacherHalfDayRange(teacher, c.day, half, whole, now);
  int moved = 0;  // from the teacher's allowance to the global one
  if (delta > 0) {
    const HalfDayWindow classes = ClassesIn(DayRow(teacher, c.day), DefaultWindow(c.day, half, whole));
    // One class in the span means the half-day was just opened, which costs a flat 1 instead of
    // counted steps. Removing the last class gives that 1 back.
    if (classes.first == classes.last) {
      moved = 1;
    } else {
      if (now.first < stored.first) moved += CountWindowSteps(teacher, c.day, now.first, stored.first);
      if (now.last > stored.last) moved += CountWindowSteps(teacher, c.day, stored.last, now.last);
    }
  } else if (found == 0) {
    moved = -1;
  } else if (stored.first < now.first) {
    moved = -CountWindowSteps(teacher, c.day, stored.first, now.first);
  } else if (now.last < stored.last) {
    moved = -CountWindowSteps(teacher, c.day, now.last, stored.last);
  }
  // What leaves the allowance enters the pool: with allowance 5, pool 2 and moved 1 they become 4
  // and 3. A removal has a negative moved and runs the other way.
  run.teacherExtraGaps[static_cast<std::size_t>(teacher)] = static_cast<std::int16_t>(run.teacherExtraGaps[static_cast<std::size_t>(teacher)] - moved);
  run.sharedGapPool += moved;
  StoreWindow(teacher, c.day, half, now);
  if (whole) StoreWindow(teacher, c.day, 1, now);
}

}  // namespace generator
