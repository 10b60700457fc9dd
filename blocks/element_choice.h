#pragma once
// The answer of the element selection dialog (ui::RunHazSelImpresion): -1
// for "Cancelar", else the number of chosen rows in its low 16 bits with the
// purpose's option bits above them.
namespace blocks {

inline bool SomeElementsChosen(int answer) { return answer >= 0 && (answer & 0xFFFF) > 0; }

}  // namespace blocks
