#pragma once
// The data window's commands on many elements at once that live in their
// own files: the teachers' gap limits and mark change dialogs, and what
// further commands of that family are added beside them.
#include <functional>

#include "platform/types.h"

namespace data {

// Whether the command is one of these and may run in this build.
bool BulkCommandBuilt(int id);
// Carries it out (second group of the dispatch).
void RunBulkCommand(int id);
// Whether it is greyed now; `moving` while an element is being moved.
bool BulkCommandGreyed(int id, bool moving);

// PideNumeroMxHu and PideNumeroMxClHu over the teachers `chosen` answers
// true for (every teacher from the second when it is empty): 1 accepted,
// -1 cancelled.
int AskTeacherGapLimits(platform::WindowHandle owner, const std::function<bool(int)>& chosen);
int AskClassesPlusGaps(platform::WindowHandle owner, const std::function<bool(int)>& chosen);
// CambiarNA for the command (1191 or 1297): bit 0 change N, bit 1 change
// "!", -1 cancelled.
int AskMarksToChange(platform::WindowHandle owner, int commandId);

// "Editar niveles..." (1241) and "Editar tipos..." (1242) of the window's kind.
void EditLevelsOrTypes(int commandId);
// Among levels 1 to 62 of the kind, the first two whose abbreviations are
// equal but for the case are shown with the question whether to go on: 1 to
// go on (also without repetition), 0 to edit the levels again.
int CheckLevelAbbreviations(int kind);
// "Editar cargos..." (2459) of the teachers: the 63 teacher posts.
void EditTeacherPosts();

// "Guardar como selección..." (1873), "Recuperar selección..." (1874),
// "Igual abreviatura" (2549), "Seleccionar anterior o siguiente igual..."
// (1890), "Seleccionar por niveles o tipos..." (1887), "Seleccionar igual valor
// actual..." (1881), "Seleccionar
// relacionados con" (1878 + 4096 x kind) and the rooms of a multiple room
// (2598).
void SelectionQueryCommand(int id);
// "Seleccionar aulas no de grupo o profesor..." (mode 0, 1889) and the rooms
// no unit uses (mode 1, 2481), in the rooms' window: AulasNogrupoNiprofesor
// lists them and those kept join the selection.
void SelectRoomsWithoutGroupOrTeacher(int mode);
// PideTipoSel: the elements marked by a query (bit 7 of their marks) start,
// narrow, widen or negate the selection shown; the dialog's answer, negative
// when cancelled.
int CombineFlaggedWithSelection();
// In the rooms' window, for a multiple room: the rooms associated with it
// are combined with the selection.
void MarkRoomsOfMultipleRoom(int room);

// The queries over the model's data: "Asignaturas reuniones..." (2470), the
// subjects joining groups of several levels (1891) or courses (1892), the
// groups of each half of the day (1842-1844) and the teachers who teach them
// (1884-1886, 1893), the subjects whose units count their related units
// differently (2613) or apart from the sessions of their format (2614), and
// the split subjects (2615).
void ModelSelectionQuery(int id);
bool ModelSelectionQueryGreyed(int id, bool moving);

}  // namespace data
