#include "model/records/model_state.h"

namespace model {

// The accessors inline into loops everywhere, so the state is a namespace
// object rather than a function's static: constructed first (its members
// cannot all be built at compile time), it is ready for any other static
// object's constructor and outlives every destructor.
ModelState detail::modelState __attribute__((init_priority(101)));

ModelNotifications& Notifications() { return Model().notifications; }

void MarkDataModified() { Model().modifiedFlags |= 0x3FB; }

}  // namespace model
