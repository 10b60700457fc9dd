#pragma once
// The result files of the runs: ordinary timetable files beside the open
// timetable (or in a folder the user chooses) holding the best timetables:
// "hor_minp.tod" of Poner/Cambiar, "hor_min1.tod" to "hor_min3.tod" of the
// gap removers, and names made of the scores of a timetable.
#include <cstdint>
#include <filesystem>
#include <string>

namespace runs {

// PrepareIntermediateFileFolder, before every run that writes result files:
// with `ask` the file mode chosen in "Modo de contar huecos y grabar archivos
// mínimos" (1 none, 2 the minima, 3 all), else 1; then the folder of the
// result files: the open timetable's folder when a file can be created
// there, else the folder of a name the user chooses after "Elija un
// directorio para grabar mínimos" (a timetable never saved always asks,
// whatever an earlier run chose). The file mode, 0 when the user cancelled.
int PrepareIntermediateFileFolder(bool ask);
const std::filesystem::path& ResultFolder();
void SetResultFolder(const std::filesystem::path& folder);

// The tag name of kept timetable k (1..3, minima I to III): total of gaps,
// the letter "w" + k, the largest gap value, "_", the teachers at it, ".tod".
std::string FormatResultTag(int k);
std::string ResultTag(std::uint32_t total, std::uint32_t packed, int k);

// The open timetable's file, empty without one.
std::filesystem::path OpenTimetablePath();
// Whether a file of the name exists in the folder, whatever the case of the
// letters of its name.
bool ResultNameExists(const std::filesystem::path& folder, const std::string& name);
// The name itself when no file has it and it is not the open timetable;
// else the first of name-0 .. name-999 (before ".tod") that is free. Empty
// when none is, or the name is too long for the system.
std::string FreeResultName(const std::filesystem::path& folder, const std::string& name, bool evenWhenExisting);

// The writing step: timetable snapshot k into the units, then the whole
// timetable file under the name in the result folder. False when the file
// was not written.
bool WriteKeptTimetable(int k, const std::string& name);

// Carries out the user's request to write the result files (F9), before a
// placing step of the search: Poner/Cambiar writes its best timetable.
void WriteRequestedResultFiles();
// A new best of Poner/Cambiar while writing is on: written at most once
// every ten seconds; WriteLastBest writes the one not yet written.
void NoteNewBestForWriting();
void WriteLastBest();

}  // namespace runs
