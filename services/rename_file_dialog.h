#pragma once
// "Renombrar archivo": asks for a new path of a file.
#include <string>

#include "platform/types.h"

namespace services {

// Runs RenombrarArchivo over owner inside a modal level with the path shown
// and selected; the new path typed, or "" when cancelled.
std::string AskNewFileName(platform::WindowHandle owner, const std::string& path);

}  // namespace services
