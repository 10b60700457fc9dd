#pragma once
// The small dialogs of the timetable exports: the timetable of the school
// year to export ("Elija horario a exportar", with the multiple groups and
// the level-63 choice) and the fields of the timetable field export
// ("Exportar a DBF", "SDF" or "DEL"), with the choices they keep for the run.
#include <array>

#include "platform/types.h"

namespace interchange {

// "Elija horario a exportar" over the main window: -1 when cancelled, else
// the term chosen (0-10, which becomes the term of the outputs), plus
// kMultipleGroupsExported when "Exportar en horarios grupos múltiples" was
// ticked; the box is offered only with parameter 0.
constexpr int kMultipleGroupsExported = 0x100;
int RunPideTipoHorExp(int parameter);

// The fields of the timetable field export, kept for the run: flag i is the
// box 100 + i of "Exportar a" (22 and 23 the start and end times, 26 "Unidades
// a 0-0", 27 "Caracteres OEM").
constexpr int kTimetableFieldFlags = 28;
constexpr int kCountedFieldFlags = 26;  // the flags that are fields
constexpr int kStartTimeFlag = 22;
constexpr int kEndTimeFlag = 23;
constexpr int kUnplacedUnitsFlag = 26;
constexpr int kOemTextFlag = 27;
using TimetableFieldFlagSet = std::array<bool, kTimetableFieldFlags>;
TimetableFieldFlagSet& TimetableFieldFlags();

// Export formats of the field export.
constexpr int kExportFormatDbf = 0;
constexpr int kExportFormatSdf = 1;
constexpr int kExportFormatDel = 2;
// "Exportar a" the format's name: on "Aceptar" the flags take the boxes and
// the result is the number of fields ticked (flags 0-25); 0 when cancelled,
// the flags as they were.
int RunExporta(platform::WindowHandle owner, int format);

}  // namespace interchange
