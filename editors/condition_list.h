#pragma once
// What the room and group condition dialogs with an element list share: the
// list filled in display order with the edited element described in the
// caption, the texts under the caret, the search, help, notes and layout
// commands, the rows that may not be chosen, and the marks of the choice.
//
// ElementMarkArray carries the choice, one byte per element of the list's
// kind: the opener sets what may be chosen and what was chosen before, the
// dialog sets bit 1 on the rows chosen when it is accepted.
#include <string>

#include "model/model.h"
#include "platform/message.h"
#include "platform/types.h"

namespace editors {

struct ConditionList {
  int kind = 0;        // of the listed elements
  int layout = 0;      // the list layout
  int extraWidth = 0;  // characters added to each row
  int edited = -1;     // the edited element when it is listed, else -1
  bool (*mayChoose)(int element) = nullptr;  // null: every row
};

constexpr int kConditionList = 200;
// The label of the ring of the element under the caret.
constexpr int kRingLabel = 105;

// Centres the dialog, fills the list, shows the kind and count caption and
// the number of elements (102), and appends the description of the edited
// element (of editedKind; none when below 0) to the caption.
void OpenConditionList(platform::WindowHandle dialog, const ConditionList& l, int editedKind, int editedElement);
// Selects the rows whose mark has a bit of mask, the caret on the last.
void SelectMarkedRows(platform::WindowHandle dialog, const ConditionList& l, int mask);
// A selection change of a multiple-selection list: the Shift range, then the
// rows that may not be chosen unselected and the edited element kept chosen.
void KeepAllowedSelection(platform::WindowHandle dialog, const ConditionList& l);
// 100 the caret position + 1, 103 the description of the element under it;
// the element, -1 when the caret is on no element.
int ShowConditionCaret(platform::WindowHandle dialog, const ConditionList& l);
// For a list of the groups: 100 the caret position + 1 over the groups'
// count, 102 the selected count, 103 the description and 105 the
// complementary ring of the group under the caret; that group, -1 when the
// caret is on none.
int ShowGroupRingCaret(platform::WindowHandle dialog, const ConditionList& l);
// Search (999, F2), notes editor (F12), help and the list layout: true when
// the command was one of them.
bool ConditionListCommand(platform::WindowHandle dialog, const platform::Message& m, const ConditionList& l);
// Draws a row: greyed when it may not be chosen, highlighted for the edited
// element.
void DrawConditionRow(const platform::DrawItemInfo& item, const ConditionList& l);
// The row height and width of the list's layout, its extra characters added.
void MeasureConditionRow(platform::MeasureItemInfo& measure, const ConditionList& l);
int ConditionRowElement(const ConditionList& l, int row);
platform::WindowHandle ConditionListHandle(platform::WindowHandle dialog);
// Sets bit 1 of the mark of every selected row and clears it on the others;
// true when a mark ends as 3 (newly chosen) or 5 (left out).
bool MarkChosenRows(platform::WindowHandle dialog, const ConditionList& l);
// A ring as the dialogs show it: its size and ":" in five characters, then
// the abbreviations of the other members joined by " - ", at most 45 and
// "..." beyond.
std::string RingText(int kind, int element, int (*next)(int), int bound);
// The element's description (DescribeElement), its short description
// (DescribeElementShort) and its code and level, as the controls show them.
std::string DescribedElement(int kind, int element);
std::string ShortDescribedElement(int kind, int element);
std::string CodeAndLevel(int kind, int element);
// The element totals of the data window's kind, from the units or the blocks.
void RefreshElementTotals();

// The element carries a mark in ElementMarkArray.
inline bool IsMarkedElement(int element) { return model::ElementMarkArray()[element] != 0; }

}  // namespace editors
