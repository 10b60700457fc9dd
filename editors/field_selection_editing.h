#pragma once
// The state and the shared steps of the field editor by selection. The
// one-field list (field_by_selection.cpp) and the several-fields table
// (field_grid.cpp) run in the same dialog templates with the same editing
// state: the table's procedure handles what differs and hands every other
// message to the one-field procedure.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/types.h"
#include "platform/window.h"

namespace editors::byselection {

// Controls of the templates EditaCampoDatos, ...1 and ...2.
constexpr int kList = 200;
constexpr int kCaretNumber = 201;
constexpr int kDescription = 202;
constexpr int kSelectedCaption = 203;
constexpr int kSelectedCount = 204;
constexpr int kCaretText = 205;
constexpr int kGridHeader = 223;
constexpr int kGridScroll = 224;
constexpr int kPrevious = 498;
constexpr int kNext = 499;
constexpr int kPrint = 978;
constexpr int kSameAbbreviation = 979;
constexpr int kEdit = 1000;
constexpr int kRunOptionText = 2000;
constexpr int kRunOption = 2001;

// The editing: one field (or, in the table, one chosen-field list) of one
// kind at a time.
struct Editing {
  int kind = 0;
  int code = 0;                        // the edited field; in the table, the current column's
  int current = -1;                    // the caret element
  std::vector<std::uint8_t> selected;  // per list position, carried over a reopening
  bool reopen = false;
  bool todos = false;
  bool keepTyped = false;
  bool remembered = false;
  platform::Point position;
  bool grid = false;                   // the several-fields table runs
  platform::WindowHandle dialog = platform::kNoWindow;  // the dialog of the pass
  int gridPixels = 0;                  // the table's value area, in pixels
  int optionsCommand = 0;              // the main window's command to post once the pass ends
};
Editing& E();

int Count();
int ElementAt(int row);
int FirstEditable();
int ListLayout();
platform::WindowHandle List(platform::WindowHandle dialog);
// The width of the value area of the list rows, in pixels.
int ValueColumnPixels();

// The caret row's element becomes the current one; 201 and 205 show it.
void ShowCaret(platform::WindowHandle dialog);
void UpdateSelectionCounts(platform::WindowHandle dialog);
// The selected elements of list 200, and list 200 filled again from the
// kind's order with those elements selected and the caret on `caret`.
std::vector<int> SelectedElements(platform::WindowHandle dialog);
void RefillList(platform::WindowHandle dialog, const std::vector<int>& selected, int caret);
// The description of the edited field (static 202; the table's 205).
std::string FieldDescription();
// The respect word of the edited field's initial condition (MnCD's for
// field 81), which the run option shows; below 1 when the field has none.
int RunOptionWord();
// The cell editor on the caret element: the edit over the cell for a typed
// field, a flip, or the field's own dialog; then the offer to the selection.
void OpenFieldCellEditor(platform::WindowHandle dialog, const platform::Rect& cell);
void StepFieldCell(platform::WindowHandle dialog, int step);
// Scrolls list 200 so that the caret row shows, before its cell is edited.
void ScrollCaretIntoView(platform::WindowHandle dialog);
// The value of field `code` of the element in the cell.
void DrawFieldValueCell(const platform::DrawItemInfo& item, int element, int code, const platform::Rect& cell);
// The double black frame of the caret cell.
void DrawCaretCellFrame(platform::Canvas& canvas, platform::Rect cell);
// The modifiers of a click on a value cell: Ctrl steps by -1, Shift by +1.
void StepByClickModifiers(platform::WindowHandle dialog, unsigned modifiers);

// The one-field dialog procedure; the table's falls back on it.
std::intptr_t EditaCampoDatosDlgProc(const platform::Message& m);
// One pass of the editing in the dialog procedure: undo snapshot, the
// dialog (again in another layout after F11), the question when cancelled
// with changes, the modified flags. The dialog's result.
int RunEditingPass(platform::WindowHandle owner, int startElement, const platform::DialogProcedure& procedure);

// ---- The several-fields table (field_grid.cpp).
// Enter after a value typed in the table: the move along the columns.
void MoveAfterEnterInGrid(platform::WindowHandle dialog);
// Runs the table over the kind's chosen-field list; -1 cancelled (or no
// field chosen), 0 accepted.
int EditSeveralFieldsBySelection(platform::WindowHandle owner, int kind, int element);
// The kind's chosen-field list: the codes of the table's columns in order.
// It lasts while the program runs.
std::vector<int>& ChosenFieldList(int kind);
// The kind's stored list, from which the choice over the whole field list
// starts; the last such choice.
std::vector<int>& StoredFieldList(int kind);

// ---- The choice of the fields (fields_to_edit_choice.cpp).
// Over the kind's offered fields, from the chosen-field list: false when
// cancelled, else the choice is the chosen-field list.
bool ChooseFieldsToEdit(platform::WindowHandle owner, int kind);
// Over the kind's whole field list, from the stored list: false when
// cancelled, else the choice is the stored and the chosen-field list.
bool ChooseFieldsFromStoredList(platform::WindowHandle owner, int kind);

// Fields the editors by selection single out.
constexpr int kPreferenceField = 1;
constexpr int kDayConditionsField = 16;
constexpr int kStrDays = 475;
// The preference of the move after Enter, + kind, as the data window's.
constexpr int kMoveAfterEnterPreference = 404;
// The first positions of each kind's field list that "Anterior" and
// "Siguiente" walk.
constexpr std::array<int, 4> kOfferedPositions = {25, 16, 7, 14};

}  // namespace editors::byselection
