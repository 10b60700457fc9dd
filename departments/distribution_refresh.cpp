// What the window does after a command changed the pairs: the data marked
// modified, the table sorted, the notes no pair supports removed, the lists
// rebuilt, and the cursor put on the changed pair.
#include <vector>

#include "departments/department_dialogs.h"
#include "departments/distribution_parts.h"
#include "model/model.h"
#include "platform/window.h"

namespace departments {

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
