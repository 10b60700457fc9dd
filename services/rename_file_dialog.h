#pragma once
// The dialogs that ask for a path or a file name: "Renombrar archivo" and
// the file manager's mask, copy and save dialogs.
#include <optional>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace services {

// Runs the named dialog over owner inside a modal level: static 100 shows
// `shown`, edit 102 (at most 200 characters) starts with `initial`, selected
// and focused. The text accepted with "Aceptar" (its first `taken` bytes),
// nothing when cancelled.
std::optional<std::string> AskPathInDialog(std::string_view templateName, platform::WindowHandle owner,
                                           const std::string& shown, const std::string& initial,
                                           std::size_t taken);

// Runs RenombrarArchivo over owner inside a modal level with the path shown
// and selected; the new path typed, or "" when cancelled.
std::string AskNewFileName(platform::WindowHandle owner, const std::string& path);

}  // namespace services
