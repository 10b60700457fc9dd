// "Asignaturas sustitutas" (ElijaAsiSus): the subjects whose teachers may
// leave their class to cover an absence, and "Excursión" (the class whose
// groups are away), each with its order of choice 1 to 64.
#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "substitutions/candidate_score.h"
#include "substitutions/excursion_cover.h"
#include "ui/element_list.h"
#include "ui/notes_editor.h"
#include "ui/owner_draw.h"

namespace substitutions {
namespace {

constexpr int kSubjectList = 200;
constexpr int kCaretNumber = 100;
constexpr int kItemCount = 102;
constexpr int kCaretDescription = 103;
constexpr int kOrderEdit = 31;
constexpr int kOrderUpDown = 32;
constexpr int kSearchButton = 999;
constexpr int kSearchKey = services::KeyCommand(platform::key::kF2);
constexpr int kNotesKey = services::KeyCommand(platform::key::kF12);
constexpr int kSubjectListLayout = 12;
constexpr int kValueColumnWidth = 24;
constexpr int kSubjectsHelpContext = 31102;
constexpr int kStrExcursion = 4245;
constexpr int kStrTaughtAlone = 4247;
constexpr int kHighestOrder = 64;
constexpr unsigned kExcursionRowFlags = 0xC5;
// Counted in characters of the 1252 text, before its conversion to UTF-8.
constexpr std::size_t kCodeLevelCharacters = 11;

// The order shown for each item (1..64, 0 none): the subjects in display
// order, then "Excursión".
struct SubjectValues {
  // Holds one entry more than there are subjects; the last belongs to the excursion row.
  std::vector<int> values;
};
// Outlives the dialog, so OnCreateSubjects has to reset it at each opening.
SubjectValues& Values() {
  static SubjectValues v;
  return v;
}

int Subjects() { return model::ElementCountOfKind(model::kSubjects); }
platform::WindowHandle List(platform::WindowHandle dialog) { return platform::DialogItem(dialog, kSubjectList); }
// With 40 subjects, items 0 to 39 go through the display order and item 40 is the excursion.
// ItemOfSubject is the inverse and must change together with it.
int SubjectOfItem(int item) {
  return item < Subjects() ? model::ElementAtOrderPosition(model::kSubjects, item) : model::kExcursionSubject;
}
int ItemOfSubject(int subject) {
  return subject == model::kExcursionSubject ? Subjects() : model::OrderPositionOf(model::kSubjects, subject);
}

// The cut comes before the conversion because an accented letter takes one byte in 1252 but two or
// more in UTF-8; cutting afterwards could split a letter.
std::string CodeAndLevel(int kind, int element) {
  char text[16] = {};
  model::FormatCodeSpaceLevel(kind, element, text);
  return platform::Utf8From1252(std::string(text).substr(0, kCodeLevelCharacters));
}

// An empty or unreadable edit counts as 1, 0 becomes 1 and 99 becomes 64, so a selected item can
// never receive 0, which means no order.
int OrderInEdit(platform::WindowHandle dialog) {
  bool ok = false;
  const int order = platform::ItemInt(dialog, kOrderEdit, &ok);
  return ok ? std::clamp(order, 1, kHighestOrder) : 1;
}

// Selected items without an order take the one of the edit; items no longer
// selected lose theirs.
void FollowSelection(platform::WindowHandle dialog) {
  // An item that already has an order keeps it when the edit changes. With 3 in the edit,
  // selecting A gives it 3; after typing 5, selecting B gives B 5 and leaves A at 3. To change A
  // it must be deselected and selected again.
  std::vector<int>& values = Values().values;
  for (int item = 0; item < static_cast<int>(values.size()); ++item) {
    const bool selected = platform::ListSelected(List(dialog), item);
    int& value = values[static_cast<std::size_t>(item)];
    if (!selected) value = 0;
    if (selected && value == 0) value = OrderInEdit(dialog);
  }
}

// Shows the caret item's number, counted from 1, and its description. Without a caret item the
// number becomes 0 and the old description stays.
void ShowCaretItem(platform::WindowHandle dialog, bool tellAlone) {
  const int item = platform::ListCaret(List(dialog));
  platform::SetItemInt(dialog, kCaretNumber, item + 1);
  if (item < 0) return;
  const int subject = SubjectOfItem(item);
  if (subject == model::kExcursionSubject) {
    platform::SetItemText(dialog, kCaretDescription, services::LoadResString(kStrExcursion));
    return;
  }
  char text[120] = {};
  model::DescribeElementShort(subject, model::kSubjects, text);
  platform::SetItemText(dialog, kCaretDescription, platform::Utf8From1252(text));
  // The notice about a subject taught alone comes only for an item that is selected, and not while
  // the dialog is being created, where tellAlone is false.
  if (!tellAlone || !platform::ListSelected(List(dialog), item)) return;
  const int group = FindGroupWhereSubjectAlone(subject);
  if (group >= 0) {
    services::ShowNoticeText(CodeAndLevel(model::kSubjects, subject) + services::LoadResString(kStrTaughtAlone) +
                             CodeAndLevel(model::kGroups, group));
  }
}

std::intptr_t OnCreateSubjects(platform::WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kSubjectsHelpContext;
  ui::ElementLists().context = {kSubjectListLayout, kSubjectList, model::kSubjects};
  const platform::WindowHandle list = List(dialog);
  platform::SetListItemHeight(list, ui::ListRowHeight(kSubjectListLayout));
  ui::FillElementListWide(list, model::kSubjects, kSubjectListLayout, kValueColumnWidth);
  platform::ListAddItem(list, services::LoadResString(kStrExcursion));
  // One more than the subjects, for the excursion row. The zeros also drop the orders left from an
  // earlier opening, including those of a cancelled one.
  Values().values.assign(static_cast<std::size_t>(Subjects() + 1), 0);
  int lastItem = 0;
  for (int pair = 0; pair < model::SubstituteSubjectPairCount(); ++pair) {
    const int item = ItemOfSubject(model::SubstituteSubjectAt(pair));
    // The upper bound is inclusive because item Subjects() is the excursion row; a stored subject
    // without a place in the list is passed over.
    if (item < 0 || item > Subjects()) continue;
    // Stored orders count from 0 and shown ones from 1, which frees 0 to mean no order: a stored 0
    // appears as 1 and a stored 63 as 64. AcceptSubjects takes the 1 off again.
    Values().values[static_cast<std::size_t>(item)] = model::SubstituteOrderAt(pair) + 1;
    platform::SetListSelected(list, item, true);
    lastItem = item;
  }
  // The caret goes to the item of the last stored pair that has a row, or to the first row when
  // there is none.
  platform::SetListCaret(list, lastItem);
  ShowCaretItem(dialog, false);
  platform::SetItemInt(dialog, kItemCount, Subjects() + 1);
  platform::SetEditLimit(platform::DialogItem(dialog, kOrderEdit), 2);
  const platform::WindowHandle upDown = platform::DialogItem(dialog, kOrderUpDown);
  platform::SetUpDownBuddy(upDown, platform::DialogItem(dialog, kOrderEdit));
  platform::SetUpDownRange(upDown, 1, kHighestOrder);
  platform::SetUpDownPosition(upDown, 1);
  platform::SetItemInt(dialog, kOrderEdit, 1);
  return 1;
}

// The selected items with their orders, by order and then in list order.
void AcceptSubjects(platform::WindowHandle dialog) {
  // Brings the orders in line with the selection once more, so that each selected item has an
  // order from 1 to 64 and is found by the loops below.
  FollowSelection(dialog);
  std::vector<std::uint16_t> words;
  // Several items may share an order. If items 4 and 9 have order 2 and item 7 has order 1, the
  // pairs written are item 7 with 0, item 4 with 1 and item 9 with 1. With nothing selected the
  // list is written with no pairs.
  for (int order = 1; order <= kHighestOrder; ++order) {
    for (int item = 0; item <= Subjects(); ++item) {
      if (Values().values[static_cast<std::size_t>(item)] != order) continue;
      words.push_back(static_cast<std::uint16_t>(SubjectOfItem(item)));
      words.push_back(static_cast<std::uint16_t>(order - 1));
    }
  }
  // Out of memory the list stays as it was.
  const bool written = model::SetSubstituteSubjectPairs(words.data(), static_cast<int>(words.size() / 2));
  // A failed write closes the dialog with the same result as a cancel.
  platform::EndDialog(dialog, written ? 1 : -1);
}

void ClampOrderEdit(platform::WindowHandle dialog) {
  bool ok = false;
  const int typed = platform::ItemInt(dialog, kOrderEdit, &ok);
  const int order = OrderInEdit(dialog);
  // The edit is rewritten only when its content is unreadable or out of range, so a valid number
  // is left untouched.
  if (!ok || typed != order) platform::SetItemInt(dialog, kOrderEdit, order);
}

std::intptr_t OnSubjectsCommand(platform::WindowHandle dialog, const platform::Message& m) {
  switch (m.commandId) {
    case kSubjectList:
      if (m.notifyCode == platform::notify::kListSelChange) {
        // The orders must follow the selection before the list is repainted, since the rows draw
        // their numbers from them. One change can alter several rows, so the whole list is
        // invalidated.
        FollowSelection(dialog);
        platform::InvalidateWindow(List(dialog));
        ShowCaretItem(dialog, true);
      }
      return 1;
    case kOrderEdit:
      // Typing is corrected only when the edit loses the focus; until then OrderInEdit limits
      // whatever it reads.
      if (m.notifyCode == platform::notify::kEditKillFocus) ClampOrderEdit(dialog);
      return 1;
    case 1: AcceptSubjects(dialog); return 1;
    // Cancelling needs no undoing, because the changes so far are only in Values() and the model
    // is written in AcceptSubjects.
    case 2: platform::EndDialog(dialog, -1); return 1;
    case kSearchButton:
    case kSearchKey: ui::SelectListItemByKey(dialog, kSubjectList, model::kSubjects, true); return 1;
    case kNotesKey: ui::ToggleNotesEditor(); return 1;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
    default:
      // Every other command goes to the list layout handler, with the same layout and column width
      // as at creation so that the order column keeps its place.
      ui::HandleListLayoutCommandFor(dialog, m.commandId, kSubjectListLayout, true, model::kSubjects, kSubjectList,
                                     kValueColumnWidth);
      return 1;
  }
}

void DrawSubjectItem(const platform::DrawItemInfo& item) {
  if (item.item < 0) return;
  // The excursion row stands for no element of the subject kind, so it is drawn as a plain list
  // item.
  if (item.item >= Subjects()) {
    ui::DrawListItem(item, kExcursionRowFlags, ui::kColourBySelection);
  } else {
    ui::DrawElementItem(item, model::kSubjects, ui::kColourBySelection, ui::kViewDialogs,
                        ui::ListRowWord(kSubjectListLayout), kValueColumnWidth);
  }
  // The list is filled before Values() gets its size, so a row drawn in between may lie beyond the
  // vector and counts as having no order.
  const int value = item.item < static_cast<int>(Values().values.size()) ? Values().values[static_cast<std::size_t>(item.item)] : 0;
  if (value == 0 || item.canvas == nullptr) return;
  // The order takes the last 24 units of the row: with a right edge of 300 the column runs from
  // 276 to 300.
  const platform::Rect column{item.rect.right - kValueColumnWidth, item.rect.top, item.rect.right, item.rect.bottom};
  ui::DrawNumberCentred(*item.canvas, column, static_cast<std::uint32_t>(value));
}

std::intptr_t ElijaAsiSusProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateSubjects(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) ui::MeasureListItem(*m.measureItem, kSubjectListLayout, kValueColumnWidth);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawSubjectItem(*m.drawItem);
      return 1;
    case platform::Msg::Command: return OnSubjectsCommand(m.window, m);
    default: return 0;
  }
}

}  // namespace

int RunSubstituteSubjectsDialog(platform::WindowHandle owner) {
  const int result = services::RunDialogInModalLevel("ElijaAsiSus", owner, ElijaAsiSusProcedure);
  // Anything other than an accepted and written list, including a dialog that ended with another
  // result, is reported as -1.
  return result == 1 ? 1 : -1;
}

}  // namespace substitutions
