/*
 * Runs the tests behind an evaluation's marks in two phases, each no more often than needed. The
 * first call walks every entry of the chain, testing it for the week and counting classes per
 * teacher in e.teachers. The teacher phase then reads those counts, once for each day on which a
 * cell is asked about. weekDone and teacherDaysDone in the evaluation remember what has run, so
 * they must be cleared for a new one.
 */
#include "generator/condition_phases.h"

#include <algorithm>

#include "generator/gap_limit_marks.h"
#include "generator/run_state.h"
#include "generator/teacher_day_loads.h"
#include "generator/week_marks.h"
#include "model/model.h"
#include "model/lists/unit_queries_walk.h"

namespace generator {
namespace {

// Finds the teacher's counts or appends them at zero. The reference holds only until the next
// append, which may move the vector.
Evaluation::ChainTeacher& ChainTeacherOf(Evaluation& e, int teacher) {
  for (Evaluation::ChainTeacher& t : e.teachers) {
    if (t.teacher == teacher) return t;
  }
  return e.teachers.emplace_back(Evaluation::ChainTeacher{teacher, 0, 0, 0});
}

// Every class entry of every unit of the chain, from the evaluated unit on.
void RunWeekPhase(Evaluation& e) {
  e.teachers.clear();
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  for (int k = 0; k < e.chainLength; ++k) {
    WeekEntry entry{e.chain[k], k};
    model::ForEachEntry(model::EntriesOfUnitOrBlock(entry.unit, 6),
                        [&](model::ConstWords words, const model::UnpackedUnitEntry& x) {
                          entry.words = words;
                          entry.room = x.room;
                          entry.subject = x.subject;
                          // A teacher out of range becomes 0, which is tested with the entry but
                          // gets no counts.
                          entry.teacher = x.teacher > 0 && x.teacher < teachers ? x.teacher : 0;
                          if (entry.teacher != 0) {
                            Evaluation::ChainTeacher& t = ChainTeacherOf(e, entry.teacher);
                            ++t.all;
                            t.main += model::SubjectFlag04(x.subject) == 0 ? 1 : 0;
                            t.counted += model::SubjectFlag80(x.subject) == 0 ? 1 : 0;
                          }
                          TestEntryWeek(e, entry);
                          return true;
                        });
  }
  // The teacher phase takes the teachers in their order: the first takes
  // the shared extra gaps before the next.
  std::sort(e.teachers.begin(), e.teachers.end(),
            [](const Evaluation::ChainTeacher& a, const Evaluation::ChainTeacher& b) { return a.teacher < b.teacher; });
}

bool RunTeacherPhase(Evaluation& e, int cell, bool first) {
  const int day = cell / model::PeriodsPerDay();
  for (const Evaluation::ChainTeacher& t : e.teachers) {
    // These limits do not hang on the day, so they run on the first call only; a failure of the
    // minima there ends the whole evaluation.
    if (first) {
      TestTeacherLoadsBeforeGaps(e, t, cell);
      TestTeacherGapLimits(e, t, cell);
      if (!TestTeacherMinima(e, t)) return false;
    }
    TestTeacherDay(e, t, day);
  }
  return true;
}

}  // namespace

bool RunConditionPhases(Evaluation& e, int cell) {
  const int day = cell / model::PeriodsPerDay();
  const bool first = !e.weekDone;
  if (first) {
    e.weekDone = true;
    e.gapPool = Run().sharedGapPool;
    RunWeekPhase(e);
  }
  // The shift binds before the mask: with days 0 and 2 done the word is 5, and 5 >> 2 & 1 is 1, so
  // day 2 is not tested again.
  if (e.teacherDaysDone >> day & 1) return true;
  e.teacherDaysDone |= 1 << day;
  return RunTeacherPhase(e, cell, first);
}

}  // namespace generator
