#pragma once
// The exports back to the school-administration systems, up to what their
// writers are handed: the check of every element's code against the code
// tables, the units to export, each system's options dialog, and the two
// lookups an ITACA writer makes. No system's file format is written here:
// a writer registers for its system, and until one does the commands stay
// greyed.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/types.h"

namespace interchange {

// One byte per element index: bit 1 << kind is set when the element of the
// kind has a code the system's tables do not hold. Such codes are left out.
constexpr std::size_t kWrongCodeFlagsBytes = 4092;
using WrongCodeFlags = std::vector<std::uint8_t>;

// The boxes of the options dialogs, summed into ExportOptions (-1: cancelled).
constexpr int kExportCarryRoom = 1;         // "Clases sin aula, tomar la anterior si no hay grupo en medio"
constexpr int kExportCarryTeacher = 2;      // "Clases sin profesor, tomar el anterior en la unidad"
constexpr int kExportRelatedOnly = 4;       // "Exportar sólo los elementos relacionados con el seleccionado"
constexpr int kExportOneGroup = 8;          // "Clases con más de 1 grupo, exportar sólo uno"
constexpr int kExportUncodedRoomAsNone = 16;  // "Exportar clases sin aula, o con aula sin código, como sin aula"
constexpr int kExportSubjectsWithoutGroup = 128;  // "Exportar asignaturas con código de asignaturas y sin grupo"

constexpr int kWeekdays = 7;
constexpr std::size_t kSagaDayCodeChars = 30;

// What a front end hands to its system's writer.
struct RegionalExportRequest {
  int system = 0;
  int options = 0;
  WrongCodeFlags wrongCodes;  // empty for SAGA
  std::vector<int> units;     // the units list in its sort order
  int elementKind = 0;        // the element kind the writer starts from (teachers for the Séneca family and SICE)
  std::array<std::string, kWeekdays> sagaDayCodes;  // SAGA
  std::array<char, kWeekdays> dayLetters{};          // SICE
};
// A writer chooses its file, writes it and gives its own messages; false
// when nothing was written.
using RegionalWriter = std::function<bool(platform::WindowHandle owner, const RegionalExportRequest& request)>;
// Registers the system's writer (an empty one removes it).
void RegisterRegionalWriter(int system, RegionalWriter writer);
// Hands the request to its system's writer: false when there is none or
// it wrote nothing.
bool WriteRegionalExport(platform::WindowHandle owner, const RegionalExportRequest& request);

// The export commands of both menus; fromMainMenu false from the units
// window (its selection is exported).
void ExportSenecaCommand(platform::WindowHandle owner, bool fromMainMenu);  // Séneca or Rayuela, by the active system
void ExportDelphosCommand(platform::WindowHandle owner, bool fromMainMenu);
void ExportSagaCommand(platform::WindowHandle owner, bool fromMainMenu);
void ExportSiceCommand(platform::WindowHandle owner, bool fromMainMenu);
void ExportItacaCommand(platform::WindowHandle owner, bool fromMainMenu);

// The options dialogs; parameter 1 disables "Exportar sólo los elementos
// relacionados con el seleccionado". PideTipoExpSeneca serves Séneca,
// Rayuela and Delphos by the system given.
int RunPideTipoExpSeneca(platform::WindowHandle owner, int system, int parameter);
int RunPideTipoExpSaga(platform::WindowHandle owner, int parameter, std::array<std::string, kWeekdays>& dayCodes);
int RunPideTipoExpSice(platform::WindowHandle owner, int parameter);
int RunPideTipoExpItaca(platform::WindowHandle owner, int parameter);
// "Exportación de datos" for units whose subject and group are of different
// courses: 1 "Tomar curso del grupo", 0 "No exportar dichas unidades", -1.
int RunEligeCursoExporta(platform::WindowHandle owner);

// The ITACA code to write for the element of the kind, or nothing: nothing
// for an element flagged wrong or a blank code; an occupation subject (its
// code ends in "U") gives its code; another subject needs its course and
// the line of the subjects table (114-byte lines, as the writer loaded them)
// whose bytes 27-42 are the subject's code and 17-26 the course's code.
std::optional<std::string> GetItacaExportCode(int kind, const WrongCodeFlags& flags, int element,
                                              std::span<const std::uint8_t> subjectLines);
constexpr std::size_t kItacaSubjectLine = 114;
// The session line of a cell from the session map (a group at or above the
// group count reads the common row): line value - 1 of the sessions table
// (23-byte lines); nothing for 0 or a value beyond the lines loaded.
std::optional<std::span<const std::uint8_t>> GetCellSessionRecord(int group, int day, int period,
                                                                  std::span<const std::uint8_t> sessionLines);
constexpr std::size_t kItacaSessionLine = 23;

}  // namespace interchange
