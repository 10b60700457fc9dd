/*
 * Shows a teacher's run of marked cells next to a bounding cell and, on Yes, clears those marks.
 * The run is held in the editor's greenRun from before the repaint until the question is answered.
 * HighlightedMarkFlag reads it there to tell a run cell from the bounding cell, and the clearing
 * walks the same cells through the same visitor, so what is shown and what is cleared agree. A
 * greenRun of 0 means that no run is highlighted.
 */
#include "views/highlighted_marks.h"

#include "files/files.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "views/editor_grid_paint.h"
#include "views/editor_layout.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/file_choice.h"
#include "views/half_day_runs.h"

namespace views {
namespace {

constexpr int kStrRemoveHighlighted = 4859;
constexpr int kActionRemoveMarks = 36;

std::uint8_t* TeacherAvailability(int teacher) { return model::AvailabilityGrid(model::ElementRecordAt(model::kTeachers, teacher)); }

// Visits the marked cells after the bounding cell in the run's direction,
// within its half day, up to the first cell without a mark.
template <typename Visit>
void ForEachHighlightedCell(int teacher, int run, Visit visit) {
  // The run holds the cell plus one, so that cell 0 still differs from no run, and its sign is the
  // direction. With 6 periods a day, -9 is cell 8: day 1, period 2, walking backwards from period
  // 1.
  const int cell = (run < 0 ? -run : run) - 1;
  const int periods = model::PeriodsPerDay();
  const int day = cell / periods;
  const int step = run < 0 ? -1 : 1;
  const HalfDay half = HalfDayOf(cell % periods);
  for (int p = cell % periods + step; p >= half.first && p <= half.last; p += step) {
    // The mark is read before the visit, so a visitor may clear the cell it is given without
    // ending the walk.
    if (model::GetGridMark(TeacherAvailability(teacher), day, p) == 0) return;
    visit(day, p);
  }
}

}  // namespace

int HighlightedMarkFlag(int teacher, int day, int period) {
  const int run = Editor().greenRun;
  if (run == 0) return 0;
  const int cell = (run < 0 ? -run : run) - 1;
  if (day * model::PeriodsPerDay() + period == cell) return 2;
  int flag = 0;
  ForEachHighlightedCell(teacher, run, [&](int d, int p) {
    if (d == day && p == period) flag = 1;
  });
  return flag;
}

int AskAboutHighlightedMarks(int teacher, int day, int period, int run, bool& saveOffered) {
  EditorState& e = Editor();
  const int cell = day * model::PeriodsPerDay() + period;
  ScrollViewToCell(day, period);
  e.currentElement = teacher;
  SelectEditorElement();
  e.greenRun = run >= 1 ? cell + 1 : -(cell + 1);
  RepaintOtherGrid();
  const int answer = services::AskYesNoCancelWithLines(kStrRemoveHighlighted, services::kStyleQuestion | services::kStyleSecondDefault, 0,
                                                       ElementAbbreviation(model::kTeachers, teacher));
  if (answer == platform::kAnswerYes) {
    if (!saveOffered) {
      saveOffered = true;
      files::ChooseDataFile(e.frame, kTimetableKind, kModeSaveAs);
    }
    model::TakeUndoSnapshot(kActionRemoveMarks, teacher);
    model::MarkDataModified();
    // This walk takes its cell and direction from greenRun, so it must come before the reset to 0.
    ForEachHighlightedCell(teacher, e.greenRun, [&](int d, int p) { model::SetGridMark(TeacherAvailability(teacher), d, p, 0); });
    model::LoadWorkingTimetable();
  }
  e.greenRun = 0;
  return answer;
}

}  // namespace views
