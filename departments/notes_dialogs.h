#pragma once
// The notes dialog of the distribution ("Editar notas...", Ctrl+N), the
// choice of a new note's place and the searches of the notes.
#include <cstdint>
#include <string_view>

#include "platform/types.h"
#include "services/text_search.h"

namespace departments {

// NotasReparto: the key of the note current at "Aceptar" (teacher |
// department << 9 in bits 0-15, the item word in bits 16-31) or -1.
int RunNotesDialog();
// ElijaEleNota for the department: the byte offset of the new note, or -1.
int ChooseNewNotePlace(platform::WindowHandle owner, int department);
// Whether the note's text holds the pattern.
bool NoteTextMatches(int offset, const services::SearchPattern& pattern);
// "Buscar en notas.." (Alt+F2) from the cursor row of the focused grid: the
// key of the note found (as RunNotesDialog's), or -1.
int SearchNotesInGrid();
// The key of a note packed as the notes dialog returns it.
int PackedNoteKey(int offset);
// The notes list's lines: a note's ordinal (0 and above) or -(d + 1) for
// the heading of department d; -2 ... for none. The list is that of the
// notes dialog open now (none: empty).
platform::WindowHandle NotesDialogList();
int NotesLineNumber(int line);

}  // namespace departments
