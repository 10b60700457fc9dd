#include "model/records/model_state.h"

namespace model {

ModelNotifications& Notifications() { return Model().notifications; }

void MarkDataModified() { Model().modifiedFlags |= 0x3FB; }

}  // namespace model
