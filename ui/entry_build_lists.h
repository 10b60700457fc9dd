#pragma once
// The element lists of the dialogs that build a unit or a block entry by
// entry ("AnadeUnidad", "AnadeBloque", "AnadeBloquePr"): the subjects,
// groups and teachers to double-click, their searches and descriptions, and
// the rows of the elements chosen so far. The dialogs share the control
// ids below; each list's layout is the dialog's first layout + its kind.
#include <span>

#include "platform/message.h"
#include "platform/types.h"

namespace ui {

constexpr int kBuildSubjectList = 100;
constexpr int kBuildGroupList = 101;
constexpr int kBuildChosenRows = 102;
constexpr int kBuildTeacherList = 103;
constexpr int kBuildRowNumber = 202;
constexpr int kBuildDescription = 400;
constexpr int kBuildSearchButtons = 990;  // + the list's offset from 100
constexpr int kBuildListCaptions = 1200;  // + the list's offset from 100
constexpr int kBuildHint = 1102;
constexpr int kBuildAddButton = 25;
constexpr int kBuildRemoveLast = 402;

// What a dialog with teachers expects next.
constexpr int kBuildExpectSubject = 0;
constexpr int kBuildExpectGroups = 1;  // groups, the next subject or "Añadir (f8)"
constexpr int kBuildExpectTeacher = 3;

// One chosen element, a row of the chosen rows.
struct ChosenElement {
  int kind = 0;
  int element = 0;
};

// The element lists of one dialog: whether it has the teachers' list, and
// the layout of its subjects' list (groups + 1, teachers + 3).
struct BuildLists {
  bool teachers = false;
  int firstLayout = 0;
  int Layout(int kind) const { return firstLayout + kind; }
  // The kind of an element list's control, -1 for other controls.
  int KindOf(int control) const;
};

// Fills the lists with the elements of their kinds in order, with their
// counts in the captions and the rows last chosen of each kind current;
// the chosen rows get the list font's height and the add-edit hint shows.
void FillBuildLists(platform::WindowHandle dialog, const BuildLists& lists);
// The element at the list's current row, -1 when none.
int ElementAtBuildList(platform::WindowHandle dialog, const BuildLists& lists, int control);
// A search button or F2 on a list (when enabled): the row found becomes
// current and is described.
void SearchBuildList(platform::WindowHandle dialog, const BuildLists& lists, int control);
// The notifications of an element list: the list becomes the current one
// (its layout controls follow it), its row is described and remembered,
// Shift or Ctrl with a double click adding or editing an element. True for
// a plain double click, which chooses the current row.
bool OnBuildListNotify(platform::WindowHandle dialog, const BuildLists& lists, const platform::Message& message);
// The list layout commands for the element list last used.
void OnBuildListLayoutCommand(platform::WindowHandle dialog, const BuildLists& lists, int command);

// The controls of a dialog with teachers follow what it expects: the lists
// open in the order subject, teacher, then groups or the next subject, the
// focus on the list expected; "Suprimir último" once something was chosen.
void EnableBuildListsInTurn(platform::WindowHandle dialog, int expected, bool anyChosen);

// The chosen rows anew, the last one current.
void FillChosenRows(platform::WindowHandle dialog, std::span<const ChosenElement> rows);
// A chosen row selected: its number and its element's description.
void OnChosenRowSelected(platform::WindowHandle dialog, std::span<const ChosenElement> rows);

// Owner drawing of the element lists and the chosen rows (a chosen row: the
// abbreviation and level text on the element's colours unless selected).
void DrawBuildItem(const platform::DrawItemInfo& item, const BuildLists& lists, std::span<const ChosenElement> rows);
void MeasureBuildItem(platform::MeasureItemInfo& item, const BuildLists& lists);

}  // namespace ui
