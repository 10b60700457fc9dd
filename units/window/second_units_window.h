#pragma once
// The second units window ProgHorUni2 beside the units window: a list of
// units under the second selection, with a history and order of its own.
// It is made once, then only shown and hidden (closing hides it).
#include <cstdint>

#include "model/model.h"
#include "platform/message.h"
#include "units/second_list_state.h"
#include "units/window/units_window_state.h"

namespace units {

constexpr const char* kSecondUnitsWindowClass = "ProgHorUni2";
constexpr const char* kSecondUnitsPaneClass = "ProgHorUniLis2";
constexpr const char* kSecondUnitsMenu = "PROGHORUNI2";
constexpr int kSecondPlacementRecord = 39;
constexpr int kToggleSecondUnitsCommand = 2467;
constexpr int kHandOverSecondCommand = 2468;
constexpr int kCmdSecondCursorElement = 1380;  // "Elemento del cursor..."
constexpr int kSecondShownFlag = 0x8000;  // of the program flags word
constexpr int kStrSecondUnits = 4787;     // "Unidades2"

// The frame's info fields and handles (its view is the shared second view
// of the units kind).
UnitsWindowState& SecondUnitsWindow();
SecondListView& SecondUnitsView();

std::intptr_t ProgHorUni2WndProc(const platform::Message& message);
std::intptr_t ProgHorUniLis2WndProc(const platform::Message& message);

// "Segunda lista de unidades": makes the window the first time, then flips
// the shown flag and shows or hides it.
void ToggleSecondUnitsWindow(int id);
// Applies the shown flag: hidden (the view words written into the header),
// or rebuilt, the history pushed, the saved view put back and shown. The
// units window applies it as it opens: the window belongs to it, goes with
// it when it closes (its list goes with the units window's buffers) and
// comes back with it while the flag is set.
void ShowSecondUnitsWindow();
bool SecondUnitsWindowShown();

// The second list rebuilt with the cursor on the current unit; false when
// it cannot be grown. Reapplying also repaints, or hides the window.
bool RebuildSecondListKeepCursor();
int ReapplySecondUnitSelection();
void PaintSecondInfoArea();
void SetSecondUnitsTitle();

// The second selection's criteria and history.
void AddSecondUnitCriterion(int mode, int code, std::int32_t value);
void StoreCursorInSecondHistory();

// The pane's cursor.
bool SecondListHasCursor();
int SecondCursorUnit();
void MoveSecondListCursor(int column, int row);
// The cursor on a list row, scrolled into view; the first shown row or
// column moved (clamped).
void PutSecondCursorOnRow(int row);
void ScrollSecondToRow(int row);
void ScrollSecondToColumn(int column);
// Every unit listed: the second criteria emptied, the list rebuilt.
void ListAllSecondUnits();
void ShowSecondCursorPosition();
void RepaintSecondUnitsPane();

// Commands and their availability.
void DispatchSecondUnitsCommand(const platform::Message& message);
// Whether the dispatch carries a command out.
bool SecondUnitsCommandBuilt(int id);
// After "Sí" to 4786 the units window takes the second selection, its
// order and its cursor.
void HandOverSecondSelection(int id);
void UpdateSecondUnitsMenu();

}  // namespace units
