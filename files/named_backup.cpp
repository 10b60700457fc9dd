/*
 * Builds the tagged path from the current file path and leaves the writing to WriteDataFile.
 */
#include "files/named_backup.h"

#include <string>

#include "files/data_kinds.h"
#include "services/shell_state.h"

namespace files {

bool MakeNamedBackup(std::string_view tag) {
  const std::string& open = services::ShellState().currentFilePath;
  // An empty tag would leave two adjacent dots in the name.
  if (open.empty() || tag.empty()) return false;
  const std::string path = open + "." + std::string(tag) + ".tod";
  return WriteDataFile(kKindTimetable, path, kWriteReplace) == 1;
}

}  // namespace files
