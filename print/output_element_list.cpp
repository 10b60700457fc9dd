/*
 * Keeps the element list of an options dialog consistent with the marks that say which elements
 * may be chosen. Filling selects from those marks and records the caret and selected count as the
 * starting point for Shift ranges. Later notifications first drop selected rows that may not be
 * chosen, then refresh the caret's number and description, and last extend a Shift range. Drawing
 * asks the same test as the notifications, so a greyed row is also one that loses its selection.
 */
#include "print/output_element_list.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "print/output_options.h"
#include "print/print_state.h"
#include "print/title_step.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/element_selection.h"
#include "ui/hover_tip_texts.h"
#include "ui/owner_draw.h"
#include "ui/range_selection.h"

namespace print {
namespace {

constexpr int kOutputCaretElement = 101;
constexpr int kOutputElementDescription = 104;

// A row outside the kind's elements passes as choosable, so it is drawn normally. The range test
// must stay first, because only a valid row may be turned into an element for the mark lookup.
bool ElementRowChoosable(int kind, int row) {
  return row < 0 || row >= model::ElementCountOfKind(kind) ||
         (PrintMark(model::ElementAtOrderPosition(kind, row)) & kMarkChoosable) != 0;
}

}  // namespace

void FillOutputElementList(platform::WindowHandle dialog, int kind, int listId) {
  const int caret = ui::FillElementChoiceList(dialog, kOutputElementList, listId, kind);
  const platform::WindowHandle list = platform::DialogItem(dialog, kOutputElementList);
  platform::SetListCaret(list, caret);
  // Read back from the list after the caret is set, so the stored pair matches what the list
  // really holds.
  ui::ElementLists().shiftEligible = {platform::ListCaret(list), platform::ListSelectedCount(list)};
  platform::SetControlFont(platform::DialogItem(dialog, kOutputElementDescription), services::ShellState().fonts.listFont);
}

void FollowOutputElementList(platform::WindowHandle dialog, const platform::Message& m, int kind) {
  const platform::WindowHandle list = platform::DialogItem(dialog, kOutputElementList);
  const int caret = platform::ListCaret(list);
  // Bounded by both counts, since the list may hold a different number of rows than the kind has
  // elements.
  for (int row = 0; row < std::min(platform::ListCount(list), model::ElementCountOfKind(kind)); ++row) {
    if (platform::ListSelected(list, row) && !ElementRowChoosable(kind, row)) platform::SetListSelected(list, row, false);
  }
  // Shown from 1: the caret on row 0 gives "1".
  platform::SetItemText(dialog, kOutputCaretElement, std::to_string(caret + 1));
  if (caret >= 0 && caret < model::ElementCountOfKind(kind)) {
    platform::SetItemText(dialog, kOutputElementDescription, ui::ElementDescription(kind, model::ElementAtOrderPosition(kind, caret)));
  }
  if (m.notifyCode == platform::notify::kListSelChange) ui::ShiftSelectEligibleRange(dialog, caret, kOutputElementList);
}

void DrawOutputListItem(const platform::DrawItemInfo& item, int kind, int listId) {
  if (item.controlId != kOutputElementList) {
    ui::DrawListItem(item, ui::kRowOnePiece, ui::kColourBySelection);
    return;
  }
  const int state = ElementRowChoosable(kind, item.item) ? ui::kColourBySelection : ui::kStyleGreyText;
  ui::DrawElementItem(item, static_cast<unsigned>(kind), state, ui::kViewDialogs, ui::ListRowWord(listId), 0);
}

void MeasureOutputListItem(platform::MeasureItemInfo& item, int listId) {
  if (item.controlId == kOutputElementList) {
    ui::MeasureListItem(item, listId, 0);
  } else {
    // Integer arithmetic, an eighth more than the text height: 16 gives 18.
    item.height = ui::ElementLists().textHeight * 9 / 8;
  }
}

bool OnOutputOptionsOwnerDraw(const platform::Message& m, int kind, int listId) {
  if (m.id == platform::Msg::MeasureItem) {
    // A message without its data still counts as handled, so the caller does not pass it on.
    if (m.measureItem != nullptr) MeasureOutputListItem(*m.measureItem, listId);
    return true;
  }
  if (m.id != platform::Msg::DrawItem) return false;
  if (m.drawItem == nullptr) return true;
  if (m.drawItem->controlId == kLevel63Button) {
    DrawLevel63Button(*m.drawItem, CurrentLevel63Kinds());
  } else {
    DrawOutputListItem(*m.drawItem, kind, listId);
  }
  return true;
}

}  // namespace print
