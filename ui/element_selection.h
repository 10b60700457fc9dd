#pragma once
// The selection of some elements of a kind ("HazSelImpresion", or its larger
// layout "HazSelImpresion1"), the dialog of about seventy commands: print
// and export commands, reports, the generation set-up, the blocks and units
// windows. The elements are chosen in one multiple-selection list, by hand,
// by level, type, saved selection mark, equal abbreviation or all at once.
// The caller sets ShellState().dialogPurposeCode first; the purpose adds the
// few options of its command. The choice comes back in the model's element
// mark array (bit 1 of each element's byte; bit 0 offered, bit 2 forced) and
// as the result.
#include <string>

#include "platform/types.h"

namespace ui {

// Mark bits of the element mark array.
constexpr int kMarkOffered = 1;
constexpr int kMarkChosen = 2;
constexpr int kMarkForced = 4;

// How the entries prepare the marks.
constexpr int kOfferAll = 0;
constexpr int kOfferAllButNone = 1;  // element 0 (or, in the print entry, multiple groups) left out
constexpr int kOfferPrintable = 2;   // the print entry with purpose 190: also no fictitious elements
constexpr int kKeepMarks = -1;

// The outputs besides the marks, read by the callers after the dialog.
struct ElementSelectionResult {
  int chosenCount = 0;
  int copies = 1;                 // purposes below 20
  bool defaultPrinter = false;    // accepted with "Impr. defecto"
  bool addElements = false;       // purpose 21
  bool fixedDeletion = false;     // purposes 105 and 111
};
ElementSelectionResult& ElementSelection();

// The common entry: title is ready text (UTF-8). -1 for "Cancelar" and when
// a selection dialog is already open; otherwise the number of chosen rows
// with the purpose's option bits above bit 15 (purpose 171: the number typed).
int RunHazSelImpresion(platform::WindowHandle owner, const std::string& title, int init, int kind);
// The entry of the print commands: the title is string (titleIds & 0xFFFF)
// followed by string (titleIds >> 16) when not 0.
int RunHazSelImpresion1(platform::WindowHandle owner, int mode, int kindArgument, int titleIds);

// Fills a dialog's element list from the marks: the caption (list id + 2),
// one row per element in display order, the chosen ones selected. Returns
// the position of the last selected row (0 when none).
int FillElementChoiceList(platform::WindowHandle dialog, int listControlId, int listId, int kind);
// Writes the rows' selection into the chosen bits (the row after the last
// element into the byte at index count). Returns the selected row count.
int MarkSelectedFromListBox(platform::WindowHandle list, int kind);
// Stores the chosen bits as bit n (0 to 4) of every element's mark byte.
void StoreListSelectionMark(int n, int kind);
// The elements of the kind that the blocks (table 4) or units (table 6) of
// the current selection list name become selection mark `markBit` (0 to 4),
// the others lose it; the mark array holds them as chosen.
void MarkElementsOfSelection(int table, int kind, int markBit);
// Fills a list with the elements of the kind, in display order, whose mark
// byte has the bit: the code or name and the display position of each.
// Returns how many.
int FillSelectionMarkList(platform::WindowHandle list, int kind, int bit);
// Mode bits of AskSelectionNumber.
constexpr int kSelectionStoring = 1;          // "Selección 0" disabled
constexpr int kSelectionRecovering = 2;       // empty selections disabled
constexpr int kSelectionOfferNew = 4;         // "Nueva" shown (result 5)
constexpr int kSelectionCaptionAddition = 8;  // " a la que asignar la selección efectuada"
constexpr int kSelectionDisableFirst = 256;   // << k: "Selección k" disabled
// "PideNumeroSelec": the held selection and the four saved selections of
// the kind with their names, which are stored back whatever the answer.
// The selection's number 0 to 4, 5 for "Nueva", -1 when cancelled.
int AskSelectionNumber(platform::WindowHandle owner, int mode, int kind);

}  // namespace ui
