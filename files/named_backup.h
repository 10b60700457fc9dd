#pragma once
// A copy of the open timetable kept under a name of its own before a
// command changes the data wholesale.
#include <string_view>

namespace files {

// Writes the open timetable as "<name of the timetable>.<tag>.tod" beside
// it (replacing an older copy of that name). False when no timetable file
// is open or the copy could not be written (after its message).
bool MakeNamedBackup(std::string_view tag);

}  // namespace files
