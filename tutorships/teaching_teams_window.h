#pragma once
// The parts of the teaching teams window that its files share: the panes,
// the cursor and scrolling of the grid, the painting, the commands, the
// searches, the teacher changes and the print.
#include <cstdint>

#include "platform/canvas.h"
#include "platform/message.h"
#include "platform/types.h"
#include "tutorships/teaching_teams.h"

namespace tutorships {

// Painting modes of a cell: ordinary, of the cursor row, losing the
// cursor, the cursor.
constexpr int kStrTeamsTitle = 4776;    // "Equipos docentes"
constexpr int kStrTeamsNoGroup = 506;   // "Sin grupo"

constexpr int kCellPlain = 0;
constexpr int kCellCursorRow = 1;
constexpr int kCellLosesCursor = 2;
constexpr int kCellCursor = 3;

platform::WindowHandle TeamsFrame();
platform::WindowHandle TeamsChild(int id);
platform::WindowHandle TeamsPane();

// The cursor cell in absolute row and column.
int TeamsCursorRow();
int TeamsCursorColumn();
TeamCell TeamsCursorCell();
// (row << 16) | column of the visible cell under a point of the pane, or
// services::kNoGridCell.
std::uint32_t TeamPaneCellAt(platform::Point p);

void LayoutTeachingTeamsWindow();
void SizeTeamGridPane();
// Scrolls to show the cell; the cell's visible column and row. True when
// the grid scrolled.
bool ScrollToTeamCell(int row, int column, int& visibleColumn, int& visibleRow);
void MoveTeamCursor(int visibleColumn, int visibleRow);
// The cursor to an absolute cell, scrolling when needed.
void GoToTeamCell(int row, int column);
void RepaintTeamCursor();
void RebuildTeamsView();

// Painting.
void PaintTeamPane(platform::Canvas& canvas);
void PaintTeamCell(platform::Canvas* canvas, int visibleRow, int visibleColumn, int mode);
void DrawTeamEntryItem(const platform::DrawItemInfo& item);
// The thick lines before the team headers of the visible columns.
bool IsTeamHeaderAtVisible(int visibleColumn);

// Commands of the frame; false when not one of its own.
bool OnTeachingTeamsCommand(int id);
// Whether a command of either view reaches an action.
bool TeachingTeamsCommandBuilt(int id);

// Searches.
void TypeAheadTeamRow(int character);
void FindRowElement();
void FindCellElement();
void FindGroupColumn();
void NextCellDown(bool silent);
void NextCellAlongRow();
void FirstTeamColumn();
void LastTeamColumn();

// Teacher changes of the subjects view.
void ChangeCellTeacher(int firstEntry, int currentTeacher);
bool DropPickedTeacher(int visibleRow, int visibleColumn);
void TakeOrDropTeacher();
void ChangeCellRoom();
void OnTeamPaneMouseMove(const platform::Message& m);
void OnTeamPaneButtonUp(const platform::Message& m);
void CancelTeacherPick();

// The print of the grid.
void PrintTeachingTeams(platform::WindowHandle frame);

}  // namespace tutorships
