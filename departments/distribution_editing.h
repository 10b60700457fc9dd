#pragma once
// The commands that change the distribution, and the block walk they share.
#include <functional>
#include <string>
#include <vector>

#include "platform/message.h"

namespace departments {

// One class entry of a block: its subject, teacher (bits 0-8) and the whole
// teacher word with its flags.
struct BlockEntry {
  int subject = 0;
  int teacher = 0;
  int teacherWord = 0;
};
// Calls visit(header word, entries) for every block in order.
void ForEachBlock(const std::function<void(int header, const std::vector<BlockEntry>& entries)>& visit);

// ---- Hours, moves and checks (distribution_hours.cpp).
// "Añadir asignaturas...": 1 when pairs changed.
int SetUnassignedCopiesCommand();
// Drops the pending move on a row of a grid; false when the row takes no
// pair (move mode goes on).
bool CompleteMove(int grid, int row);
// Warnings 4321 and 4322 when the teacher's copies of the subject do not fit
// the blocks.
void CheckTeacherSubjectCounts(int subject, int teacher);
// "Poner horas profesores las asignadas...": 1 when teachers were chosen.
int SetStatedHoursToAssigned();

// ---- Assignment (distribution_assignment.cpp).
void RemoveTeacherAtCursor(int id);
void RemoveTeachersOfDepartments(int id);
void RemoveTeachersOfChosenTeachers(int id);
void ChangeTeacherAtCursor(int id);
void ChangeDepartmentAtCursor(int id);
void ChangeOwnDepartmentOfSubject(int id);
void ReturnSubjectsToOwnDepartment(int id);
void MoveUnassignedSubjects(int id);
// Whether a chosen department has hours given to teachers.
bool ChosenDepartmentsHaveAssignedHours();

// ---- Adding and removing (distribution_filling.cpp).
int AddPairsFromBlocks();
// ask 0: the test of the menu; ask 1: the command. mode 0 the chosen
// departments, 1 department 63.
int DeleteSubjectsOfDepartments(int ask, int mode);
int DeleteChosenSubjects();
void DeletePairAtCursor(int id);
void DuplicatePairAtCursor(int id);
// The subject a cursor names in the focused grid (a subject row of list 30
// included); -1 none.
int CursorSubject();

// ---- Notes (distribution_cursor_notes.cpp).
// The note of the cursor key of the focused list (-1 none).
int FindCursorNote();
void DeleteCursorNote(int id);
int AddOriginNotes();
int AddBlockSplitNotes();
// The per-block numbers of the subject's class entries, largest first, and
// the tag "{Bloques:3-2-1}" made of them.
std::vector<int> BlockEntryCountsOfSubject(int subject);
std::string BlocksTag(int subject);

// ---- Moving (distribution_cursor.cpp).
// 2534 and 2535: takes up the cursor pair, or drops the pending one.
void MoveCursorPair(int id);
void OnAutoScrollTimer();
// The drag of a pair over the window (mouse moves and the release).
bool OnPairDragMouseMove(const platform::Message& m);
bool OnPairDragButtonUp(const platform::Message& m);

}  // namespace departments
