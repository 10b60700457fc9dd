// Private working folders: made with a name nobody can guess or claim first,
// readable only by the user, and removed whole with what they hold.
#include <stdlib.h>

#include <string>
#include <system_error>

#include "platform/os.h"

namespace platform {

std::filesystem::path MakePrivateFolder(const std::filesystem::path& parent) {
  std::string pattern = (parent / "vako-XXXXXX").string();
  // mkdtemp creates the folder with mode 0700 and fails when the name exists.
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

bool RemoveFolderTree(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  return !error;
}

}  // namespace platform
