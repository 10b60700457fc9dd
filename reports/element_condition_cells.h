#pragma once
// Conditions of groups, rooms and teachers judged cell by cell over the
// week: the cells that break them.
namespace reports {

// "HorIn": for a group or teacher with gap-mode sets, the cells whose unit
// has a unit of another chain later in the day in one of the sets.
int IncompatibleHourCells(int kind, int element);
// "AuSep": the cells of an ordinary room with another unit within its
// separation distance after them.
int RoomSeparationCells(int room);

}  // namespace reports
