// "Duplicar elemento o selección por niveles": a copy of the current element,
// or of every selected one, for each level chosen in ElijaNivel2.
#include <cstdint>
#include <vector>

#include "data/data.h"
#include "data/data_access.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data/undo_kinds.h"
#include "editors/editors.h"
#include "model/model.h"
#include "platform/window.h"

namespace data {
namespace {

constexpr int kChosenLevelMark = 2;  // ElijaNivel2's mark of a chosen level

std::vector<int> ChosenLevels() {
  const std::uint8_t* marks = model::ElementMarkArray();
  std::vector<int> levels;
  for (int level = 0; level < model::kNoLevel; ++level) {
    if ((marks[level] & kChosenLevelMark) != 0) levels.push_back(level);
  }
  return levels;
}

struct Copy {
  int element;
  int level;
};

// One copy per element and chosen level; an element already at a chosen
// level is not copied to it.
std::vector<Copy> PlannedCopies(const std::vector<int>& elements, const std::vector<int>& levels) {
  std::vector<Copy> copies;
  for (const int e : elements) {
    for (const int level : levels) {
      if (level != model::ElementLevel(W().kind, e)) copies.push_back({e, level});
    }
  }
  return copies;
}

}  // namespace

void DuplicateByLevelsCommand() {
  const int kind = W().kind;
  if (editors::ChooseLevels(W().window, kind) <= 0) return;
  // On the fixed first element of its kind, with nothing selected, the
  // levels are chosen and there is nothing to copy.
  const std::vector<int> elements = SelectedAndCurrentElements();
  const std::vector<Copy> copies = PlannedCopies(elements, ChosenLevels());
  if (copies.empty() || model::CanAddElements(kind, static_cast<int>(copies.size())) == 0) return;
  model::TakeUndoSnapshot(kUndoAdd, W().currentElement);
  int added = 0;
  for (const Copy& c : copies) {
    if (!editors::AddElementRecord(kind, c.element)) break;
    const int n = ElementCount() - 1;
    model::SetLevel(model::ElementRecordAt(kind, n), c.level);
    SetElementSelected(n, false);
    ++added;
  }
  if (added == 0) return;
  model::MarkDataModified();
  LayoutElementList();
  SetCurrentElement(ElementCount() - 1);
  RecountSelection();
  UpdateDataContextMenu();
  platform::InvalidateWindow(W().window, true);
}

}  // namespace data
