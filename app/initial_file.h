#pragma once
// The timetable the program starts with.
#include <string>
#include <string_view>

namespace app {

// The path a command line names: the text between its first and last double
// quote when it starts with one, else the line without trailing blanks;
// ".tod" replaces an extension that is not a timetable's; a relative path is
// taken from the current folder. Empty for an empty line.
std::string TimetablePathFromCommandLine(std::string_view commandLine);

// The command line as one text, as the program's arguments give it: an
// argument with a blank is quoted.
std::string JoinCommandLine(int argc, char** argv);

// Opens "horario.tod" in view-only mode, else the file of the command line,
// else the last file when "Recuperar último" is on; then loads the print
// strings of "horario.imd". False when the start-up must end.
bool OpenInitialFile(std::string_view commandLine);

}  // namespace app
