#pragma once
// The notes of the distribution (TableRegistry slot 14): records of a length
// byte L (5 + text length, 6..255), an owner word, an item word and the text
// (cp1252, CR LF line breaks allowed), ended by a byte below 6 (a new table is
// the single byte 0). Records are found by walking from offset 0; a record's
// place in that walk is its ordinal.
//
// Keys: owner teacher t (no department bits) with item subject s (cell of s
// in teacher row t) or 4202 (the teacher row); owner d << 9 with item subject
// s (cell of s in the level row of department d), 4096 + level (the level
// row), 4200 (heading), 4201 (department total) or 4203 (teachers total).
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace model {

constexpr int kNoteHeaderBytes = 5;
constexpr int kMaxNoteText = 250;
constexpr int kLevelNoteBase = 4096;
constexpr int kHeadingNote = 4200;
constexpr int kDepartmentTotalNote = 4201;
constexpr int kTeacherRowNote = 4202;
constexpr int kTeachersTotalNote = 4203;

// ---- Lookups (-1: not found).
// The byte offset of the note with the key; ordinal (when given) receives
// the number of notes before it (all notes when not found).
int FindNote(int owner, int item, int* ordinal = nullptr);
int FindNoteOrdinal(int owner, int item);
int NoteOffsetOfOrdinal(int n);
int NoteOrdinalAtOffset(int offset);
int NoteCount();
// The offset of the first note whose department is d.
int FindFirstNoteOfDepartment(int department);
// The note's department (its teacher's level for a teacher note, else the
// owner's department bits); teacher and item receive the teacher (0 none)
// and the item word. -1 for a damaged record.
int GetNoteOwner(int offset, int* teacher, int* item);
// 1 when a pair of department d (with or without teacher) has a subject of
// the level and, when subject is not -1, is that subject.
int DepartmentHasLevelPair(int department, int level, int subject);
// The byte length of the table (its end byte included).
int NoteTableLength();

// ---- Changes. Each sets the modified flags.
// Removes the record at the offset (-1: nothing).
void DeleteNoteAt(int offset);
void DeleteNoteByKey(int owner, int item);
// Appends a note (text cut to 250 bytes; an empty text stores nothing).
// False after "No hay memoria": the table is unchanged.
bool AppendNote(int owner, int item, std::string_view text);
// Stores the text as the note of the key: the table grows first, the old
// note goes only once the new one is stored, so a failed growth keeps the
// old note. An empty text deletes the note. False after "No hay memoria".
bool ReplaceNote(int owner, int item, std::string_view text);

// Replaces the text of the note at the offset in place (cut to 250 bytes;
// the notes after it move). False after "No hay memoria": nothing changed.
bool SetNoteTextAt(int offset, std::string_view text);

// The notes of the departments whose bit is set: with act 0, 1 when there is
// one; with act 1, after the question 4908 and an undo snapshot, removes
// them and returns 1 (0 when the answer was not Yes).
int DeleteNotesOfDepartments(std::uint64_t departments, int act);

// Called once, before the first removal, with the ordinals of the notes to
// list (a note may be listed more than once).
using RemovedNotesReport = std::function<void(const std::vector<int>& ordinals)>;
// Of several notes with one key only the last stays. Returns the removals.
int RemoveDuplicateNotes(const RemovedNotesReport& report);
// Removes the subject and level notes that no pair supports any longer.
int RemoveOrphanNotes(const RemovedNotesReport& report);
// Removes the notes whose key names a teacher or subject the model does not
// hold (a damaged file); returns their number.
int RemoveNotesOfMissingElements();

// ---- Texts (cp1252).
// The note's text; with oneLine, CR bytes are dropped and LF becomes "\".
std::string DecodeNote(int offset, bool oneLine);
// A five-character code and ":" when the note has one, then the text.
std::string FormatNoteWithCode(int offset);
// Two five-character code columns each followed by a blank, then the text.
std::string FormatNoteLine(int offset);

}  // namespace model
