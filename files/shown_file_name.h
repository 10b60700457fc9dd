#pragma once
// The file a message names: the user's own file, also while the program reads
// an upgraded copy of it from a private folder.
#include <string>

namespace files {

// While it lives, the messages of a file read name `path` instead of the path
// read.
class ShownFileName {
 public:
  explicit ShownFileName(std::string path);
  ~ShownFileName();
  ShownFileName(const ShownFileName&) = delete;
  ShownFileName& operator=(const ShownFileName&) = delete;

 private:
  std::string previous_;
};

// The path a message about the file read from `path` names.
std::string FileNameShownFor(const std::string& path);

}  // namespace files
