#pragma once
// What the ITACA session dialogs share while they run: the session list that
// the session table's loading built (one CodeLookupList entry per line of
// the sessions table, in file order, its text the 123-byte session record)
// and the cursor they keep for the run.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/code_lookup_list.h"
#include "platform/canvas.h"
#include "platform/types.h"

namespace interchange {

struct ItacaSessionState {
  CodeLookupList sessions;
  int currentPeriod = 0;  // the period shown, or under the cursor
  int cursorDay = 0;
  int firstDay = 0;       // SesionesHorarioItaca: the first day column shown
  int topPeriod = 0;      // ElijaSesionHoraria: the first period row shown
  int startGroup = -1;    // ElijaSesionHoraria: the group selected at opening
};
ItacaSessionState& ItacaSessions();

int SessionCount();
// The record of session number (from 1); empty when out of range.
std::string_view SessionRecord(int number);
// The cell's word; a word beyond the sessions is cleared (the data marked
// changed) and 0 returned.
int ValidSessionCell(int row, int day, int period);
// Stores a session into a cell; the data marked changed when it differs.
void StoreSessionCell(int row, int day, int period, int value);
// The plantilla's session on the day whose times are those of the period:
// its number, or 0 when it has none.
int SessionForCell(int source, int day, int period);
// "PLANTILLA L 09:00" (16 characters); with the end, "-" and the end time
// on a second line.
std::string SessionCellText(int number, bool withEnd);
// The period's start and end as the sessions write them (hh:mm).
std::string PeriodStartText(int period);
std::string PeriodEndText(int period);
// The rows of the session dialogs' group lists: the groups in display order
// and the common row last. The map row of a list item.
int SessionRowOfItem(int item);
// "Sin grupo", or the group's abbreviation and level, for a map row.
std::string SessionRowName(int row);
// True when the map row is a group whose cell is marked.
bool SessionCellMarked(int row, int day, int period);

// The group list (200) of both session dialogs: one item per group in
// display order and the common row last.
constexpr int kSessionGroupList = 200;
constexpr int kPreferencesBox = 706;  // "Poner en pref.": marked cells too
constexpr int kRemoveSessions = 140;  // "Quitar asignación"
constexpr int kStrSameForSelection = 129;  // "¿Poner a toda la selección el mismo valor?"
constexpr int kMarkedCellColour = 0x00C0C0C0;  // a group's marked cell
platform::WindowHandle SessionGroupBox(platform::WindowHandle dialog);
// The list's cursor item (the first when none).
int SessionCursorItem(platform::WindowHandle dialog);
// The average character width of the element lists, the dialogs' unit.
int SessionUnit();
void FillSessionGroupList(platform::WindowHandle dialog);
// Text drawn in a copy of the rectangle (DrawText may change the one given).
void DrawSessionText(platform::Canvas& canvas, platform::Rect rect, std::string_view text, unsigned flags);
// The map rows a command acts on: the row of the list's cursor item and,
// with includeSelection, those of the selected items.
std::vector<bool> SessionTargetRows(platform::WindowHandle dialog, bool includeSelection);
// A session chosen for the cursor cell of the row at the cursor day and
// current period: stored, and when other items are selected and the user
// wants it, stored in the same cell of those rows (the common row, a blank
// cell, or any with "Poner en pref." marked).
void StoreChosenSession(platform::WindowHandle dialog, int row, int value);
// Opens CodigoDatItaca for the row and stores the session chosen.
void ChooseSessionForRow(platform::WindowHandle dialog, int row);

// CodigoDatItaca over the session list for a cell of the map row at the
// cursor day and current period: the session chosen (from 1), or below 1.
int RunItacaSessionCodeDialog(platform::WindowHandle owner, int row);
// The two session dialogs: SesionesHorarioItaca returns 0 (accepted), -1
// (cancelled), 1 (previous period) or 2 (next period); ElijaSesionHoraria
// 1 or -1.
int RunSesionesHorarioItaca(platform::WindowHandle owner);
int RunElijaSesionHoraria(platform::WindowHandle owner);

}  // namespace interchange
