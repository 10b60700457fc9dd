#include "generator/gap_limit_marks.h"

#include <algorithm>
#include <array>

#include "generator/engine_tables.h"
#include "generator/run_state.h"
#include "generator/day_condition_tests.h"
#include "generator/teacher_condition_codes.h"
#include "generator/teacher_day_gaps.h"
#include "generator/teacher_marks.h"
#include "model/model.h"
#include "model/records/condition_words.h"

namespace generator {
namespace {

constexpr int kDailyGapsByte = 206;  // teacher record: "MxHuD"
constexpr int kNoDailyLimit = 48;
constexpr int kNoRoom = 1000;
constexpr int kNoClass = 255;        // the run's range of a shift without classes
constexpr int kShortStep = 5;        // moved units below which a change step marks softly

// What one count of the teacher's gaps gives both tests.
struct TeacherGaps {
  int total = 0;
  int keptOut = 0;  // classes the change step has taken out
  std::array<std::uint8_t, model::kMaxDays> perDay{};
  std::array<std::uint8_t, 4 * model::kMaxDays> ranges{};  // first and last class of each shift
  const std::int16_t* row = nullptr;
};

TeacherGaps CountGaps(const Evaluation& e, int teacher) {
  TeacherGaps g;
  const bool step = (e.options & kOptionChangeStep) != 0;
  g.total = CountTeacherDayGaps(teacher, g.perDay.data(), model::HasTeacherTwoShiftsFlag(teacher),
                                step ? &g.keptOut : nullptr, g.ranges.data());
  g.row = step ? Base().teacherScratchRow.data() : model::GetElementTimetableRow(model::kTeachers, teacher);
  return g;
}

// The first and last class of the shift, or of the day when the teacher's
// two shifts count as one (shift -1). None when first > last, or when last
// is 255: the period before an empty morning, as the gap count writes it.
struct Classes {
  int first;
  int last;
  bool any() const { return first <= last && last != kNoClass; }
};

Classes ClassesOf(const std::uint8_t* ranges, int day, int shift) {
  const std::uint8_t* r = ranges + 4 * day;
  if (shift >= 0) return {r[2 * shift], r[2 * shift + 1]};
  const bool morning = Classes{r[0], r[1]}.any();
  const bool afternoon = model::DayTables().dayHalfCount == 2 && Classes{r[2], r[3]}.any();
  if (!morning && !afternoon) return {1, 0};
  return {morning ? r[0] : r[2], afternoon ? r[3] : r[1]};
}

// The passes over a day: each shift, or the whole day as one.
struct Pass {
  int shift;  // -1: the whole day
  int start;
  int end;
};

template <typename Visit>
void ForEachPass(int teacher, Visit visit) {
  const int shifts = model::DayTables().dayHalfCount;
  if (shifts == 2 && model::HasTeacherTwoShiftsFlag(teacher)) {
    visit(Pass{-1, ShiftStart(0), ShiftEnd(1)});
    return;
  }
  for (int h = 0; h < shifts; ++h) visit(Pass{h, ShiftStart(h), ShiftEnd(h)});
}

int ProbePeriod(const Evaluation& e, int cell) { return e.callLevel == kLevelProbe ? cell % model::PeriodsPerDay() : -1; }

int WeeklyLimit(int teacher) { return At(Base().teacherWeekGapLimit[1], teacher, kNoWeeklyLimit); }

// The allowance of extra gaps the gap-removal routines give the teacher.
int GapRemovalAllowance(Evaluation& e, int teacher, const TeacherGaps& g) {
  const RunState& run = Run();
  const int n = e.chainLength;
  int a = 0;
  if (run.gapRemovalMode == 0) {
    const int x = std::max(TeacherPendingAllClasses(teacher) - g.keptOut, 0);
    a = WeeklyLimit(teacher) - (g.total - x);
    if (teacher == run.repairedTeacher) a -= run.repairedPenalty;
  } else if (run.gapRemovalMode == 1) {
    a = std::clamp(-e.gapPool, 0, n);
    e.gapPool += a;
  } else {
    const int own = At(run.teacherExtraGaps, teacher);
    if (own >= 1) {
      a = own - 1 + n;
    } else if (teacher == run.repairedTeacher) {
      a = own;
    } else if (run.gapRemovalMode == 2) {
      a = run.extraGapThreshold > WeeklyLimit(teacher) ? n : 0;
    } else if (run.gapRemovalMode == 8) {
      a = n;
    } else if (WeeklyLimit(teacher) <= model::Condition(model::kWordRecomposeMaxGaps)) {
      a = run.gapRemovalMode == 4 || e.gapPool < 0 ? n : 0;
    }
    return a;
  }
  if (g.total == 0 && a < 1) a = 1;
  return a;
}

// The chain may start strictly between lo and hi: the periods of the pass up
// to lo, and from hi (stepped back to the chain's start) on, are refused.
void MarkOutsideBounds(Evaluation& e, const Pass& pass, int day, int lo, int hi) {
  MarkPeriods(e, day, pass.start, std::min(lo, pass.end), kCodeImpossible);
  if (hi < 0 || hi >= model::PeriodsPerDay()) return;
  const int start = ChainStartPeriod(e, e.chainLength - 1, day, hi);
  MarkPeriods(e, day, start >= 0 ? start : pass.start, pass.end, kCodeImpossible);
}

void TestGapRemovalLimit(Evaluation& e, int teacher, const TeacherGaps& g, int cell) {
  const RunState& run = Run();
  if (run.placingPhase != 0 || e.selection) return;
  const int a = GapRemovalAllowance(e, teacher, g);
  const int n = e.chainLength;
  const int periods = model::PeriodsPerDay();
  const std::uint8_t* ranges = g.ranges.data();
  std::array<std::uint8_t, 4 * model::kMaxDays> windows{};
  if (run.gapRemovalMode >= 1) {
    // The teacher's windows (teacher_windows.h), -1 read as 255: none.
    const std::vector<std::int8_t>& table = Placement().teacherShiftRanges;
    const std::size_t at = static_cast<std::size_t>(teacher) * 4 * model::kMaxDays;
    if (at + 4 * model::kMaxDays > table.size()) return;
    std::copy_n(table.begin() + static_cast<std::ptrdiff_t>(at), windows.size(), windows.begin());
    ranges = windows.data();
  }
  for (int d = 0; d < model::DayCount(); ++d) {
    const std::int16_t* dayRow = g.row + d * periods;
    ForEachPass(teacher, [&](const Pass& pass) {
      const Classes c = ClassesOf(ranges, d, pass.shift);
      if (!c.any()) {
        if (a >= n) return;
        MarkPeriods(e, d, pass.start, pass.end, kCodeImpossible);
        return;
      }
      const int lo = PreviousFreeTeacherPeriod(teacher, dayRow, c.first, std::max(a, 0), ProbePeriod(e, cell));
      const int hi = NextFreeTeacherPeriod(teacher, dayRow, c.last, std::max(a, 0), ProbePeriod(e, cell));
      MarkOutsideBounds(e, pass, d, lo, hi);
    });
  }
}

// The weekly limit with the extra gaps the run gives this teacher.
int WeeklyRoom(Evaluation& e, int teacher, const TeacherGaps& g) {
  const RunState& run = Run();
  // The teacher's classes-plus-gaps byte as the working timetable copied it:
  // 0 keeps the teacher from the extra gaps.
  const int marker = At(Base().teacherClassGapLimit, teacher);
  int w = WeeklyLimit(teacher);
  const int given = run.extraGapsGiven + e.extraGapsGiven;
  if (run.placingLevel == 2 && run.gapMode == 1) {
    if (given < model::Condition(model::kWordWeakEssentialTeachers) && marker != 0) {
      ++e.extraGapsGiven;
      w += model::Condition(model::kWordWeakEssentialExtraGaps);
    }
  } else if (run.placingPhase % 2 == 0 || run.gapMode == 0 || run.extraTeacherThreshold < 1) {
    if (e.level == 2 && run.gapMode == 2 && marker != 0) {
      w += 1;
    } else if (run.placingPhase == 2 && run.repairFlag && teacher != run.repairedTeacher) {
      w = std::max(w, At(Base().teacherWeekGapLimit[0], teacher, kNoWeeklyLimit));
    }
  } else if (given < run.extraTeacherThreshold && marker != 0) {
    ++e.extraGapsGiven;
    w += 1;
  }
  if (run.placingPhase != 0 || run.gapMode == 3) w = std::min(w, At(run.teacherGapCap, teacher, kNoWeeklyLimit));
  w -= g.total;
  const int spare = TeacherPendingAllClasses(teacher) - g.keptOut - e.chainLength;
  if ((run.placingPhase == 0 || model::Condition(model::kWordStrictGaps) == 0) && spare > 0) w += spare;
  // A negative threshold holds the extra gaps of all teachers under the
  // global threshold: this teacher gets what is left of it, or none.
  if (run.extraTeacherThreshold < 0) {
    w = run.extraGapsGiven < run.extraGapThreshold ? std::min(w, run.extraGapThreshold - run.extraGapsGiven - 1) : -1;
  }
  if (w < 0 && g.total == 0) w = 0;
  return w;
}

// Marks the periods from..to: softly the `soft` periods nearest to `near`.
void MarkBand(Evaluation& e, int day, int from, int to, int near, bool soft) {
  for (int p = std::max(from, 0); p <= to && p < model::PeriodsPerDay(); ++p) {
    const bool nearby = soft && p >= near - 1 && p <= near + 1;
    Mark(e, day * model::PeriodsPerDay() + p, nearby ? kCodeSoft : kCodeImpossible);
  }
}

void TestMaximumGaps(Evaluation& e, int teacher, const TeacherGaps& g, int cell) {
  const RunState& run = Run();
  if (run.gapMode <= 0 || At(Base().teacherClassGapLimit, teacher) == kExcludedFromGapCounting) return;
  const int periods = model::PeriodsPerDay();
  int d = model::Condition(model::kWordTeacherGapLimitsRespect) == 0 ? kNoDailyLimit
                                                                     : model::TeacherRecord(teacher)[kDailyGapsByte];
  if (WeeklyLimit(teacher) >= kNoWeeklyLimit && d >= periods) return;
  d = std::max(d, 1);
  const int w = WeeklyRoom(e, teacher, g);
  const int n = e.chainLength;
  const bool soft = run.changeStep.open && run.changeStep.movedUnits.size() < kShortStep && (e.options & kOptionSoft);
  int room = kNoRoom;
  if (d < periods) {
    room = TeacherPendingAllClasses(teacher) - g.keptOut + At(Base().teacherUnplacedOutCount, teacher) - n -
           SumExcessOverDays(d, g.perDay.data()) + (e.level == 2 && run.gapMode < 3 ? 1 : 0);
  }
  for (int day = 0; day < model::DayCount(); ++day) {
    const std::int16_t* dayRow = g.row + day * periods;
    ForEachPass(teacher, [&](const Pass& pass) {
      int a = w;
      if (room >= 0 && room < kNoRoom) a = std::min(a, room + d - g.perDay[day]);
      const Classes c = ClassesOf(g.ranges.data(), day, pass.shift);
      if (w < 0 && e.level < 2) {
        for (int p = pass.start; p <= pass.end; ++p) {
          if (model::IsNoClassPeriod(p)) Mark(e, day * periods + p, kCodeImpossible);
        }
      }
      if (!c.any()) {
        if (room < 0) {
          MarkPeriods(e, day, pass.start, pass.end, kCodeImpossible);
        } else if (a < 0) {
          MarkPeriods(e, day, pass.start, pass.end, soft ? kCodeSoft : kCodeImpossible);
        }
        return;
      }
      if (room < 0) {
        const bool full = g.perDay[day] <= d;
        for (int p = pass.start; p <= pass.end; ++p) {
          if (full || p < c.first || p > c.last) Mark(e, day * periods + p, kCodeImpossible);
        }
      }
      const int lo = PreviousFreeTeacherPeriod(teacher, dayRow, c.first, a < 0 ? 0 : a + n, ProbePeriod(e, cell));
      const int hi = NextFreeTeacherPeriod(teacher, dayRow, c.last, a < 0 ? 0 : a + 1, ProbePeriod(e, cell));
      if (lo >= 0) MarkBand(e, day, pass.start, std::min(lo, pass.end), lo, soft);
      if (hi < periods) MarkBand(e, day, std::max(hi, pass.start), pass.end, hi, soft);
    });
  }
}

}  // namespace

void TestTeacherGapLimits(Evaluation& e, const Evaluation::ChainTeacher& t, int cell) {
  const RunState& run = Run();
  const bool count = run.gapMode > 0 || (run.placingPhase == 0 && run.gapRemovalMode == 0);
  if (!count && run.placingPhase != 0) return;
  const TeacherGaps g = CountGaps(e, t.teacher);
  TestGapRemovalLimit(e, t.teacher, g, cell);
  TestMaximumGaps(e, t.teacher, g, cell);
}

}  // namespace generator
