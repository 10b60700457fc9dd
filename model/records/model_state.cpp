#include "model/records/model_state.h"

namespace model {

ModelState& Model() {
  static ModelState state;
  return state;
}

ModelNotifications& Notifications() { return Model().notifications; }

void MarkDataModified() { Model().modifiedFlags |= 0x3FB; }

}  // namespace model
