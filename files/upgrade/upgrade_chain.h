#pragma once
// Running the upgrade chain over a timetable file of an older layout: every
// step reads the file the step before wrote and writes the next layout into
// a new file of a private folder in the program folder, up to the current
// layout. The folder, with whatever it holds, goes when the run ends.
#include <filesystem>
#include <string>

namespace files::upgrade {

class UpgradeFolder {
 public:
  UpgradeFolder();
  ~UpgradeFolder();
  UpgradeFolder(const UpgradeFolder&) = delete;
  UpgradeFolder& operator=(const UpgradeFolder&) = delete;
  bool Ready() const { return !path_.empty(); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Runs the steps from firstStep (0 to 16) to the last one on the file at
// path, which is never changed. Returns the path of the file in the current
// layout inside the folder, or an empty path after the message of the step
// that failed; no file of a step is left in the folder then.
std::string RunUpgradeChain(const std::string& path, int firstStep, const UpgradeFolder& folder);

}  // namespace files::upgrade
