// The captions of the fields as the editors' titles and lists show them.
#include <string>

#include "editors/editors.h"
#include "editors/field_helpers.h"
#include "model/model.h"
#include "services/message_boxes.h"

namespace editors {

// The data window's caption marks its key letter with "&", which a list row
// or a title would show as it stands.
std::string FieldLabelWithoutColon(int kind, int position) {
  std::string label = services::LoadResString(model::FieldCaptionId(kind, position));
  std::erase(label, '&');
  while (!label.empty() && (label.back() == ':' || label.back() == ' ')) label.pop_back();
  return label;
}

std::string ComposeDayConditionsLabel() {
  const bool types = model::DayTables().dayHalfCount >= 2;
  std::string label;
  for (int code : {82, 87, 89, 91}) {
    if (!types && (code == 87 || code == 91)) continue;
    if (!label.empty()) label += "-";
    const int position = model::FieldCodeIndex(code, model::kTeachers);
    if (position >= 0) label += FieldLabelWithoutColon(model::kTeachers, position);
  }
  return label;
}

}  // namespace editors
