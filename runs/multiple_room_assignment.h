#pragma once
// The assignment of ordinary rooms to the classes placed in a multiple room:
// each run of a teacher's linked classes that follow one another in a
// multiple room gets one ordinary room of it, the one free in most of their
// cells, so that the classes keep the same room.
namespace runs {

// AssignMultipleRooms results without `onlyChosen`.
constexpr int kOrdinaryRoomAlreadyUsed = 0x01;
constexpr int kRoomAssigned = 0x02;

// The option of the run settings block kept in the timetable file that
// chooses no new room: only a run that already uses an ordinary room of its
// multiple room passes that room on.
constexpr int kRoomOptionsByte = 261;
constexpr int kNoNewRoom = 0x02;

// AssignMultipleRooms: over every teacher's classes in the working
// timetable; with `onlyChosen` only the multiple rooms marked chosen in the
// ElementMarkArray, and the result is the number of cells left without a
// room; else the bits above. Counts the replaced rooms in AssignedRooms().
int AssignMultipleRooms(bool onlyChosen);
int& AssignedRooms();

// AssignMultipleRoomsCommand ("Asignar aulas asociadas a múltiple..."): the
// choice of multiple rooms, the assignment and its notice; the value of the
// notice box, or the result of a cancelled choice or a failed build.
int AssignMultipleRoomsCommand();

}  // namespace runs
