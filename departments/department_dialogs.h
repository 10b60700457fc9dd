#pragma once
// The dialog that lists the notes the clean-up is about to remove.
#include <vector>

#include "platform/message.h"
#include "platform/types.h"

namespace platform {
class Canvas;
}

namespace departments {

// "Notas borradas": duplicates 1 lists the earlier copies of notes with one
// key, 0 the notes no pair supports; one line per ordinal.
void ShowRemovedNotes(platform::WindowHandle owner, int duplicates, const std::vector<int>& ordinals);

// The two five-character code columns of a note's key in a list line, on
// the department colours of the note and of its subject unless selected.
void DrawNoteKeyColumns(platform::Canvas& canvas, int department, int teacher, int item, const platform::Rect& rect,
                        bool selected);
// A note as a list line: its code columns (none for a heading note) and its
// text on one line from character `first`; a selected line on the highlight.
void DrawNoteLine(platform::Canvas& canvas, int offset, const platform::Rect& rect, bool selected, int first);
// The horizontal scroll bar 224 of a dialog's note lines (list 200): by 1,
// by 5 or to the thumb, within 0 to 100; the list repaints and has the focus.
void ScrollNoteLines(const platform::Message& message);

}  // namespace departments
