#pragma once
// The questions asked before the teacher of a class changes.

namespace ui {

// The class's second word: for a fixed teacher (bit 15) asks "¿Quitar
// profesor fijo?", for a tutor (bit 14) "¿Quitar profesor tutor?"; 1 when an
// answer is not Yes (the change must not go on), else 0.
int AskClearFixedOrTutorTeacher(int word);

}  // namespace ui
