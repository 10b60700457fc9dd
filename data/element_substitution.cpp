// "Sustituir...": the current element, or each selected one, is merged into
// another element of the kind everywhere in the timetable; then the data
// window offers to delete the merged elements.
#include <vector>

#include "data/data.h"
#include "data/data_access.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data/element_management.h"
#include "data/file_choice_modes.h"
#include "files/element_deletion.h"
#include "files/files.h"
#include "model/model.h"
#include "model/records/element_replacement.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "ui/element_chooser.h"

namespace data {
namespace {

constexpr int kUndoSubstitute = 5;
constexpr int kStrSubstituteSelected = 420;
constexpr int kMarkedByCaller = 2;  // the chooser keeps the marks given

// A copy of the timetable under a name first, if the user wants one.
void OfferSaveAs() { files::ChooseDataFile(W().window, kTimetableKind, kModeSaveAs); }

// The element that takes the current element's place, -1 when none.
int ChooseSubstitute(int current) {
  ui::ElementChooserState& chooser = ui::ElementChooser();
  const int count = ElementCount();
  for (int e = 0; e < ui::kMaxChoosable; ++e) {
    chooser.choosable[static_cast<std::size_t>(e)] = e < count && e != current && e >= W().firstMovable ? 1 : 0;
  }
  chooser.context = ui::kContextSubstitute;
  const int cursor = ListCursor(Kind());
  const int chosen = ui::ChooseElement(W().window, current, kMarkedByCaller, Kind(), 0, -1);
  chooser.context = 0;
  SetListCursor(Kind(), cursor);
  if (chosen < W().firstMovable || chosen >= count || chosen == current) return -1;
  return chosen;
}

bool SubstituteCurrent() {
  const int current = W().currentElement;
  if (current < 0 || ListCursor(Kind()) < W().firstMovable) return false;
  const int chosen = ChooseSubstitute(current);
  if (chosen < 0) return false;
  OfferSaveAs();
  model::TakeUndoSnapshot(kUndoSubstitute, current);
  files::ReplaceElementAndSessionRow(Kind(), current, chosen);
  return true;
}

// Each selected element goes into every unselected one equal to it.
bool SubstituteSelected() {
  if (services::AskYesNoById(kStrSubstituteSelected, services::kStyleQuestion) != platform::kAnswerYes) return false;
  OfferSaveAs();
  model::TakeUndoSnapshot(kUndoSubstitute, W().currentElement);
  bool replaced = false;
  for (int s = W().firstMovable; s < ElementCount(); ++s) {
    if (!IsElementSelected(s)) continue;
    for (int u = W().firstMovable; u < ElementCount(); ++u) {
      if (u == s || IsElementSelected(u) || !model::ElementsInterchangeable(Kind(), s, u)) continue;
      files::ReplaceElementAndSessionRow(Kind(), s, u);
      replaced = true;
    }
  }
  return replaced;
}

}  // namespace

void SubstituteElementsCommand() {
  const bool replaced = W().selectionCount == 0 ? SubstituteCurrent() : SubstituteSelected();
  if (!replaced) return;
  if (model::AreUnitTotalsFromUnits()) {
    model::FillTotalsFromUnits();
  } else {
    model::BuildElementTotals();
  }
  platform::InvalidateWindow(W().window, true);
  DeleteElementsCommand();
}

}  // namespace data
