#pragma once
// Lines of the run panel that say what the run works on and what it keeps:
// the selection of units to place, and the saving of the best timetables.
#include <string>

namespace runs {

// Flags of the selection line: the caption's short form (without the
// day-hour count), and the TUS count after it.
constexpr int kSelectionShort = 1;
constexpr int kSelectionWithTus = 2;

// "Primeros a poner" while the run places those units first, else the
// caption of the placing selection; then " - TUS: n" with kSelectionWithTus,
// or else " - Primeros a poner: n" when units are to be placed first.
std::string SelectionLineText(int flags);
void DrawSelectionLine(int column, int line, int flags);

// The saving state that "F9 Grabar: " and "Grabar mínimos: " show: the gap
// remover's file mode, else the switch of the phase that runs.
int GoverningSaveState();
// "Grabar mínimos: " and "No" (state 1), the result files in the result
// folder (2: "hor_min?.tod", 3: the score-tag names), "Proceso cancelado"
// (above 3); nothing after the label for 0.
std::string SaveLineText(int state);
// The line at (0, 25) in a box 60 columns wide.
void DrawSaveLine(int state);

}  // namespace runs
