#pragma once
// The style of the views' yes/no questions whose default answer is "No".
#include "services/message_boxes.h"

namespace views {

constexpr int kQuestionNoDefault = services::kStyleQuestion | services::kStyleSecondDefault;

}  // namespace views
