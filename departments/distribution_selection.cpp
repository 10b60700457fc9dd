// The element selection that the distribution's commands open, and their
// resource strings in the model's code page.
#include "departments/distribution_parts.h"
#include "departments/distribution_texts.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "services/shell_state.h"
#include "ui/element_selection.h"

namespace departments {

std::string DistributionString(int id) { return platform::Cp1252FromUtf8(services::LoadResString(id)); }

int ChooseDistributionElements(int kind, int title, int purpose, int init) {
  services::ShellState().dialogPurposeCode = purpose;
  return ui::RunHazSelImpresion(DistributionWindow().window, services::LoadResString(title), init, kind);
}

bool ElementChosen(int element) { return (model::ElementMarkArray()[element] & ui::kMarkChosen) != 0; }

}  // namespace departments
