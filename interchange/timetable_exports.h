#pragma once
// The exports of the timetable that the main menu and the units window
// start: the field export ("De campos", "Exportar para SGD...", "General...")
// and the exports to the school-administration systems.
#include "platform/types.h"

namespace interchange {

// Registers the writers of the timetable field export (data kinds 13-15:
// dBASE, fixed-width and delimited text).
void RegisterFieldExports();
// "Exportar para SGD...": every field of every unit's classes into
// "horario.dbf", after the check that every period has its times and the
// term of the output.
void ExportForSgdCommand();
// "De campos > Formato DBF / SDF / DEL..." (format 0-2): the fields chosen
// in "Exportar a", then the save dialog. From the main menu all units in
// the units list's order; from the units window its selection.
void ExportDataCommand(platform::WindowHandle owner, int format, bool fromMainMenu);
// "General..." / "Exportación general...": the general export of the placed
// classes of the same units.
void ExportAllDataCommand(platform::WindowHandle owner, bool fromMainMenu);

// Registers the writer of the Séneca timetable import file (the other
// systems have none yet).
void RegisterSenecaExport();
// Whether a writer of the administration system's import format is there;
// the export commands of the system stay greyed without one.
bool HasRegionalWriter(int system);
// The export to the administration system (Séneca and Rayuela by the active
// codes): the code check, the units, the options and the system's writer.
void ExportToAdministrationSystem(int system, platform::WindowHandle owner, bool fromMainMenu);

}  // namespace interchange
