#pragma once
// "Aulas pendientes de asignar y disponibles": per cell of the week, how many
// placed classes still stand in no real room, against how many of the rooms
// the user chose to consider are free there; the work window that shows both
// grids scrolled together, and their print on one page.
#include <cstdint>
#include <vector>

#include "platform/canvas.h"
#include "platform/types.h"

namespace reports {

constexpr int kRoomsNeededCommand = 1151;
constexpr int kRoomsNeededPlacementRecord = 18;
constexpr int kRoomsNeededCells = 256;

// The marks the option questions leave in the model's element mark array,
// one byte per element number for every kind.
constexpr int kNeedsNoRoomSubject = 0x02;
constexpr int kOneRoomGroup = 0x04;
constexpr int kConsideredRoom = 0x08;
constexpr int kNeedsNoRoomTeacher = 0x10;

// Pending classes of cell c at [c], free considered rooms at [256 + c];
// empty while no window holds them.
std::vector<std::int16_t>& RoomsNeededCounts();
int PendingClassesAt(int cell);
int FreeRoomsAt(int cell);

// The five questions (the rooms "sin aula", the rooms to consider, the
// teachers and subjects that need no room, the groups whose splits need one
// room); above 0 when all were answered.
int ChooseRoomsNeededOptions(platform::WindowHandle owner);
// Fills the counts from the placed units and the working timetable built.
void CountRoomsNeeded();
// The command: the questions, the working timetable, the counts, the window.
void OpenRoomsNeededWindow();
// Whether a command of the window's menu or keys reaches an action.
bool RoomsNeededCommandBuilt(int id);
// Frees the working timetable, the counts and the room lists of the bulk
// room assignment.
void FreeRoomsNeededTables();

// Paints grid 1 (pending) or 2 (free) of the open window on a canvas.
void DrawRoomsNeededGrid(platform::Canvas& canvas, int grid);
// The first period shown by both grids.
int RoomsNeededFirstPeriod();

// "Impresión..." of the window: both grids on one page.
void PrintRoomsNeeded(platform::WindowHandle owner);

}  // namespace reports
