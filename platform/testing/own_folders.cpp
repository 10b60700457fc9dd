#include "platform/testing/own_folders.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "platform/internal/os_hooks.h"

namespace platform::driver {
namespace {

// A new folder named after the process, in lower case: the recent files'
// list shows paths lower-cased. A folder left by an earlier process of the
// same number is passed over.
std::filesystem::path NewProcessFolder(const std::filesystem::path& parent) {
  const std::string name = "vako-prueba-" + std::to_string(::getpid());
  for (int n = 0; n < 1000; ++n) {
    const std::filesystem::path folder = parent / (n == 0 ? name : name + "-" + std::to_string(n));
    std::error_code error;
    if (std::filesystem::create_directory(folder, error)) return folder;
  }
  throw std::runtime_error("no folder of the test program's own in " + parent.string());
}

}  // namespace

OwnFolders::OwnFolders()
    : root_(NewProcessFolder(std::filesystem::temp_directory_path())),
      program_(root_ / "programa"),
      temporary_(root_ / "temporal") {
  std::filesystem::create_directory(program_);
  std::filesystem::create_directory(temporary_);
  if (const char* outer = std::getenv("TMPDIR")) outerTemporary_ = outer;
  ::setenv("TMPDIR", temporary_.c_str(), 1);
  SetProgramFolderOverride(program_);
}

OwnFolders::~OwnFolders() {
  SetProgramFolderOverride({});
  if (outerTemporary_) {
    ::setenv("TMPDIR", outerTemporary_->c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  std::error_code error;
  std::filesystem::remove_all(root_, error);
}

}  // namespace platform::driver
