#pragma once
// The one-line summary of the placing selection that the option dialogs of
// the runs show, and the count of the day-hour cells it leaves free.
#include <string>

#include "platform/types.h"

namespace setup {

// Bit of the result when day-hour cells are marked (and were asked for).
constexpr int kCellsMarked = 0x10000;

// "Selección:" with the count of each kind ("Sin grupo" counts as a group)
// and "Un-Sí"/"Un-No"; with the cells, "Ho-" and the class cells not marked.
// "Selección: Todo el horario" when nothing is selected and no cell is
// marked, or while every unit takes part. Returns the selected elements,
// plus 2 with unit criteria, plus kCellsMarked.
int FormatPlacingSelectionSummary(std::string& line, bool withCells);
// The selected elements of a kind ("Sin grupo" counts as a group).
int CountSelectedOfKind(int kind);
// The counts of the four kinds in statics 110-113 and "Sí"/"No" for the
// unit criteria in 114.
void ShowSelectedCounts(platform::WindowHandle dialog);
// The cells of the week whose cell-table value is negative.
int CountNoClassCells();
// The class cells marked to receive no new unit.
int CountMarkedClassCells();
// The caption of the placing selection on the run panel: the summary line,
// without the day-hour count in its short form.
std::string PlacingSelectionCaption(bool shortForm);
// The summary in static 99, "Borrar selección" (97) enabled while anything
// is selected; returns what FormatPlacingSelectionSummary returned.
int ShowSelectionSummary(platform::WindowHandle dialog);
// The summary with the day-hour count in static 99; "Borrar" 97 enabled
// while elements or unit criteria are selected, "Borrar" 98 while class
// cells are marked.
int ShowSelectionSummaryWithCells(platform::WindowHandle dialog);
// The summary line of the option dialogs of the gap removers and of Poner
// horas stands out in the bold font; `on` false keeps the dialog's font.
void UseSummaryFont(platform::WindowHandle dialog, bool on);
// Clears the marks of the day-hour cells (the marked count becomes 0).
void ClearMarkedCells();

constexpr int kMarkBytes = 256;    // the cell mark bytes of the model header
constexpr int kStrSelection = 794;  // "Selección:"

}  // namespace setup
