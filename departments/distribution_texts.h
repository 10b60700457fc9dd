#pragma once
// The string ids, undo actions and question style the distribution's
// commands share, and the element selection they open.
#include <string>

#include "services/message_boxes.h"

namespace departments {

inline constexpr int kStrChooseSubjects = 764;  // "Elija asignaturas"
inline constexpr int kStrChooseTeachers = 765;  // "Elija profesores"
inline constexpr int kStrTotal = 904;                 // "Total: "
inline constexpr int kStrHoursWithoutTeacher = 4896;  // "(Horas - Sin asignar a prof.)"
inline constexpr int kStrHoursAssigned = 4897;        // "(Horas - Asignadas)"
inline constexpr int kStrForeignHeading = 4898;       // "Asignaturas no impartidas por su departamento (o impartidas por varios)"
inline constexpr int kStrTeacherGridTitle = 4228;     // "Impresión de profesores"
// A note line's two code columns before its text.
inline constexpr int kNoteLineCodeWidth = 12;
inline constexpr int kQuestionSecondDefault = services::kStyleQuestion | services::kStyleSecondDefault;
// Bit 7 of a department chooser's answer: its check box was ticked.
inline constexpr int kChooserBoxBit = 128;

// Undo actions (the undo list names them by string 9200 + action).
inline constexpr int kUndoBlockNotes = 209;
inline constexpr int kUndoOriginNotes = 210;
inline constexpr int kUndoMove = 212;
inline constexpr int kUndoChangeTeacher = 213;
inline constexpr int kUndoDeleteNotes = 214;
inline constexpr int kUndoAddSubject = 215;
inline constexpr int kUndoDeleteSubjects = 216;
inline constexpr int kUndoDeleteAtCursor = 217;
inline constexpr int kUndoRemoveTeacher = 218;
inline constexpr int kUndoRemoveTeachers = 219;
inline constexpr int kUndoAddFromBlocks = 223;

// A resource string in code page 1252.
std::string DistributionString(int id);
// The element selection over the distribution window with the marks as they
// stand (keepMarks) or all offered; the dialog's answer, -1 when cancelled.
int ChooseDistributionElements(int kind, int title, int purpose, int init);
// Whether the last element selection chose the element.
bool ElementChosen(int element);

}  // namespace departments
