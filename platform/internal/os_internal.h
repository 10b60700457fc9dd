#pragma once
// Inside the operating-system services only.
#include <filesystem>

namespace platform {

// $XDG_DATA_HOME, or ~/.local/share when it is not set.
std::filesystem::path DataHomeFolder();

}  // namespace platform
