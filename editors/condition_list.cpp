// The element list of the room and group condition dialogs.
#include "editors/condition_list.h"

#include <cstdio>
#include <string>

#include "editors/dialog_controls.h"
#include "editors/editor_state.h"
#include "editors/string_ids.h"
#include "model/fields/totals_buffer.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/notes_editor.h"
#include "ui/owner_draw.h"

namespace editors {
namespace {

using platform::WindowHandle;

// Counts the other members only: a ring of 46 still shows all 45 others, and from 47 on the text
// ends in "...".
constexpr int kRingMembersShown = 45;

// Asked of the model at each call, not of the list box, so the loops over rows rely on the list
// having been filled from the same elements.
int RowCount(const ConditionList& l) { return model::ElementCountOfKind(l.kind); }
bool MayChooseRow(const ConditionList& l, int element) { return l.mayChoose == nullptr || l.mayChoose(element); }
// Filling, measuring, drawing and the layout command all take their extra width from here, which
// keeps the rows at one width.
int ExtraPixels(const ConditionList& l) { return l.extraWidth * ui::ElementLists().charWidth; }

}  // namespace

WindowHandle ConditionListHandle(WindowHandle dialog) { return platform::DialogItem(dialog, kConditionList); }

// Rows stand in display order, so a row number is not an element number. Row -1 (no caret) or a
// row past the end gives -1, which callers working from the caret or a draw request must test.
int ConditionRowElement(const ConditionList& l, int row) {
  return row >= 0 && row < RowCount(l) ? model::ElementAtOrderPosition(l.kind, row) : -1;
}

// The model's texts are Windows-1252 and the controls take UTF-8, hence the conversion here and in
// the two functions below.
std::string DescribedElement(int kind, int element) {
  char text[160] = {};
  model::DescribeElement(element, kind, text);
  return platform::Utf8From1252(text);
}

std::string ShortDescribedElement(int kind, int element) {
  return platform::Utf8From1252(ui::ElementShortDescription(kind, element));
}

std::string CodeAndLevel(int kind, int element) {
  char text[16] = {};
  model::FormatCodeLevel(kind, element, text);
  return platform::Utf8From1252(text);
}

void OpenConditionList(WindowHandle dialog, const ConditionList& l, int editedKind, int editedElement) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  // The list code shares one context, so it is set for this list before the caption and the rows
  // are built.
  ui::ElementLists().context = {l.layout, kConditionList, l.kind};
  ui::ShowListCountCaptionFor(dialog, l.layout, false, l.kind);
  const WindowHandle list = ConditionListHandle(dialog);
  platform::SetListItemHeight(list, ui::ListRowHeight(l.layout));
  ui::FillElementListWide(list, l.kind, l.layout, ExtraPixels(l));
  platform::SetItemInt(dialog, kElementCountLabel, RowCount(l));
  // editedKind can differ from l.kind, as when a dialog edits an element of one kind and lists
  // another; l.edited is therefore a separate value.
  if (editedElement >= 0) {
    platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + DescribedElement(editedKind, editedElement));
  }
}

void SelectMarkedRows(WindowHandle dialog, const ConditionList& l, int mask) {
  const WindowHandle list = ConditionListHandle(dialog);
  const std::uint8_t* marks = model::ElementMarkArray();
  int last = -1;
  for (int row = 0; row < RowCount(l); ++row) {
    // With mask 4, marks 5 and 7 select their rows and mark 1 does not.
    if ((marks[ConditionRowElement(l, row)] & mask) == 0) continue;
    platform::SetListSelected(list, row, true);
    last = row;
  }
  // With no row matched the caret stays where it was, and the Shift state starts from row -1 and
  // the present count.
  if (last >= 0) platform::SetListCaret(list, last);
  ui::ElementLists().shift = {last, platform::ListSelectedCount(list)};
}

void KeepAllowedSelection(WindowHandle dialog, const ConditionList& l) {
  const WindowHandle list = ConditionListHandle(dialog);
  // The Shift range comes first because it can select forbidden rows, which the loop then takes
  // out again.
  ui::ShiftSelectRange(dialog, platform::ListCaret(list), kConditionList);
  for (int row = 0; row < RowCount(l); ++row) {
    const int element = ConditionRowElement(l, row);
    // Tested before MayChooseRow, so the edited element stays selected even where the callback
    // would refuse it.
    if (element == l.edited) {
      platform::SetListSelected(list, row, true);
    } else if (!MayChooseRow(l, element) && platform::ListSelected(list, row)) {
      platform::SetListSelected(list, row, false);
    }
  }
  // Stored after the corrections, so that the count matches what the list really shows as
  // selected.
  ui::ElementLists().shift.lastCount = platform::ListSelectedCount(list);
}

int ShowConditionCaret(WindowHandle dialog, const ConditionList& l) {
  const int row = platform::ListCaret(ConditionListHandle(dialog));
  // Without a caret the number shown is 0 and the description label keeps its previous text.
  platform::SetItemInt(dialog, kCaretNumberLabel, row + 1);
  const int element = ConditionRowElement(l, row);
  if (element >= 0) platform::SetItemText(dialog, kUnderCaretLabel, DescribedElement(l.kind, element));
  return element;
}

int ShowGroupRingCaret(WindowHandle dialog, const ConditionList& l) {
  const WindowHandle list = ConditionListHandle(dialog);
  const int group = ShowConditionCaret(dialog, l);
  // Replaces the plain number ShowConditionCaret has just written, so it must follow that call:
  // row 4 of 30 reads "5/30".
  platform::SetItemText(dialog, kCaretNumberLabel,
                        std::to_string(platform::ListCaret(list) + 1) + "/" + std::to_string(RowCount(l)));
  platform::SetItemText(dialog, kElementCountLabel,
                        services::LoadResString(kStrSelectedCount) + std::to_string(platform::ListSelectedCount(list)));
  if (group >= 0) {
    platform::SetItemText(dialog, kRingLabel, RingText(model::kGroups, group, model::NextComplementaryGroup, RowCount(l)));
  }
  return group;
}

bool ConditionListCommand(WindowHandle dialog, const platform::Message& m, const ConditionList& l) {
  switch (m.commandId) {
    case kSearchButton:
    case kSearchKey: ui::SelectListItemByKey(dialog, kConditionList, l.kind, true); return true;
    case kNotesKey: ui::ToggleNotesEditor(); return true;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return true;
    default:
      // A nonzero result counts as handled; on false the dialog goes on to its own commands.
      return ui::HandleListLayoutCommandFor(dialog, m.commandId, l.layout, true, l.kind, kConditionList,
                                            ExtraPixels(l)) != 0;
  }
}

void DrawConditionRow(const platform::DrawItemInfo& item, const ConditionList& l) {
  const int element = ConditionRowElement(l, item.item);
  // A draw request can come without a valid row, as for an empty list; nothing is drawn then.
  if (element < 0) return;
  // The edited element wins over the grey state, in line with KeepAllowedSelection, which keeps it
  // selected.
  const int state = element == l.edited ? kEditedRowState : MayChooseRow(l, element) ? ui::kColourBySelection : kGreyRowState;
  ui::DrawElementItem(item, static_cast<unsigned>(l.kind), state, ui::kViewDialogs, ui::ListRowWord(l.layout),
                      ExtraPixels(l));
}

void MeasureConditionRow(platform::MeasureItemInfo& measure, const ConditionList& l) {
  ui::MeasureListItem(measure, l.layout, ExtraPixels(l));
}

bool MarkChosenRows(WindowHandle dialog, const ConditionList& l) {
  const WindowHandle list = ConditionListHandle(dialog);
  std::uint8_t* marks = model::ElementMarkArray();
  bool changed = false;
  for (int row = 0; row < RowCount(l); ++row) {
    std::uint8_t& mark = marks[ConditionRowElement(l, row)];
    // Only bit 1 is rewritten; the opener's bits 0 and 2 survive. Mark 1 selected becomes 3 and 5
    // selected becomes 7, while 7 left unselected falls back to 5.
    mark = static_cast<std::uint8_t>(platform::ListSelected(list, row) ? mark | 2 : mark & ~2);
    // 3 is a choice without the earlier-choice bit, 5 an earlier choice now dropped. 1 and 7 mean
    // nothing changed for that row.
    changed = changed || mark == 3 || mark == 5;
  }
  return changed;
}

// Follows next from the element until it comes back to it. For 4 -> 9 -> 12 -> 4 the text is "
// 3:" and the abbreviations of 9 and 12; an element linked to itself gives "   1:".
std::string RingText(int kind, int element, int (*next)(int), int bound) {
  std::string members;
  const int first = kind == model::kRooms ? 1 : 0;  // room 0 is no room
  int size = 1;
  // A link out of range ends the walk, and bound stops a chain that loops without ever returning
  // to the element.
  for (int member = next(element);
       member != element && member >= first && member < model::ElementCountOfKind(kind) && size <= bound;
       member = next(member)) {
    // Here size is still the number of this member among the others, 1 for the first. Counting
    // goes on after the 45th so that the head gives the full size.
    if (size <= kRingMembersShown) {
      if (size > 1) members += " - ";
      std::string abbreviation = ui::ElementAbbreviation(kind, member);
      abbreviation.resize(5, ' ');
      members += abbreviation;
    }
    ++size;
  }
  char head[16] = {};
  std::snprintf(head, sizeof head, "%4d:", size);
  return head + members + (size - 1 > kRingMembersShown ? "..." : "");
}

void RefreshElementTotals() {
  if (model::AreUnitTotalsFromUnits()) {
    model::FillTotalsFromUnits();
  } else {
    model::BuildElementTotals();
  }
}

}  // namespace editors
