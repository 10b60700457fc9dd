/*
 * Runs the selection dialog over the marks the caller has prepared and turns the marks left
 * afterwards into a list of elements.
 */
#include "substitutions/chosen_elements.h"

#include "model/model.h"
#include "services/shell_state.h"
#include "substitutions/substitutions_window.h"
#include "ui/element_selection.h"

namespace substitutions {

std::vector<int> ChooseMarkedElements(int kind, const std::string& title, int purpose) {
  const std::uint8_t* marks = model::ElementMarkArray();
  services::ShellState().dialogPurposeCode = purpose;
  const int chosen = ui::RunHazSelImpresion(SubstitutionsWindow().window, title, ui::kKeepMarks, kind);
  std::vector<int> elements;
  // A negative result or one whose low 16 bits are 0 gives the empty list, whatever marks remain.
  if (chosen < 0 || (chosen & 0xFFFF) < 1) return elements;
  const int count = model::ElementCountOfKind(kind);
  // Walking by position, not by element number, gives the display order.
  for (int position = 0; position < count; ++position) {
    const int e = model::ElementAtOrderPosition(kind, position);
    if (e >= 0 && e < count && (marks[e] & ui::kMarkChosen) != 0) elements.push_back(e);
  }
  return elements;
}

}  // namespace substitutions
