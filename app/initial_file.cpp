/*
 * Turns the program's arguments into a timetable path and opens the timetable the session begins
 * with. JoinCommandLine rebuilds one line, TimetablePathFromCommandLine strips its quotes and
 * makes the path absolute, and OpenInitialFile picks one source in a fixed order before it loads
 * the print strings. Only a view-only open that returns 0 ends the start-up; after other results
 * the program goes on.
 */
#include "app/initial_file.h"

#include <filesystem>

#include "app/app_state.h"
#include "app/main_window.h"
#include "services/fixed_texts.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "files/file_primitives.h"
#include "files/files.h"
#include "platform/window.h"

namespace app {
namespace {

constexpr const char* kViewOnlyTimetable = "horario.tod";
constexpr const char* kPrintStringsFile = "horario.imd";

// Opens a timetable through the opener: > 0 opened (the main window is
// repainted), 0 the caller must stop, < 0 not opened.
int OpenTimetable(const std::string& path) {
  const int result = files::OpenTimetableFile(path, services::ShellState().mainWindow);
  if (result > 0) platform::InvalidateWindow(services::ShellState().mainWindow);
  return result;
}

}  // namespace

std::string TimetablePathFromCommandLine(std::string_view line) {
  std::string path;
  if (!line.empty() && line.front() == '"') {
    const std::size_t last = line.rfind('"');
    // For "a b.tod" in quotes the last quote is at 8, so 7 characters are taken from position 1. A
    // lone opening quote gives last = 0, and all the text after it is the path.
    path = std::string(line.substr(1, last > 0 ? last - 1 : std::string_view::npos));
  } else {
    const std::size_t end = line.find_last_not_of(' ');
    path = end == std::string_view::npos ? std::string() : std::string(line.substr(0, end + 1));
  }
  if (path.empty()) return path;
  if (services::TimetableExtensionIndex(path) < 0) path = files::WithExtension(path, ".tod");
  // The school is saved later where it was opened, whatever the folder then.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.string();
}

std::string JoinCommandLine(int argc, char** argv) {
  std::string line;
  // Argument 0 is the program's own name, so the joining begins at 1.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (!line.empty()) line += ' ';
    line += arg.find(' ') != std::string::npos ? '"' + arg + '"' : arg;
  }
  return line;
}

bool OpenInitialFile(std::string_view commandLine) {
  const std::string& folder = AppState().programFolder;
  if (AppState().viewOnly) {
    if (OpenTimetable(folder + kViewOnlyTimetable) == 0) return false;
  } else if (!commandLine.empty()) {
    const std::string path = TimetablePathFromCommandLine(commandLine);
    // The message needs both a result of 0 and a path that does not exist; the start-up goes on
    // either way.
    if (!path.empty() && OpenTimetable(path) == 0 && files::KindOfPath(path) == files::PathKind::Missing) {
      services::ShowFileNotFound(path);
    }
  } else if (services::pref::AnyBit(services::pref::kStartOptions, services::pref::kRecoverLastBit)) {
    files::OpenRecentFile(services::ShellState().mainWindow, 0, false);
  }
  const std::string strings = folder + kPrintStringsFile;
  std::error_code error;
  if (std::filesystem::exists(strings, error)) files::LoadDataFile(files::kKindPrintLabels, strings);
  return true;
}

}  // namespace app
