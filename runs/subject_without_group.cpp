/*
 * Spreads the unplaced simple units without a group of one subject over the week, aiming at a
 * minimum number in each cell, using only gaps of the teachers and cells close to their classes.
 * The work is planned first in the Spread tables: ReachMinimum serves the emptiest cells, then
 * FillTeachers hands out what each teacher has left. Nothing is placed until PlaceGivenCells turns
 * the plan into placements. Scores, options and units left must change together, which is why both
 * phases go through Spread::Give.
 */
#include "runs/runs.h"

#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "runs/run_frame.h"
#include "runs/group_less_run.h"
#include "runs/run_shorthands.h"
#include "services/message_boxes.h"
#include "services/number_dialogs.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "services/wait_cursor.h"

namespace runs {
namespace {

constexpr int kSubjectUndo = 62;
constexpr int kSubjectWithoutGroupCommand = 1146;
constexpr int kTeachersWord = 48;  // "G - Poner unidades sin grupo con profesores >: "
constexpr int kStrNoCandidates = 16903;
constexpr int kStrMinimumPerHour = 557;  // "Mínimo de unidades en cada hora"
constexpr int kMaxMinimum = 512;
constexpr int kGapScore = 9;
constexpr int kBesideClass = 8;
constexpr int kGiven = 1;
constexpr int kOption = 5;  // scores above it are options
// Above kMaxMinimum, so a cell with this count passes as having reached any minimum.
constexpr int kLeftOut = 30000;

// The tables of the spread: the score of each teacher in each cell, the
// units standing in (or given to) each cell, the teachers that may take
// each cell, and the units each teacher has still to give.
struct Spread {
  // 0 not usable, 1 given to the teacher, 8 or 9 still an option.
  std::vector<std::uint8_t> score;  // teachers x cells
  std::vector<int> placed;
  // Per cell, the number of teachers whose score there is above kOption.
  std::vector<int> options;
  std::vector<int> left;
  std::vector<int> units;  // the subject's unplaced units, in unit order

  std::uint8_t& Score(int t, int c) { return score[static_cast<std::size_t>(t) * Cells() + c]; }
  int Gaps(int t) const { return model::Working().placement.teacherGapCount[t]; }

  // Needs a cell that is still an option for the teacher, and a teacher with units left; otherwise
  // the counts go wrong. With the last unit given, the teacher's other options are withdrawn, so
  // that options counts only teachers who can still serve a cell. Cells already given score 1 and
  // stay.
  void Give(int t, int c) {
    Score(t, c) = kGiven;
    --options[c];
    ++placed[c];
    if (--left[t] > 0) return;
    for (int other = 0; other < Cells(); ++other) {
      if (Score(t, other) > kOption) {
        Score(t, other) = 0;
        --options[other];
      }
    }
  }
};

void ScoreTeacher(Spread& s, int teacher, int unit) {
  const int periods = model::PeriodsPerDay();
  for (int c = 0; c < Cells(); ++c) {
    int v = model::ClassifyFreeCell(c / periods, c % periods, model::kTeachers, teacher, 0);
    if (v == 4 || v == 5) v -= 2;
    if ((v == 1 || v == 2) && MayStandAt(unit, c)) {
      // Class 1 scores 9 and class 2 scores 8; class 4 was folded into 2 and so scores 8 as well.
      // Class 3, or 5 folded into it, is not offered.
      s.Score(teacher, c) = static_cast<std::uint8_t>(10 - v);
      ++s.options[c];
    }
  }
}

// Phase 1: each cell up to the minimum, the emptiest cell first.
void ReachMinimum(Spread& s, int minimum) {
  auto remaining = [&] {
    int n = 0;
    for (int t = 1; t < TeacherCount(); ++t) n += s.left[t];
    return n;
  };
  // Each turn either gives a unit or leaves a cell out, so the loop ends.
  while (remaining() > 0) {
    int cell = 0;
    for (int c = 1; c < Cells(); ++c) {
      if (s.placed[c] < s.placed[cell]) cell = c;
    }
    // This is the emptiest cell, so when it has the minimum every other cell has it too or was
    // left out.
    if (s.placed[cell] >= minimum) return;
    if (s.options[cell] <= 0) {
      // The real count is lost, but no teacher has an option in this cell any more, so
      // FillTeachers will not compare it.
      s.placed[cell] = kLeftOut;
      continue;
    }
    int best = 0;
    // The start is 0 to count - 2 and is advanced before use, so the round meets teachers 1 to
    // count - 1 once each, from a random one, and passes over entry 0.
    int t = services::RandomBelow(TeacherCount() - 1);
    for (int i = 0; i < TeacherCount() - 1; ++i) {
      t = t + 1 >= TeacherCount() ? 1 : t + 1;
      const int score = s.Score(t, cell);
      if (score <= kOption) continue;
      // A gap (9) always beats a cell beside a class (8); between equal
      // scores the teachers' gaps and units left decide.
      const int bestScore = best != 0 ? s.Score(best, cell) : 0;
      // At score 9 the teacher with more gaps wins; at 8 the one with fewer gaps, and on equal
      // gaps the one with more units left. With two teachers at 8 having 1 and 3 gaps, the first
      // is taken; at 9 it would be the second.
      const bool better = best == 0 || score > bestScore ||
                          (score == bestScore && ((s.Gaps(t) < s.Gaps(best) && score == kBesideClass) ||
                                                  (s.Gaps(t) > s.Gaps(best) && score == kGapScore) ||
                                                  (s.Gaps(t) == s.Gaps(best) && s.left[t] > s.left[best] && score == kBesideClass)));
      if (better) best = t;
    }
    s.Give(best, cell);
  }
}

// Phase 2: the gaps, then the cells next to classes, teacher by teacher.
void FillTeachers(Spread& s) {
  // All teachers get their turn at gaps before any teacher is given a cell beside a class.
  for (const int threshold : {kGapScore, kBesideClass}) {
    int t = services::RandomBelow(TeacherCount() - 1);
    for (int i = 0; i < TeacherCount() - 1; ++i) {
      t = t + 1 >= TeacherCount() ? 1 : t + 1;
      while (s.left[t] > 0) {
        int cell = -1;
        for (int c = 0; c < Cells(); ++c) {
          if (s.Score(t, c) < threshold || s.Score(t, c) == kGiven) continue;
          // Fewest units in the cell first, then fewest teachers able to take it, since such a
          // cell has less chance of being served by another; a random draw settles full ties.
          const bool better = cell < 0 || s.placed[c] < s.placed[cell] ||
                              (s.placed[c] == s.placed[cell] &&
                               (s.options[c] < s.options[cell] || (s.options[c] == s.options[cell] && services::RandomBelow(2) == 1)));
          if (better) cell = c;
        }
        if (cell < 0) break;
        s.Give(t, cell);
      }
    }
  }
}

// The plan gives cells to teachers, not to units: each unit takes the first given cell of its
// teacher where it may stand, and stays unplaced when there is none. Returns 1 when at least one
// was placed.
int PlaceGivenCells(Spread& s) {
  int result = 0;
  for (int unit : s.units) {
    const int teacher = TeacherOfUnit(unit);
    for (int c = 0; c < Cells(); ++c) {
      // Checked again for each unit because ScoreTeacher tested the cells with only the teacher's
      // first unit.
      if (s.Score(teacher, c) != kGiven || !MayStandAt(unit, c)) continue;
      model::MarkDataModified();
      generator::PlaceUnit(unit, c);
      // Uses the cell up, so the teacher's next unit has to take another one.
      s.Score(teacher, c) = 0;
      result = 1;
      if (generator::Run().currentUnit == 0) generator::Run().currentUnit = unit;
      break;
    }
  }
  return result;
}

// Marks the subjects with a candidate unit; the display position of the
// first one's subject, -1 when there is none.
int MarkSubjects() {
  std::uint8_t* marks = model::ElementMarkArray();
  std::fill(marks, marks + model::kElementMarkArraySize, 0);
  int first = -1;
  for (int u = 1; u <= model::Working().units; ++u) {
    if (!IsSimpleGroupLessUnit(u) || IsPlaced(u) || IsFixed(u)) continue;
    const int subject = SubjectOfUnit(u);
    if (subject < 0 || subject >= model::kElementMarkArraySize) continue;
    marks[subject] = 1;
    if (first < 0) first = model::OrderPositionOf(model::kSubjects, subject);
  }
  return first;
}

}  // namespace

// The parameter word is 0 during the whole run and gets its old value back after the frame has
// gone out of scope. A return added in between would leave it at 0.
int PlaceSubjectWithoutGroup() {
  const int savedTeachersWord = model::ParameterWord(2 * kTeachersWord);
  model::SetParameterWord(2 * kTeachersWord, 0);
  int result = 0;
  {
    GroupLessRun frame(kSubjectUndo, kSubjectWithoutGroupCommand);
    if (frame.Build(1, 0)) {
      const int position = MarkSubjects();
      if (position < 0) {
        services::ShowErrorById(kStrNoCandidates);
      } else {
        const int subject = ChooseMarkedElement(model::kSubjects, model::ElementAtOrderPosition(model::kSubjects, position));
        services::NumberDialogBounds() = {0, kMaxMinimum};
        // Without a chosen subject the minimum is -1, which skips the run just as a negative
        // answer does.
        const int minimum = subject >= 0 ? services::AskNumberBetween(services::ShellState().mainWindow, 0, kStrMinimumPerHour) : -1;
        if (minimum >= 0) {
          generator::Run().currentUnit = 0;
          const services::WaitCursor wait;
          Spread s;
          s.score.assign(static_cast<std::size_t>(TeacherCount()) * Cells(), 0);
          s.placed.assign(static_cast<std::size_t>(Cells()), 0);
          s.options.assign(static_cast<std::size_t>(Cells()), 0);
          s.left.assign(static_cast<std::size_t>(TeacherCount()), 0);
          generator::TotalTeacherGaps();
          for (int u = 1; u <= model::Working().units; ++u) {
            const int t = TeacherOfUnit(u);
            if (!IsSimpleGroupLessUnit(u) || SubjectOfUnit(u) != subject || t <= 0 || t >= TeacherCount()) continue;
            if (IsPlaced(u)) {
              // Units of the subject that already stand in a cell count towards its minimum.
              ++s.placed[model::UnitCellInWorkingTimetable(u)];
            } else if (!IsFixed(u)) {
              s.units.push_back(u);
              // The old value is tested, so a teacher is scored once, at the first unit; scoring
              // again would count the same teacher twice in options.
              if (s.left[t]++ == 0) ScoreTeacher(s, t, u);
            }
          }
          // With only entry 0 there is no teacher to draw, and RandomBelow would be asked for a
          // number below 0 or less.
          if (TeacherCount() > 1) {
            ReachMinimum(s, minimum);
            FillTeachers(s);
          }
          result = PlaceGivenCells(s);
          FinishRunWritePlacements(model::Working().base.unitCellTable.data(), kWriteTableAsGiven);
        }
      }
    }
  }
  model::SetParameterWord(2 * kTeachersWord, savedTeachersWord);
  return result;
}

}  // namespace runs
