// What the window does after a command changed the pairs: the data marked
// modified, the table sorted, the notes no pair supports removed, the lists
// rebuilt, and the cursor put on the changed pair.
#include <vector>

#include "departments/department_dialogs.h"
#include "departments/distribution_parts.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/window.h"

namespace departments {
namespace {

// The cell index of the subject in a row (-1 when the row has no cell of it).
int CellOfSubject(int listId, int row, int subject) {
  for (int column = 0;; ++column) {
    const CellPair cell = PairAtCell(listId, row, column);
    if (cell.subject < 0) return -1;
    if (cell.subject == subject) return column;
  }
}

bool PutCursor(int grid, int rowKey, int department, int subject) {
  DistributionWindowState& w = DistributionWindow();
  const platform::WindowHandle list = w.grids[grid];
  for (int row = 1; row < platform::ListCount(list); ++row) {
    const RowKey key = RowKeyAt(list, row);
    if (key.key != rowKey || (department >= 0 && key.department != department)) continue;
    platform::SetListCurrent(list, row);
    const int column = CellOfSubject(kGridIds[grid], row, subject);
    if (column >= 0) {
      GridView& v = w.views[grid];
      v.cursorColumn = column;
      if (column < v.firstColumn || column >= v.firstColumn + v.visibleColumns) ScrollGridToColumn(grid, column);
    }
    platform::GiveFocus(list);
    platform::InvalidateWindow(list);
    return true;
  }
  return false;
}

}  // namespace

void GoToPairCell(int owner, int subject) {
  if (subject < 0 || subject >= model::ElementCount(model::kCountSubjects)) return;
  const int teacher = model::OwnerTeacher(owner);
  if (teacher != 0) {
    PutCursor(CombinedView() ? kGrid26 : kGrid32, teacher, -1, subject);
    return;
  }
  const int department = model::OwnerDepartment(owner);
  const int level = kLevelRowBase + model::GetSubjectLevel(subject);
  if (!PutCursor(kGrid26, level, department, subject)) PutCursor(kGrid28, level, department, subject);
}

void RefreshAfterPairChange() {
  model::MarkDataModified();
  model::SortDistributionPairs();
  const platform::WindowHandle focus = platform::FocusedWindow();
  model::RemoveOrphanNotes([](const std::vector<int>& ordinals) {
    ShowRemovedNotes(DistributionWindow().window, 0, ordinals);
  });
  RebuildAllLists();
  RepaintDistributionLists();
  if (focus != platform::kNoWindow && platform::WindowExists(focus)) platform::GiveFocus(focus);
}

void RefreshAndGoTo(int owner, int subject) {
  RefreshAfterPairChange();
  GoToPairCell(owner, subject);
  ShowCursorNotes();
}

}  // namespace departments
