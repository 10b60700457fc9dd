#pragma once
// "Asignar aulas por asignaturas y grupos...": placed classes without a real
// room get, without moving any unit, the first room of their subject's or
// group's ordered room list that is free in their cell, preferring a room
// also free in the cells of the units linked to them. The lists are edited
// in AsignaGenAulasGr (or its second layout AsignaGenAulasGr1) and kept in
// ".aad" files.
#include <cstdint>
#include <span>

namespace reports {

constexpr int kSubjectGroupRoomsCommand = 1155;
constexpr int kSubjectGroupRoomsUndoAction = 68;
constexpr int kRoomListSlots = 64;
// The pass modes: 0 a room free in every linked cell, 1 the room with the
// fewest busy linked cells, 2 like 1 for the lists of a single room.
constexpr int kPassFreeEverywhere = 0;
constexpr int kPassFewestConflicts = 1;
constexpr int kPassSingleRoom = 2;
// The layout preference byte: bit 0x20 chooses AsignaGenAulasGr1.
constexpr int kRoomListsSecondLayout = 0x20;

// The command.
void RunSubjectGroupRoomAssignment();

// The room list of a subject (kind 0) or a group (kind 1) while the command
// runs: 64 slots, the first 0 ends it; empty outside.
std::span<std::uint8_t> RoomListOf(int kind, int element);
// Marks the units that take part: valid, with a group, and with a class in
// a "sin aula" room whose subject's list, or else one of whose groups'
// lists, is not empty. The number marked.
int MarkUnitsForRoomLists();
// One pass over every teacher's week for the lists of subjects (0) or
// groups (1) in a mode.
void AssignRoomsPass(int listKind, int mode);
// The n-th group word (from 0) of the group lists from the entry to the end
// of its unit, 0xFFFF when there are fewer.
int NthGroupOfEntries(const std::uint8_t* entry, int n);

// The dialog's procedure outcome: 1 assign, 0 cancel or a layout switch.
int RunRoomListsDialog();
// Whether the third pass (mode 1) runs, as the dialog left it.
bool& RoomListsThirdPass();

}  // namespace reports
