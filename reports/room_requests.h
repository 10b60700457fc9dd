#pragma once
// "Asignar aulas por profesores...": room requests, written in the dialog
// AsignaGenAulasPr (or AsignaGenAulasPr1) and kept in ".aap" files; the
// assignment serves them over each teacher's week without moving a unit,
// keeping the sessions of a chain and of related units in one room.
#include <cstdint>
#include <span>
#include <vector>

#include "files/room_request_file.h"

namespace reports {

constexpr int kTeacherRoomsCommand = 1188;
constexpr int kTeacherRoomsUndoAction = 69;
// The request file.
using files::kLargestRoomRequestFile;
using files::kRoomRequestBytes;
using files::ReadRoomRequestFile;
using files::RoomRequest;
using files::RoomRequestFileBytes;

// The request flags (the dialog's result and initial state).
constexpr int kRequestsByTeacher = 0x01;
constexpr int kRequestsAcceptBest = 0x02;
constexpr int kRequestsBalance = 0x04;
constexpr int kRequestsRandomOrder = 0x08;
constexpr int kRequestsPartnerTeachers = 0x10;
constexpr int kRequestsPartnerSubjects = 0x20;
constexpr int kRequestsFirstFlags = 38;
// The layout preference bit of AsignaGenAulasPr1.
constexpr int kRequestsSecondLayout = 0x04;

// The requests of the running command.
std::vector<RoomRequest>& RoomRequests();

// The room of the unit's class of the subject (any for -1) and teacher that
// some real group attends, -1 when there is none; its entry when asked.
int EntryRoomForSubjectTeacher(int unit, int subject, int teacher, std::uint8_t** entry = nullptr);
// 1 when the room is free at the cell of every member of the unit's chain
// whose class of the subject and teacher stands in the source room.
int IsRoomFreeForChain(int room, int unit, int subject, int teacher, int source);

// Orders the requests by subject, teacher and source room (teacher first
// with kRequestsByTeacher; random keys of the subjects or teachers with
// kRequestsRandomOrder), stably. False when stopped.
bool SortRoomRequests(int flags);
// Serves the sorted requests; 0 when it ran to the end, 1 when stopped.
int AssignRequestedRooms(int flags);
// One more step on the progress box of the run (when it shows); the steps
// counted since the run began.
void StepRoomRequestProgress();
int RoomRequestProgress();

// The command.
void RunTeacherRoomAssignment();
// The dialog over the main window in the layout of the preferences, again
// after a layout switch; the flags, -1 when cancelled.
int RunRoomRequestsDialog(int flags);

}  // namespace reports
