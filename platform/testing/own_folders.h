#pragma once
// The folders of a test program's own: while this object lives, a new folder
// in the machine's temporary folder holds the folder that ProgramFolder
// (os.h) answers and the temporary folder (TMPDIR) of the program and of what
// it starts. Two test programs, or two runs of one, never share a settings
// file, an auto-backup or a file a test makes under a fixed name in the
// temporary folder. Removed, with what the tests left in it, when the object
// goes.
#include <filesystem>
#include <optional>
#include <string>

namespace platform::driver {

class OwnFolders {
 public:
  OwnFolders();
  ~OwnFolders();
  OwnFolders(const OwnFolders&) = delete;
  OwnFolders& operator=(const OwnFolders&) = delete;

  const std::filesystem::path& Program() const { return program_; }
  const std::filesystem::path& Temporary() const { return temporary_; }

 private:
  std::filesystem::path root_;
  std::filesystem::path program_;
  std::filesystem::path temporary_;
  std::optional<std::string> outerTemporary_;  // TMPDIR as it was
};

}  // namespace platform::driver
