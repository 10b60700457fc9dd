/*
 * Makes a uniquely named directory with mkdtemp, points the program folder at it, and on
 * destruction lifts that override before deleting the directory.
 */
#include "platform/testing/program_folder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/internal/os_hooks.h"

namespace platform::driver {

OwnProgramFolder::OwnProgramFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vako-programa-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary program folder: " + pattern);
  folder_ = pattern;
  SetProgramFolderOverride(folder_);
}

OwnProgramFolder::~OwnProgramFolder() {
  SetProgramFolderOverride({});
  std::error_code error;
  // With an error_code, a failed removal is reported there instead of thrown out of the
  // destructor.
  std::filesystem::remove_all(folder_, error);
}

}  // namespace platform::driver
