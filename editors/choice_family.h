#pragma once
// What the small choice dialogs of one coded field share: how a multi-choice
// dialog ends (replace, add or remove the chosen bits), the button that leads
// to the option page of the condition, the rows of their information lists,
// and the request that opens that option page.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/message.h"
#include "platform/types.h"

namespace editors {

constexpr int kChoiceAdd = 0x10000;
constexpr int kChoiceRemove = 0x20000;
constexpr int kGoToOptions = 16777215;
constexpr int kCmdReplace = 500;
constexpr int kCmdAdd = 501;
constexpr int kCmdRemove = 502;
constexpr int kCmdGoToOptions = 1999;

// Ends the dialog when the command is one of a multi-choice dialog's
// endings: 1 and 500 replace with `bits`, 501 adds them, 502 removes them,
// 2 cancels (-1), 1999 leads to the options. Sets ui::ChoiceClosedWithEnter. False when
// the command is none of these.
bool EndMultiChoice(platform::WindowHandle dialog, int command, int bits);
// The option button is offered only in the data window of the kind that owns
// the option, outside the element dialog.
bool OptionsButtonAllowed(int kind);
// The main window's command of the option page of a field's condition: one
// per member of the global maxima and minima, one for the partial maxima, the
// bands, 22, 34 and 70.
int OptionsCommandOf(int code);
// Asks the main window for the option page of the field (its command), to
// open on the element; used when a dialog ended with kGoToOptions.
void RequestFieldInitialCondition(int kind, int element, int code, int command);

// The combo of a respect word of the parameter block: its modes ("No",
// "Quit. huecos", "Impresc.", "Siempre", or the five with "Impr.débil")
// and the word's value; storing marks the data modified when it changed.
void FillRespectCombo(platform::WindowHandle combo, int word, bool fiveModes);
// The same with the modes given: the maximum gaps (word 60) have their own.
constexpr int kGapRespectWord = 60;
void FillRespectComboWith(platform::WindowHandle combo, int word, std::span<const char* const> modes);
void StoreRespectCombo(platform::WindowHandle combo, int word);

// The bits of the selected rows of a list, row k = bit k, and the reverse.
int SelectedRowBits(platform::WindowHandle list, int rows);
void SelectRowBits(platform::WindowHandle list, int rows, int bits);

// One piece of an information row, at a character column.
struct InfoPiece {
  int column = 0;
  std::string text;  // UTF-8
  bool highlighted = false;
};
void DrawInfoRow(const platform::DrawItemInfo& item, std::span<const InfoPiece> pieces);
// The head of a period row of the information lists: the period's label
// character and, two columns on, its start and end times.
void AddPeriodHead(int period, std::vector<InfoPiece>& pieces);
// A row of the week of cell sets: row 0 the day names, row 1 + p period p
// with, per day, the names of the sets (bits of the per-cell byte table at
// cellTable of the parameter block) that hold the cell; with letters, set k
// is "a".."h" and is highlighted when bit 2k or 2k + 1 of chosen is set.
enum class CellSetNames { Letters, Digits };
void AddCellSetRow(int row, int cellTable, CellSetNames names, int chosen, std::vector<InfoPiece>& pieces);
// The two-letter code of a respect mode (bits 0-2) of the staggering tables.
std::string RespectModeCode(int mode);
// The element's one-line description, UTF-8.
std::string ElementLineText(int kind, int element);

}  // namespace editors
