// "Unir horas iguales...": parallel periods with the same times, declared
// totally incompatible, become one period, its units, types and element
// marks taken over by the period before it.
#include <algorithm>

#include "files/files.h"
#include "files/period_operations.h"
#include "files/session_map_layout.h"
#include "model/model.h"
#include "model/records/cell_tables.h"
#include "model/records/day_tables.h"
#include "model/records/elements.h"
#include "model/records/period_columns.h"
#include "model/records/period_joining.h"
#include "model/records/substitution_periods.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "setup/dialog_basics.h"
#include "setup/setup.h"

namespace setup {
namespace {

constexpr int kStrJoinQuestion = 133;
constexpr int kUndoJoinPeriods = 40;
constexpr int kModifiedAll = 0x3FB;
constexpr int kMostGroupRows = 128;

// Multiple groups get twice their rows (at most 128).
void DoubleMultipleGroupRows() {
  // A group that is not multiple has 0 rows and stays so. For the others 40 rows become 80, while
  // 100 would give 200 and stop at 128.
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups); ++g) {
    model::Record record = model::GroupRecord(g);
    const int rows = model::GroupMultiple(record);
    if (rows != 0) model::SetGroupMultiple(record, std::min(2 * rows, kMostGroupRows));
  }
}

}  // namespace

bool JoinEqualPeriodsAvailable() { return model::FindJoinablePeriod() != 0; }

// The question, the closing of the work window and the saving of the copy can each end the
// operation, and all three come before the first period is merged.
void JoinEqualPeriods(const std::function<bool()>& closeWorkWindow) {
  int p = model::FindJoinablePeriod();
  if (p == 0) return;
  if (services::AskYesNoById(kStrJoinQuestion, services::kStyleQuestion | services::kStyleSecondDefault) !=
      platform::kAnswerYes) {
    return;
  }
  if (!closeWorkWindow()) return;
  model::TakeUndoSnapshot(kUndoJoinPeriods, 0);
  if (!files::SaveCopyBeforeCutting(services::ShellState().mainWindow)) return;
  model::Model().modifiedFlags |= kModifiedAll;
  // Each turn removes one period and then searches again, because the deletion renumbers the
  // periods after it.
  while (p != 0) {
    model::MergePeriodIntoPrevious(p);
    // A zero from either call leaves the loop, and the closing notice is not shown.
    if (model::InsertSubstitutionPeriods(p + 1, -1) == 0 || files::InsertSessionMapPeriods(p, -1) == 0) break;
    // Read before the deletion, because ResizeCellTables needs the former number of periods.
    const int old = model::PeriodsPerDay();
    files::InsertOrDeletePeriod(p, model::kDeletePeriod, 0);
    model::ResizeCellTables(p, old);
    // The day tables are rebuilt before the next search, so that it finds them matching the
    // shortened day.
    model::BuildDayTables();
    p = model::FindJoinablePeriod();
    if (p == 0) services::ShowNoticeById(kStrDone);
  }
  DoubleMultipleGroupRows();
}

}  // namespace setup
