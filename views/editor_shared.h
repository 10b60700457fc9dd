#pragma once
// Routines every part of the timetable editor ends in: the repaints (most of
// them forget the search result), making the current element current, the
// element the other grid shows for the cursor unit, whether the other grid
// is taken, the geometry after the single-element data window, and fixing
// the units that stand in marked cells.
#include "platform/types.h"

namespace views {

void RepaintCursorGrid();
void ClearSearchAndRepaint();
void RepaintEditorGrids();
void RepaintOtherGrid();
void RefreshCursorGrid();
void RepaintFloatingCell();
// The horizontal form's found-element row.
void RepaintHorizontalGrid();
// Forgets the search result, repainting the found-element row that showed it.
void ClearHorizontalSearchMark();

// Makes the current kind and element current: list column, list position,
// caption number, then ClearSearchAndRepaint.
void SelectEditorElement();

// The element the other grid shows for the cursor unit; true when it must be
// repainted. outKind/outElement hold what it shows now.
bool ChooseSecondTimetable(int unit, int kind, int element, int& outKind, int& outElement);
// The same at the cursor cell of an element whose cells hold several units
// (a subject, room 0, teacher 0, a multiple group or room): the unit pane's
// element item when it names another element; else, but for teachers, the
// first teacher with a class there that holds the element, the other kinds'
// lists following that class; else the element's availability.
bool ChooseSecondForSharedCell(int kind, int element, int& outKind, int& outElement);
// Nonzero while a room is being assigned, a search result is shown or the
// timetable is pinned.
int SecondGridBusy();
// Whether a class in entryRoom uses the room: the same room, the multiple
// room it is associated with, or a room on the chain of larger rooms of a
// room with extra rows (the class's or its associated one).
bool EntryRoomServes(int entryRoom, int room);
// The first teacher, in list order, not ignored in searches, with a class at
// the cursor cell that holds the element; -1 when none. Its unit through
// `unit`.
int FindTeacherAtCursorCell(int kind, int element, int* unit);

void RestoreEditorGeometry();
// Command 1683 "fijar todas...".
void FixUnitsInMarkedCells();

// The base geometry from the fonts.
void SetEditorBaseGeometry();
// True when the element has no timetable of its own (subjects, multiple
// groups, room 0, multiple rooms, teacher 0).
bool HasNoOwnTimetable(int kind, int element);
bool IsMultipleElement(int kind, int element);
// Whether a class held in `room` belongs to the room element shown: the same
// room, the multiple room it is associated with, or one of the larger rooms
// linked to the multiple room element (its chain through byte 151), leaving
// out a linked room whose byte 152 has bit 3.
bool ClassRoomBelongsTo(int room, int element);
// Whether the count of a multiple group or room at the cell breaks its
// limits: for a multiple group without a first free count, below its extra
// cell value, above its number of parts, below what its partner with fewer
// units holds there or, without one, above what its partner with more units
// holds; for a multiple room, over its capacity at the cell.
bool CountOutOfLimits(int kind, int element, int count, int day, int period);
// 1 when the element has a class in the nearest available period before or
// after the period of the day, looking past one period without classes.
int HasClassNextToPeriod(int day, int period, int kind, int element);

}  // namespace views
