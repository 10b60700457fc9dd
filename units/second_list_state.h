#pragma once
// The state the two second lists share (the second blocks list and the
// second units list): the second selection's history, one view per list
// kind, and the operations on the second selection that both windows run.
// Each second window registers the list it shows and how it rebuilds it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "model/model.h"
#include "platform/types.h"
#include "ui/list_edge_scroll.h"
#include "ui/list_pane.h"

namespace units {

constexpr int kSecondBlocksList = 4;
constexpr int kSecondUnitsList = 6;

struct SecondListView : ui::ListPaneState {
  platform::WindowHandle frame = platform::kNoWindow;
  model::SelectionList* list = nullptr;      // the numbers the pane shows
  int columnTotal = 0;                       // the widest listed row, set by each rebuild
  std::function<void()> rebuild;             // rebuilds the list, keeping the cursor
  std::function<void()> repaint;             // the frame and the pane
  std::function<int()> currentNumber;        // the number the cursor was last on (block or unit)
  std::function<void(int number)> takeCurrentNumber;  // a recalled cursor number becomes current when valid
  ui::EdgeScroll edgeScroll;                 // the scrolling while a button is held past the pane's edges
};
// The second selection's state bytes: its criteria, sort order and cursor.
inline std::uint8_t* SecondState() { return model::SecondSelectionState().data(); }
// The view of the second list of a kind (4 blocks, 6 units).
SecondListView& SecondListViewOf(int listKind);
// The kind whose second window was used last (its window is current).
int CurrentSecondListKind();
void SetCurrentSecondListKind(int listKind);

// The header offset of the parked state of a kind's second list (its sort
// order and cursor).
int SecondParkedOffset(int listKind);

// The history of the second selection: records 0-49 and the spare 50, made
// empty with the first second window and kept while the program runs.
model::SelectionHistoryBuffer& SecondSelectionHistory();

// Empties the second criteria (five codes 255, joiners and values 0, the
// negation bits cleared) and puts the pane's first row and column and its
// cursor to 0.
void ResetSecondListCursor(int listKind);
// Takes the cursor row out of the list (the cursor moves up from the last
// row), repaints and sets the scroll ranges; nothing for an empty list.
void RemoveSecondListCursorRow(int listKind);
// The scroll extents from the list's count and width, the first row and
// column kept showing the cursor, and the scroll bars.
void SetSecondListScrollRanges(int listKind);
// The second cursor and sort order go into history record 0 when it holds
// the second criteria.
void StoreSecondListHeaderInHistory();
// The second state becomes history record 0 unless record 0 holds its
// criteria; the position becomes 0.
void PushSecondSelectionHistory();
// "Ordenar...": the sort dialog over the order parked at header offset 680,
// the caption ending with string titleId; on acceptance the order goes to
// the second state and its history, and the list is rebuilt. The active
// state is left as it was.
void SortSecondList(platform::WindowHandle owner, int listKind, int titleId);
// Commands 1094-1099 scroll the pane: 1, else 0.
int DoSecondScrollCommand(int listKind, int command);
// The row of the number in the list by a linear search, -1 when not listed.
int SecondListPositionOf(int listKind, int number);
// "Y tarde" (1949) or "Y mañana" (1950) into the second criteria: 1 when it
// was placed, 0 with all five slots held by other criteria.
int AddSecondShiftCriterion(int command);
// While the kind's second window is on screen, the view's first column,
// first row, cursor row and cursor column into the header's four view
// words; back from them when the cursor row is 0 or more and the list is
// not empty (rows past the list both become 0, as the other kind's list may
// have left them).
void SaveSecondListView(int listKind);
void RestoreSecondListView(int listKind);
// The kind's second window off the screen, its view saved first. Its shown
// flag is the caller's: clearing it closes the window for good, keeping it
// (its work window closes) brings the window back with the work window.
void HideSecondListWindow(int listKind);

// The commands on the second criteria that both second windows share: the
// history record shown takes the current number first; a change rebuilds
// the list and pushes the history.
void UpdateSecondHistoryCursor(int listKind);
void SelectAllSecond(int listKind);
void RemoveLastSecondCriterion(int listKind);
void NegateSecondSelection(int listKind);
void CombineSecondWithPrevious(int listKind, int command);
void AddSecondShiftCriterionCommand(int listKind, int command);

// A criterion joins the second selection (mode 0 new, 1 "y", 2 "o"; below
// 0 nothing), the list is rebuilt and the history pushed.
void AddSecondCriterion(int listKind, int mode, int code, std::int32_t value);
// History record n becomes the second selection (not pushed): its cursor
// number the current one, its cursor and order the parked ones.
void RecallSecondHistoryRecord(int listKind, int n);
// "Siguiente valor"/"Valor anterior": the step runs on the second state;
// when it stepped, the list is rebuilt and the history pushed.
void StepSecondCriterion(int listKind, const std::function<int(std::uint8_t* state)>& step);
// "Selecciones efectuadas...": the second state is the dialog's undo slot,
// so it is parked in the header and taken back afterwards; the chosen
// record is recalled.
void ChooseEarlierSecondSelection(int listKind, const std::function<std::string(const std::uint8_t*)>& describe);
// The greying of the history and shift items both second menus carry
// (1944, 1945, 1976, 1977, 1949, 1950); nothing for any other item.
std::optional<bool> SecondHistoryItemGreyed(int id);
// The menu of the kind's frame brought up to date: the scroll commands by
// the pane's scroll bars, every other item greyed or enabled as `greyed`
// says.
void UpdateSecondListMenu(int listKind, const std::function<bool(int id)>& greyed);

// A command carried out in another window may have changed the blocks or
// units the shown second list lists, or how they are shown: the list is
// rebuilt and repainted. Nothing while no second list is shown.
void FollowCommandElsewhere(platform::WindowHandle window);
// "Disyunción/Conjunción con la anterior" on the second state and history;
// false, with nothing changed, when record 1 is empty.
bool CombineWithPreviousSecondSelection(int command, int cursor);

}  // namespace units
