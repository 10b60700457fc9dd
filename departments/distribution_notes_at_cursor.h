#pragma once
// The note key of a grid's cursor and the storing of a typed note.
#include <string>

namespace departments {

// A note's text (code page 1252, CR LF) as an edit box shows it (UTF-8, line
// feeds), and back, without the blanks and line ends at its end.
std::string NoteTextForBox(const std::string& cp1252);
std::string NoteTextFromBox(const std::string& utf8);

struct NoteKey {
  int owner = -1;
  int item = -1;
};
// The key of the cursor of grid 26 or 32 (kGrid26, kGrid32); owner -1 when
// the list has no selected row.
NoteKey CursorNoteKey(int grid);
// Whether note box 0 (102, grid 26) or 1 (103, grid 32) takes the selected
// row of its grid.
bool BoxTakesRow(int box, int grid);
// Stores the text of note box 0 or 1 as the note of its cursor (an empty
// text deletes it); false when nothing could be stored.
bool StoreBoxNote(int box);

}  // namespace departments
