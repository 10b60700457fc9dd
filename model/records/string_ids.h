#pragma once
// The resource strings that several model files show, and a resource string
// in the model's code page.
#include <string>

#include "platform/text1252.h"
#include "services/message_boxes.h"

namespace model {

constexpr int kStrPeriod = 519;
constexpr int kRoomContradictionMessage = 446;
constexpr int kPositionStrings = 12700;

inline std::string StringOf(int id) { return platform::Cp1252FromUtf8(services::LoadResString(id)); }

}  // namespace model
