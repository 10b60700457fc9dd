#pragma once
// What the fuzz targets of the school's files share: the window system on
// its offscreen platform with every message box answered yes, files of the
// process in the temporary folder, and the build's default settings file,
// whose parameter bounds the readers check files against, as the program
// does. The target defines VAKO_DEFAULT_SETTINGS.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/application.h"
#include "platform/msgbox_record.h"

namespace fuzzing {

inline std::filesystem::path FuzzFile(const char* name) {
  return std::filesystem::temp_directory_path() / ("vako_fuzz_" + std::to_string(::getpid()) + "_" + name);
}

inline void StartFuzzProgram(const char* name) {
  static std::string program = name;
  static int argc = 1;
  static char* argv[] = {program.data(), nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  platform::InitApplication(argc, argv);
  std::atexit(platform::ShutdownApplication);  // before the window system's statics go
  platform::SetMessageBoxRecorder([](const platform::MessageBoxSpec&) { return platform::kAnswerYes; });
}

// False when the copy could not be made.
inline bool CopyDefaultSettings(const std::filesystem::path& copy) {
  std::error_code error;
  std::filesystem::copy_file(VAKO_DEFAULT_SETTINGS, copy, std::filesystem::copy_options::overwrite_existing, error);
  return !error;
}

}  // namespace fuzzing
