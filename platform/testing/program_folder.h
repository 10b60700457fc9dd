#pragma once
// A program folder of a test program's own: a new folder in the temporary
// folder that ProgramFolder (os.h) answers while this object lives, so that
// two test programs, or two runs of one, never share a settings file, an
// auto-backup or a temporary file beside the executable. Removed, with what
// the tests left in it, when the object goes.
#include <filesystem>

namespace platform::driver {

class OwnProgramFolder {
 public:
  OwnProgramFolder();
  ~OwnProgramFolder();
  OwnProgramFolder(const OwnProgramFolder&) = delete;
  OwnProgramFolder& operator=(const OwnProgramFolder&) = delete;

  const std::filesystem::path& Path() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace platform::driver
