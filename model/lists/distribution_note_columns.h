#pragma once
// The code columns of a distribution note's key, as the note lines show them
// before the text (FormatNoteLine), also for a key that has no note yet.
#include <string>

namespace model {

// Twelve characters: two five-character code columns, each followed by a
// blank (teacher 0 for a department's key).
std::string NoteCodeColumns(int teacher, int item);

}  // namespace model
