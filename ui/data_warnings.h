#pragma once
// The warnings about suspicious data shown before runs and prints: a list of
// elements under a message ("MensajeAvisosDatos"), with a check box that
// silences the warning until a new timetable; and the review of the elements
// placed first ("VerCambiarTipos16"). The silencing bits live in
// byte 10 of the timetable's print options, so they travel with the file.
#include "platform/types.h"

namespace ui {

constexpr int kWarnSingleGroupsWithGaps = 4829;  // "Grupos no múltiples con huecos", groups
constexpr int kWarnMeetingsWithoutTeacher = 4835; // "Reuniones no ficticias sin profesor", subjects
constexpr int kWarnNameCase = 1417;                // the names whose upper and lower case look mistaken

// Whether the user silenced the warning with that message id, and the
// check box that silences it.
bool DataWarningSilenced(int messageId);
void SetDataWarningSilenced(int messageId, bool silenced);
// The other switches of that byte, by bit: 3 the units sharing teacher and
// group that are not incompatible, 4 and 5 the unit warning lists, 6 the
// split units with the same subject.
constexpr int kSwitchSameTeacherGroupPairs = 3;
constexpr int kSwitchSameSubjectSplits = 6;
bool WarningSwitch(int bit);
void SetWarningSwitch(int bit, bool on);

// Lists the elements of the kind that the warning concerns (groups with an
// uncovered gap for 4829; subjects with bit 1 of the element mark array for
// 4835) over the work window, or the main window when none is open.
// 0 for "Continuar" (the check box stored), -1 for "Cancelar".
int RunDataWarningDialog(int messageId, int kind);

// Before runs, prints and the version 18 write: 0 when no ordinary group has
// a gap that a related group does not cover, or when the warning is silenced;
// else the answer of the warning dialog (0 go on, -1 stop). The working
// timetable's base tables must be built.
int WarnSingleGroupsWithGaps();

// "NombresMayMin": per kind up to two elements whose names break the case
// style of the kind's names. 0 when none or the warning is silenced, else
// 0 for "Aceptar" (the check box stored), -1 for "Cancelar".
int WarnNameCase();

// "VerCambiarTipos16": the elements of a kind, those of type 16 (placed
// first) with their unit counts; a double click gives or takes type 16.
// 1 for "Continuar", -1 for "Cancelar" (the changes made stay).
int RunVerCambiarTipos16(platform::WindowHandle owner, int kind);

}  // namespace ui
