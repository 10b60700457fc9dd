// The values of the groups (PONVALORYSUBGRUPOS): each group's current and
// calculated value and the size of its complementary ring. A value is typed
// over its cell as a whole number with an optional divisor; the buttons give
// the selected groups the subgroups of their rings, equal values per ring or
// their calculated values. Every change is made at once.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "editors/choice_family.h"
#include "editors/condition_list.h"
#include "editors/data_window_dialogs.h"
#include "editors/editor_state.h"
#include "editors/field_cells.h"
#include "editors/field_helpers.h"
#include "editors/model_counts.h"
#include "editors/room_conditions.h"
#include "model/fields/subgroups.h"
#include "model/lists/group_shares.h"
#include "model/model.h"
#include "model/records/group_value.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/choice_ending.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kLevelSums = 107;
constexpr int kValueEdit = 1000;
constexpr int kValuesSubgroupsButton = 899;
constexpr int kEqualRingValuesButton = 900;
constexpr int kCalculatedButton = 901;
constexpr int kValuesLayout = 179;
// The three value columns take eight characters each from this left edge, so the first two use 16
// of the 20 and the ring size has the last 4.
constexpr int kValuesExtraCharacters = 20;
constexpr int kValueColumnCharacters = 8;
// Serves both as the limit on the typed text and as the width of the edit, so a full entry such as
// "12/34567" matches the width of its column.
constexpr int kEditCharacters = 8;
constexpr int kEditMinimumHeight = 20;
constexpr int kValueField = 63;
constexpr int kValuesHelpContext = 31174;
constexpr int kStrSubgroupsQuestion = 4980;
constexpr int kStrEqualValuesQuestion = 4981;
constexpr int kStrCalculatedQuestion = 4982;
constexpr int kStrLevelSums = 4984;

// One shared description, built on first use. Filling, measuring, drawing and mapping rows to
// groups must all be given this same object, or rows and groups would not agree.
const ConditionList& ValuesList() {
  static const ConditionList list{model::kGroups, kValuesLayout, kValuesExtraCharacters, -1, nullptr};
  return list;
}

// The share the last computation gave the group; its current value when
// none was made.
float Calculated(int group) {
  // RunGroupValues has the shares prepared before the dialog opens and nothing here asks for them
  // again. A group beyond the end of the vector falls back to its current value, so the two
  // columns are equal and the second is drawn without highlight.
  const std::vector<float>& shares = model::CalculatedGroupValues();
  return group >= 0 && group < static_cast<int>(shares.size()) ? shares[static_cast<std::size_t>(group)]
                                                                 : model::GroupValue(group);
}

// Read from the shared list metrics on each call, so the columns, the edit and the click test
// agree on the same width.
int CharWidth() { return ui::ElementLists().charWidth; }

// Where the values begin in a row of the list: its last extra characters.
int ValuesLeft(const platform::Rect& row) { return row.right - kValuesExtraCharacters * CharWidth(); }

// The result is in the list's client coordinates; OpenValueEdit moves it to the dialog's. The
// height is raised to at least 20 so that the edit stays usable over low rows: a row from 32 to 48
// gives a cell from 32 to 52.
platform::Rect ValueCellRect(WindowHandle dialog, int row) {
  platform::Rect r = platform::ListItemRect(ConditionListHandle(dialog), row);
  r.left = ValuesLeft(r);
  r.right = r.left + kEditCharacters * CharWidth();
  r.bottom = std::max(r.bottom, r.top + kEditMinimumHeight);
  return r;
}

// Rows that stand for no group map to a negative element and are dropped. The result is a separate
// list, so callers can write to the model while they walk it.
std::vector<int> SelectedGroups(WindowHandle dialog) {
  std::vector<int> groups;
  for (int row : platform::ListSelectedItems(ConditionListHandle(dialog))) {
    const int g = ConditionRowElement(ValuesList(), row);
    if (g >= 0) groups.push_back(g);
  }
  return groups;
}

// "Suma valor nivel " and the caret group's level, then the sums of the
// current and of the calculated values of that level's groups.
void ShowLevelValueSums(WindowHandle dialog, int group) {
  // Without a caret group the line keeps its former text.
  if (group < 0) return;
  const int level = model::GetGroupLevel(group);
  float current = 0;
  float calculated = 0;
  // The sums run over all groups of the level, selected or not, so they show the effect of a
  // change on the level as a whole.
  for (int g = 0; g < GroupCount(); ++g) {
    if (model::GetGroupLevel(g) != level) continue;
    current += model::GroupValue(g);
    calculated += Calculated(g);
  }
  char label[64] = {};
  model::LevelLabelText(model::kGroups, level, label);
  // The label is cut at its first colon while still in the one-byte code page, and converted
  // afterwards. With no colon, find gives npos and substr keeps the whole label.
  std::string code = platform::Utf8From1252(std::string(label).substr(0, std::string(label).find(':')));
  // Drops trailing blanks. For a text of blanks alone, find_last_not_of gives npos, which plus 1
  // wraps to 0, and the whole text is erased.
  code.erase(code.find_last_not_of(' ') + 1);
  platform::SetItemText(dialog, kLevelSums,
                        services::LoadResString(kStrLevelSums) + code + ":" + FormatGroupValue(current) + " - " +
                            FormatGroupValue(calculated));
}

// Brings the dialog into line with the list after the caret or the selection has moved. The two
// are used differently: the buttons depend on the selection, the level sums on the caret group.
void ShowSelection(WindowHandle dialog) {
  const int group = ShowGroupRingCaret(dialog, ValuesList());
  const bool selected = platform::ListSelectedCount(ConditionListHandle(dialog)) > 0;
  for (int id : {kValuesSubgroupsButton, kEqualRingValuesButton, kCalculatedButton}) platform::EnableItem(dialog, id, selected);
  ShowLevelValueSums(dialog, group);
}

// To be called after the model has been written, because the repainted rows and the sums read
// their values from it again. It also marks the data as modified, so paths that change nothing
// must return before reaching it.
void RepaintValues(WindowHandle dialog) {
  platform::InvalidateWindow(ConditionListHandle(dialog), true);
  ShowLevelValueSums(dialog, ConditionRowElement(ValuesList(), platform::ListCaret(ConditionListHandle(dialog))));
  MarkModified();
}

// ---- The value typed over its cell.

void OpenValueEdit(WindowHandle dialog) {
  const WindowHandle list = ConditionListHandle(dialog);
  const int row = platform::ListCaret(list);
  // No caret, or a row that is no group, leaves the edit closed. CloseValueEdit repeats this test
  // because it looks up the caret row afresh.
  if (ConditionRowElement(ValuesList(), row) < 0) return;
  const platform::Rect cell = ValueCellRect(dialog, row);
  // The cell is measured inside the list, but the edit is placed in the dialog, so the corner goes
  // through screen coordinates.
  const platform::Point at = platform::ToClient(dialog, platform::ToScreen(list, platform::Point{cell.left, cell.top}));
  const WindowHandle edit = platform::DialogItem(dialog, kValueEdit);
  platform::SetEditLimit(edit, kEditCharacters);
  // The edit starts with the slash in place and the insertion point before it. Typing 1 gives
  // "1/", which reads as 1; adding 3 after the slash makes it a third. Left untouched, "/" holds
  // no number and closing the edit changes nothing.
  platform::SetItemText(dialog, kValueEdit, "/");
  platform::MoveWindowTo(edit, {at.x, at.y, at.x + cell.Width(), at.y + cell.Height()});
  platform::ShowWindowAs(edit, platform::ShowMode::Normal);
  // The list keeps out of the way (and out of the focus) while the edit is open.
  platform::SetWindowEnabled(list, false);
  // The focus must come after the edit is shown and placed. From here on, losing it counts as
  // accepting the value, through the kill-focus notice in GroupValuesProcedure.
  platform::GiveFocus(edit);
  platform::SetEditSelection(edit, 0, 0);
}

// Hides the edit and gives the focus back to the list; false when it was
// not open.
bool HideValueEdit(WindowHandle dialog) {
  // The visibility of the edit is the flag for "a value is being typed"; no other state is kept.
  const WindowHandle edit = platform::DialogItem(dialog, kValueEdit);
  if (!platform::WindowVisible(edit)) return false;
  // Hiding comes before the focus moves. The move can raise the edit's kill-focus notice, which
  // calls CloseValueEdit again; that call then finds the edit hidden and returns, so a value is
  // not applied twice, nor applied after a cancel.
  platform::ShowWindowAs(edit, platform::ShowMode::Hide);
  const WindowHandle list = ConditionListHandle(dialog);
  // The list was disabled when the edit opened and must be enabled before it can take the focus.
  platform::SetWindowEnabled(list, true);
  platform::GiveFocus(list);
  return true;
}

// A whole number, then optionally "/" and a divisor (1 when missing or 0);
// false when no number was typed.
bool ReadTypedValue(const std::string& text, float* value) {
  // strtol stops at the first character that is no digit, and end tells where. "1/3" reads 1, then
  // 3, and gives 0.333; "2" gives 2; "5/" and "5/0" give 5; "/" leaves end at start and fails.
  // Both parts are turned into floats before dividing, since whole-number division would make 1/3
  // zero.
  const char* start = text.c_str();
  char* end = nullptr;
  const long number = std::strtol(start, &end, 10);
  if (end == start) return false;
  long divisor = 1;
  if (*end == '/') {
    divisor = std::strtol(end + 1, nullptr, 10);
    if (divisor == 0) divisor = 1;
  }
  *value = static_cast<float>(number) / static_cast<float>(divisor);
  return true;
}

// The typed value goes into the caret group, which becomes the element
// being edited, and is offered to the other selected groups.
void CloseValueEdit(WindowHandle dialog) {
  // Reached both from Enter and from loss of focus; the first call hides the edit and goes on, a
  // later one stops here. The text is read after hiding, since a hidden edit keeps it.
  if (!HideValueEdit(dialog)) return;
  const WindowHandle list = ConditionListHandle(dialog);
  const int group = ConditionRowElement(ValuesList(), platform::ListCaret(list));
  float value = 0;
  if (group < 0 || !ReadTypedValue(platform::ItemText(dialog, kValueEdit), &value)) return;
  model::SetGroupValue(group, value);
  Editors().conditionElementIndex = group;
  const std::vector<int> selected = SelectedGroups(dialog);
  // The caret group need not be part of the selection, because a press in the value columns moves
  // the caret alone. So the question is asked when the selection holds some group besides the
  // caret group, not when it merely holds several.
  const bool others = std::any_of(selected.begin(), selected.end(), [&](int g) { return g != group; });
  // The caret group already has its value at this point: declining the offer spares the other
  // groups but does not undo that one.
  if (others && AskToGiveToSelection(dialog, kValueField, 0) > 0) {
    for (int g : selected) model::SetGroupValue(g, value);
  }
  RepaintValues(dialog);
}

// A press right of the code column moves the caret only; the selection
// stays as it was.
bool ValueListClickProc(const Message& m) {
  // Returning false leaves the message to the list itself. That covers mouse moves, presses
  // outside the rows and presses on the code column, where normal selection applies.
  if (m.id == platform::Msg::MouseMove) return false;
  const WindowHandle list = m.window;
  const int row = platform::ListItemFromPoint(list, m.point);
  if (row < 0 || m.point.x < ValuesLeft(platform::ListItemRect(list, row))) return false;
  const WindowHandle dialog = platform::ParentOf(list);
  platform::GiveFocus(list);
  // The caret has to be set before the calls below, since ShowSelection and OpenValueEdit both
  // work on the caret row.
  platform::SetListCaret(list, row);
  // The list does not handle this press, so no selection notice follows and the rest of the dialog
  // is updated by hand.
  ShowSelection(dialog);
  if (m.id == platform::Msg::LeftButtonDoubleClick) OpenValueEdit(dialog);
  return true;
}

// ---- Rows.

void DrawValue(platform::Canvas& canvas, platform::Rect cell, float value, bool highlighted) {
  // Changes the canvas colours and back mode without restoring them; DrawValuesRow sets them back
  // after its second column.
  if (highlighted) {
    canvas.SetBackMode(platform::BackMode::Opaque);
    canvas.SetBackColour(platform::SystemColour(platform::SysColour::Highlight));
    canvas.SetTextColour(platform::SystemColour(platform::SysColour::HighlightText));
  } else {
    canvas.SetBackMode(platform::BackMode::Transparent);
  }
  canvas.DrawText(cell, FormatGroupValue(value), platform::kTextSingleLine | platform::kTextVCentre);
}

void DrawValuesRow(const platform::DrawItemInfo& item) {
  // The common part of the row is drawn first and the values over it, in the colours it leaves on
  // the canvas.
  DrawConditionRow(item, ValuesList());
  const int group = ConditionRowElement(ValuesList(), item.item);
  if (group < 0) return;
  platform::Canvas& canvas = *item.canvas;
  // Three columns of eight characters: value, calculated value, ring size.
  auto column = [&](int n) {
    platform::Rect cell = item.rect;
    // With a character width of 8 and a row ending at 400, the columns begin at 240, 304 and 368.
    // Each cell reaches to the end of the row, so the columns are kept apart by their left edges
    // alone.
    cell.left = ValuesLeft(item.rect) + n * kValueColumnCharacters * CharWidth();
    return cell;
  };
  const float current = model::GroupValue(group);
  const float calculated = Calculated(group);
  const platform::ColourRef text = canvas.TextColour();
  DrawValue(canvas, column(0), current, false);
  // An exact comparison without tolerance: the calculated value stands out as soon as it differs
  // at all from the current one.
  DrawValue(canvas, column(1), calculated, calculated != current);
  canvas.SetTextColour(text);
  canvas.SetBackMode(platform::BackMode::Transparent);
  platform::Rect ring = column(2);
  canvas.DrawText(ring, std::to_string(model::CountComplementaryGroupRing(group)),
                  platform::kTextSingleLine | platform::kTextVCentre);
}

// ---- Buttons.

bool Confirmed(int question) {
  // The second button is the default, so pressing Enter at once answers No and leaves the groups
  // alone.
  return services::AskYesNoById(question, services::kStyleQuestion | services::kStyleYesNo |
                                              services::kStyleSecondDefault) == platform::kAnswerYes;
}

void ActOnSelected(WindowHandle dialog, int button) {
  const int question = button == kValuesSubgroupsButton       ? kStrSubgroupsQuestion
                       : button == kEqualRingValuesButton ? kStrEqualValuesQuestion
                                                          : kStrCalculatedQuestion;
  if (!Confirmed(question)) return;
  // The selection is read after the question has been answered, and each button's rule is applied
  // group by group.
  for (int g : SelectedGroups(dialog)) {
    if (button == kValuesSubgroupsButton) {
      model::MakeComplementarySubgroups(g);
    } else if (button == kEqualRingValuesButton) {
      const int ring = model::CountComplementaryGroupRing(g);
      // A ring of 4 gives each selected group 0.25. Counts of 0 and 1 both give 1, which also
      // keeps the division away from zero.
      model::SetGroupValue(g, ring < 2 ? 1.0f : 1.0f / static_cast<float>(ring));
    } else {
      model::SetGroupValue(g, Calculated(g));
    }
  }
  RepaintValues(dialog);
}

std::intptr_t GroupValuesProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create: {
      OpenConditionList(dialog, ValuesList(), model::kGroups, -1);
      const WindowHandle list = ConditionListHandle(dialog);
      platform::SetControlMouseFilter(list, ValueListClickProc);
      platform::ShowWindowAs(platform::DialogItem(dialog, kValueEdit), platform::ShowMode::Hide);
      // Putting the caret on the first row gives ShowSelection a group whose level can be summed.
      if (GroupCount() > 0) platform::SetListCaret(list, 0);
      ShowSelection(dialog);
      platform::GiveFocus(list);
      // Zero because the focus has just been placed on the list by hand.
      return 0;
    }
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) MeasureConditionRow(*m.measureItem, ValuesList());
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawValuesRow(*m.drawItem);
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kConditionList:
          if (m.notifyCode == platform::notify::kListDoubleClick) {
            OpenValueEdit(dialog);
          } else if (m.notifyCode == platform::notify::kListSelChange) {
            // The selection is corrected first, so that the buttons are enabled by what remains of
            // it.
            KeepAllowedSelection(dialog, ValuesList());
            ShowSelection(dialog);
          }
          return 1;
        case kValueEdit:
          if (m.notifyCode == platform::notify::kEditKillFocus) CloseValueEdit(dialog);
          return 1;
        // Enter does not end this dialog: it accepts an open edit, or opens one when the list has
        // the focus.
        case 1:
          if (platform::WindowVisible(platform::DialogItem(dialog, kValueEdit))) {
            CloseValueEdit(dialog);
          } else if (platform::FocusedWindow() == ConditionListHandle(dialog)) {
            OpenValueEdit(dialog);
          }
          return 1;
        case kValuesSubgroupsButton:
        case kEqualRingValuesButton:
        case kCalculatedButton: ActOnSelected(dialog, m.commandId); return 1;
        case 2:
          // The first cancel closes an open edit and drops its text; with no edit open, cancel
          // ends the dialog. Changes already made stay, as they were written to the model at once.
          if (!HideValueEdit(dialog)) ui::EndChoice(dialog, m.commandId, -2);
          return 1;
        default: ConditionListCommand(dialog, m, ValuesList()); return 1;
      }
    default: return 0;
  }
}

}  // namespace

int RunGroupValues(WindowHandle owner) {
  // Must come before the dialog runs, since drawing the rows and summing the level read these
  // shares.
  model::PrepareCalculatedGroupValues();
  const int result = services::RunDialogWithHelp("PONVALORYSUBGRUPOS", owner, GroupValuesProcedure, kValuesHelpContext);
  return result == platform::kDialogFailed ? -2 : result;
}

}  // namespace editors
