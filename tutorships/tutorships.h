#pragma once
// Tutorships of groups and teachers, and the meetings of teachers.
#include <vector>

#include "platform/types.h"
#include "tutorships/tutorship_tables.h"
#include "tutorships/common_teachers_window.h"
#include "tutorships/tutorships_window.h"
#include "tutorships/teaching_teams.h"

namespace tutorships {

// Main-menu commands of "Resultados" > "Tutorías".
constexpr int kOpenGroupTutorships = 1157;    // "Tutorías de grupos..."
constexpr int kOpenTeacherTutorships = 1158;  // "Tutorías de profesores..."
constexpr int kOpenTutorshipErrors = 2783;    // "Posibles errores de tutorías..."

// The tutorship window of the groups (kind 1) or the teachers (kind 3),
// from the blocks or the units the user chooses; kNoWindow when cancelled
// or failed (nothing stays allocated).
platform::WindowHandle OpenTutorshipWindow(int kind);

// "Posibles errores de tutorías": builds the tutorship tables of the data
// source (4 blocks, 6 units), shows the doubtful pairs and the elements with
// more than one tutorship subject, or a notice when there is nothing;
// view only shows one button "Aceptar". 1 "Aceptar" (and after the
// notice), 0 "Cancelar" (or the view-only button), -1 when the tables
// could not be built. The tables are freed, the offsets kept.
int OpenTutorshipErrors(int source, platform::WindowHandle owner, bool viewOnly);
// The main-menu command: the data source asked, then the dialog.
void RunTutorshipErrorsCommand(platform::WindowHandle owner);
// The distinct tutorship subjects of a teacher (kind 3), or of a group with
// a tutor (kind 1), over the blocks or units of the tables' data source, in
// the subjects' display order; fictitious elements have none.
std::vector<int> TutorshipSubjectsOf(int kind, int element);
int CountTutorshipSubjectsOf(int kind, int element);
// "Aviso": the element's description and "Tiene más de 1 tipo de tutoría",
// with "Aceptar" and "Cancelar": 1 or 2 (2 without a box when the text is
// missing).
int WarnSeveralTutorshipKinds(int kind, int element);

// "Tutorías de grupos" (kind 1) and "Tutorías de profesores" (kind 3) of
// the timetable print dialog: the chosen groups with their tutors, or the
// chosen teachers with their tutored groups, from the data source (blocks
// or units; 0 prints nothing).
void PrintTutorships(platform::WindowHandle owner, int source, int kind);
// "Imprimir..." of the tutorship window of the kind: every element with its
// relation count and its relations as the window shows them.
void PrintTutorshipWindowList(platform::WindowHandle owner, int kind);

// The meeting finder over the blocks (list kind 4) or the units (6) for the
// cell (day << 8 | period, 254 none) and the block or unit that holds the
// meeting (0 none). 1 when units were put in the cell and kept.
int RunMeetingFinder(platform::WindowHandle owner, int listKind, int cell, int item);
// The commands of the blocks and units windows that start it: the block at
// the cursor; the unit at the cursor at its own placement ("La unidad es no
// válida" for an invalid unit); a cell chosen on the week grid.
int RunMeetingFinderForBlock(platform::WindowHandle owner, int block);
int RunMeetingFinderForUnit(platform::WindowHandle owner, int unit);
int RunMeetingFinderAtChosenCell(platform::WindowHandle owner);

// "Borrar asignaturas ficticias de reunión...": the fictitious meeting
// subjects of the units of the units list (every unit when the list is
// empty) lose their marks or their entries, as the user chooses; with all,
// every unit's lose their marks without a question. 1 when some unit was
// treated, 0 when cancelled, -1 when no unit has one.
int RunPideBorrarAsiProbar(platform::WindowHandle owner, bool all);

// Lets the units and blocks windows open the teaching teams and the meeting
// finder and clear the meeting subjects (ui/tutorship_requests.h).
void RegisterTutorshipRequests();

}  // namespace tutorships
