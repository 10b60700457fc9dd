#pragma once
// The search dialog "BuscarCad" that every searching window opens, the
// history of searched texts it keeps in the settings file, and the search of
// a kind's elements in display order.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace ui {

constexpr int kSearchHistorySize = 200;

// Title choices (low 16 bits of the parameter; n in the high 16 bits):
// 0 or 1 "Buscar cadena en abreviatura, nombre y código de " and kind n,
// 2 "Buscar cadena", 3 the long title and string 4382 + n.
constexpr int kSearchTitleKind = 0;
constexpr int kSearchTitlePlain = 2;
constexpr int kSearchTitlePair = 3;
constexpr int SearchDialogParam(int titleChoice, int n) { return titleChoice | (n << 16); }

// Runs the dialog: 1 when accepted (the current search text and options
// stored, the text added to the history), 0 when cancelled.
int RunSearchDialog(platform::WindowHandle owner, int param);

// The entries of a history block, newest first; the last one may be cut at
// the end of the block.
std::vector<std::string> SearchHistoryEntries(const std::vector<std::uint8_t>& block);
// Adds a text at the front of the history in the settings file unless it is
// 39 characters or longer or already there.
void SaveSearchHistory(std::string_view text);

// The bytes of an element record that a search looks through: its
// abbreviation, name and code.
constexpr int kSearchedRecordBytes = 56;

// Asks for a text and searches the abbreviation, name and code of the kind's
// elements in display order from the position after `start` (before it when
// searching upward), the start visited last. The position found, or -1 (after
// "No se encuentra" when nothing matched).
int FindInElementList(platform::WindowHandle owner, int kind, int start);
// The same search over `count` rows of any list, each row's searched bytes
// (code page 1252) given by rowText; the row found or -1.
int FindInRows(platform::WindowHandle owner, int kind, int start, int count,
               const std::function<std::string_view(int row)>& rowText);
// The same with the search dialog's parameter (SearchDialogParam) given.
int FindInRowsWithTitle(platform::WindowHandle owner, int dialogParam, int start, int count,
                        const std::function<std::string_view(int row)>& rowText);

// Asks for a text ("Buscar cadena") and moves list 200 of the dialog to the
// next row, after the selected one (before it upwards), that contains it;
// the selected row is looked at last. In a multiple-selection list only the
// caret moves. "No se encuentra" when no row holds it.
constexpr int kSearchedList = 200;
void SearchElementList(platform::WindowHandle dialog, bool multiSelection);

}  // namespace ui
