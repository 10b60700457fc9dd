#pragma once
// The settings file the build writes beside the program (build/<kind>/app),
// which the runs of a benchmark read as the program's own.
#include <filesystem>

#include "files/settings_file.h"

namespace bench {

// Opened, else how the last candidate failed (HeldByOther while another
// run of the program or of a benchmark holds it).
inline files::SettingsOpen OpenSettingsBeside(const char* program) {
  const std::filesystem::path dir = std::filesystem::absolute(program).parent_path();
  files::SettingsOpen result = files::SettingsOpen::Missing;
  for (const std::filesystem::path& candidate : {dir / "../../app" / files::kSettingsFileName, dir / files::kSettingsFileName}) {
    const files::SettingsOpen opened = files::OpenSettingsFile(candidate.string());
    if (opened == files::SettingsOpen::Opened) return opened;
    if (opened != files::SettingsOpen::Missing) result = opened;
  }
  return result;
}

}  // namespace bench
