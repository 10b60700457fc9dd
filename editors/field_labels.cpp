// The captions of the fields as the editors' titles and lists show them.
#include "editors/field_helpers.h"
#include "model/model.h"
#include "services/message_boxes.h"

namespace editors {

std::string FieldLabelWithoutColon(int kind, int position) {
  std::string label = services::LoadResString(model::FieldCaptionId(kind, position));
  while (!label.empty() && (label.back() == ':' || label.back() == ' ')) label.pop_back();
  return label;
}

}  // namespace editors
