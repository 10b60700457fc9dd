/*
 * Drives a dialog in which elements are picked one at a time from lists of subjects, groups and,
 * where wanted, teachers. FillBuildLists runs first and restores the row remembered for each kind.
 * List notifications then pass through OnBuildListNotify, which describes and remembers the
 * current row and returns true when the caller should take it as chosen. The caller keeps the
 * chosen elements and hands them back as a span to be listed, described and drawn. Control ids are
 * turned into kinds by BuildLists::KindOf, whose -1 makes the other functions pass over foreign
 * controls.
 */
#include "ui/entry_build_lists.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/element_list_editing.h"
#include "ui/element_row_texts.h"
#include "ui/owner_draw.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr int kDescriptionLength = 200;

// The model's text is Windows-1252, so it is converted to UTF-8 before it reaches the control.
void DescribeElement(WindowHandle dialog, int kind, int element) {
  char text[kDescriptionLength] = {};
  model::DescribeElementShort(element, kind, text);
  platform::SetItemText(dialog, kBuildDescription, platform::Utf8From1252(text));
}

// The ids are listed one by one because they are not contiguous: 102, between groups and teachers,
// is the chosen rows.
std::vector<int> ListControls(const BuildLists& lists) {
  if (lists.teachers) return {kBuildSubjectList, kBuildGroupList, kBuildTeacherList};
  return {kBuildSubjectList, kBuildGroupList};
}

// The row's element described and its position remembered for its kind.
void NoteCurrentRow(WindowHandle dialog, const BuildLists& lists, int control) {
  const int element = ElementAtBuildList(dialog, lists, control);
  if (element < 0) return;
  // What is kept is the row, not the element; FillBuildLists reads it back to make the same row
  // current.
  model::SetListCursorOf(lists.KindOf(control), platform::ListCurrent(platform::DialogItem(dialog, control)));
  DescribeElement(dialog, lists.KindOf(control), element);
}

// Paints in layers: the system background first, then the element's own colour brush if there is
// one, then both texts transparently so that the brush shows behind them.
void DrawChosenRow(const platform::DrawItemInfo& item, const ChosenElement& chosen) {
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  services::SetSystemColours(canvas, selected ? 1 : 0);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  // A selected row skips SetElementColours altogether and so keeps the selection colours set
  // above.
  if (!selected && SetElementColours(canvas, chosen.kind, model::OrderPositionOf(chosen.kind, chosen.element), kViewDialogs) >= 0 &&
      HasCurrentColourBrush()) {
    canvas.FillRect(item.rect, CurrentColourBrush());
  }
  canvas.SetBackMode(platform::BackMode::Transparent);
  const ElementRowParts parts = ElementRowTexts(chosen.kind, chosen.element, false);
  // At least 1, so the abbreviation's column keeps some width even when the character width is
  // still 0.
  const int cw = std::max(ElementLists().charWidth, 1);
  constexpr unsigned kFlags = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
  // The abbreviation at the left, the level 5.5 characters further right.
  platform::Rect first{item.rect.left + cw / 2, item.rect.top, item.rect.left + cw / 2 + 11 * cw / 2, item.rect.bottom};
  // With cw = 8 the abbreviation runs from left + 4 to left + 48 (11 * 8 / 2 = 44 wide), and the
  // level starts there.
  platform::Rect level{first.right, item.rect.top, item.rect.right, item.rect.bottom};
  canvas.DrawText(first, platform::Utf8From1252(parts.first), kFlags);
  canvas.DrawText(level, platform::Utf8From1252(parts.level), kFlags);
  services::SetSystemColours(canvas, 0);
}

}  // namespace

int BuildLists::KindOf(int control) const {
  switch (control) {
    case kBuildSubjectList: return model::kSubjects;
    case kBuildGroupList: return model::kGroups;
    case kBuildTeacherList: return teachers ? model::kTeachers : -1;
    default: return -1;
  }
}

void FillBuildLists(WindowHandle dialog, const BuildLists& lists) {
  for (int control : ListControls(lists)) {
    const int kind = lists.KindOf(control);
    const WindowHandle list = platform::DialogItem(dialog, control);
    platform::SetListItemHeight(list, ListRowHeight(lists.Layout(kind)));
    FillElementList(list, kind, lists.Layout(kind));
    // Captions keep the lists' offsets: 1200 for subjects, 1201 for groups, 1203 for teachers.
    platform::SetItemText(dialog, kBuildListCaptions + control - kBuildSubjectList,
                          ElementKindName(kind) + ": " + std::to_string(model::ElementCountOfKind(kind)));
    // The remembered row may lie past the end of the present list, so it is checked before use.
    const int row = model::ListCursorOf(kind);
    if (row >= 0 && row < platform::ListCount(list)) platform::SetListCurrent(list, row);
  }
  platform::SetListItemHeight(platform::DialogItem(dialog, kBuildChosenRows), ElementLists().textHeight * 5 / 4);
  ShowAddEditHint(dialog, kBuildHint);
}

// The list row is taken as the element's order position, so the list must hold its kind in order,
// as FillBuildLists leaves it.
int ElementAtBuildList(WindowHandle dialog, const BuildLists& lists, int control) {
  const int row = platform::ListCurrent(platform::DialogItem(dialog, control));
  const int kind = lists.KindOf(control);
  if (row < 0 || kind < 0 || row >= model::ElementCountOfKind(kind)) return -1;
  return model::ElementAtOrderPosition(kind, row);
}

void SearchBuildList(WindowHandle dialog, const BuildLists& lists, int control) {
  if (lists.KindOf(control) < 0 || !platform::ItemEnabled(dialog, control)) return;
  SelectListItemByKey(dialog, control, lists.KindOf(control), false);
  NoteCurrentRow(dialog, lists, control);
}

bool OnBuildListNotify(WindowHandle dialog, const BuildLists& lists, const platform::Message& m) {
  const int kind = lists.KindOf(m.commandId);
  // Set before the notification code is looked at, so that merely focusing a list already directs
  // later layout commands to it.
  ElementLists().context = {lists.Layout(kind), m.commandId, kind};
  if (m.notifyCode == platform::notify::kListSetFocus) ShowListCountCaptionFor(dialog, lists.Layout(kind), false, kind);
  if (m.notifyCode == platform::notify::kListSelChange) NoteCurrentRow(dialog, lists, m.commandId);
  if (m.notifyCode != platform::notify::kListDoubleClick) return false;
  // A double click used up by adding or editing returns false, so the caller does not also choose
  // the row.
  if (AddOrEditFromElementList(dialog, m.commandId, kind, lists.Layout(kind), false)) return false;
  NoteCurrentRow(dialog, lists, m.commandId);
  return true;
}

void OnBuildListLayoutCommand(WindowHandle dialog, const BuildLists& lists, int command) {
  const DialogListContext& c = ElementLists().context;
  // The context is shared by element lists in general, so the command is passed on only if its
  // control is one of this dialog's lists.
  if (lists.KindOf(c.controlId) >= 0) HandleListLayoutCommandFor(dialog, command, c.listId, false, c.kind, c.controlId, 0);
}

// The expected values equal the lists' offsets from 100. For 1 (groups), the subject and group
// lists, their search buttons and the add button are enabled, and the focus goes to 101.
void EnableBuildListsInTurn(WindowHandle dialog, int expected, bool anyChosen) {
  const bool subjects = expected != kBuildExpectTeacher;
  const bool groups = expected == kBuildExpectGroups;
  const bool teachers = expected == kBuildExpectTeacher;
  platform::EnableItem(dialog, kBuildRemoveLast, anyChosen);
  platform::EnableItem(dialog, kBuildAddButton, groups);
  platform::EnableItem(dialog, kBuildSubjectList, subjects);
  platform::EnableItem(dialog, kBuildSearchButtons, subjects);
  platform::EnableItem(dialog, kBuildGroupList, groups);
  platform::EnableItem(dialog, kBuildSearchButtons + 1, groups);
  platform::EnableItem(dialog, kBuildTeacherList, teachers);
  platform::EnableItem(dialog, kBuildSearchButtons + 3, teachers);
  // Comes last because a control must be enabled before it can take the focus.
  platform::FocusItem(dialog, kBuildSubjectList + expected);
}

// Rows are added in span order, and OnChosenRowSelected and DrawBuildItem use the list row as an
// index into the span, so the list must be refilled whenever the chosen elements change. With no
// rows, the current row is set to -1.
void FillChosenRows(WindowHandle dialog, std::span<const ChosenElement> rows) {
  const WindowHandle list = platform::DialogItem(dialog, kBuildChosenRows);
  platform::ListReset(list);
  for (const ChosenElement& row : rows) platform::ListAddItem(list, platform::Utf8From1252(ElementAbbreviation(row.kind, row.element)));
  platform::SetListCurrent(list, platform::ListCount(list) - 1);
}

void OnChosenRowSelected(WindowHandle dialog, std::span<const ChosenElement> rows) {
  const int row = platform::ListCurrent(platform::DialogItem(dialog, kBuildChosenRows));
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  // Numbered from 1 for the user: row 0 shows "1".
  platform::SetItemText(dialog, kBuildRowNumber, std::to_string(row + 1));
  DescribeElement(dialog, rows[static_cast<std::size_t>(row)].kind, rows[static_cast<std::size_t>(row)].element);
}

// Element lists go to the common painter with their kind and layout; a chosen row is drawn only if
// its index lies within the span, since an empty owner-drawn list can ask for item -1.
void DrawBuildItem(const platform::DrawItemInfo& item, const BuildLists& lists, std::span<const ChosenElement> rows) {
  const int kind = lists.KindOf(item.controlId);
  if (kind >= 0) {
    DrawElementItem(item, static_cast<unsigned>(kind), kColourBySelection, kViewDialogs, ListRowWord(lists.Layout(kind)), 0);
  } else if (item.controlId == kBuildChosenRows && item.canvas != nullptr && item.item >= 0 &&
             item.item < static_cast<int>(rows.size())) {
    DrawChosenRow(item, rows[static_cast<std::size_t>(item.item)]);
  }
}

// The chosen rows are left untouched here; their height is set in FillBuildLists.
void MeasureBuildItem(platform::MeasureItemInfo& item, const BuildLists& lists) {
  const int kind = lists.KindOf(item.controlId);
  if (kind >= 0) MeasureListItem(item, lists.Layout(kind), 0);
}

}  // namespace ui
