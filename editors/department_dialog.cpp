// The department that teaches a subject (ElijaDepar) or several departments
// (ElijaDepas): the teachers' levels, then "several" (63) and "none" (64).
#include <string>

#include "editors/choice_dialogs.h"
#include "editors/choice_family.h"
#include "editors/editor_state.h"
#include "model/fields/field_formatters.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/element_list.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kRowNumber = 100;
constexpr int kList = 200;
constexpr int kAccept = 110;
constexpr int kSetAsTeaching = 111;
constexpr int kSubjectsFirst = 112;
constexpr int kDepartments = 65;
constexpr int kLevelLabels = 63;
constexpr int kColumnCharacters = 45;
constexpr int kNameColumn = 7;
constexpr int kStyleWindow = 0;
constexpr int kStyleHighlight = 1;

struct DepartmentChoice {
  bool several = false;
  int initial = -2;
};

DepartmentChoice& Open() {
  static DepartmentChoice choice;
  return choice;
}

WindowHandle List(WindowHandle dialog) { return platform::DialogItem(dialog, kList); }

// The row's type-ahead letter: the label's first character.
std::string RowLetter(int row) {
  if (row == kLevelLabels) return "V";
  if (row == kLevelLabels + 1) return "N";
  char text[64] = {};
  model::FormatDepartmentName(row, text, 1);
  return platform::Utf8From1252(std::string(1, text[0] == '\0' ? ' ' : text[0]));
}

void OnCreate(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  const WindowHandle list = List(dialog);
  platform::SetListItemHeight(list, ui::ElementLists().textHeight);
  platform::SetListColumnWidth(list, kColumnCharacters * ui::ElementLists().charWidth);
  for (int row = 0; row < kDepartments; ++row) platform::ListAddItem(list, RowLetter(row));
  if (!Open().several) {
    platform::ShowItem(dialog, kSetAsTeaching, false);
    platform::ShowItem(dialog, kSubjectsFirst, false);
  }
  const int initial = Open().initial;
  if (initial >= 0 && initial < kDepartments) {
    if (Open().several) {
      platform::SetListSelected(list, initial, true);
      platform::SetListCaret(list, initial);
    } else {
      platform::SetListCurrent(list, initial);
    }
    platform::SetItemInt(dialog, kRowNumber, initial + 1);
  }
  ui::ElementLists().shift = {initial >= 0 ? initial : -1, platform::ListSelectedCount(list)};
}

void Draw(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0 || item.item >= kDepartments) return;
  platform::Canvas& canvas = *item.canvas;
  services::SetSystemColours(canvas, (item.state & platform::itemstate::kSelected) != 0 ? kStyleHighlight : kStyleWindow);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  canvas.SetBackMode(platform::BackMode::Transparent);
  char text[80] = {};
  const std::string full(text, static_cast<std::size_t>(model::FormatDepartmentName(item.item, text, 1)));
  canvas.TextOut(item.rect.left, item.rect.top, platform::Utf8From1252(full.substr(0, 6)));
  if (full.size() > 6) {
    canvas.TextOut(item.rect.left + kNameColumn * ui::ElementLists().charWidth, item.rect.top,
                   platform::Utf8From1252(full.substr(6)));
  }
}

// The chosen department, or for several the number chosen, their marks
// (entries 0..64 of ElementMarkArray) set to 1 and the others to 0.
int Accepted(WindowHandle dialog) {
  const WindowHandle list = List(dialog);
  if (!Open().several) return platform::ListCurrent(list);
  std::uint8_t* marks = model::ElementMarkArray();
  int chosen = 0;
  for (int row = 0; row < kDepartments; ++row) {
    marks[row] = platform::ListSelected(list, row) ? 1 : 0;
    chosen += marks[row];
  }
  return chosen;
}

void OnSelectionChange(WindowHandle dialog) {
  const WindowHandle list = List(dialog);
  int row = platform::ListCurrent(list);
  if (Open().several) {
    row = platform::ListCaret(list);
    ui::ShiftSelectRange(dialog, row, kList);
  }
  platform::SetItemInt(dialog, kRowNumber, row + 1);
}

std::intptr_t DepartmentProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create: OnCreate(dialog); return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) Draw(*m.drawItem);
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kList:
          if (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListDoubleClick) {
            OnSelectionChange(dialog);
          }
          if (m.notifyCode == platform::notify::kListDoubleClick) EndChoice(dialog, kAccept, Accepted(dialog));
          return 1;
        case 1:
        case kAccept: EndChoice(dialog, m.commandId, Accepted(dialog)); return 1;
        case 2: EndChoice(dialog, m.commandId, -1); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

}  // namespace

int ChooseDepartment(WindowHandle owner, int initial, bool several) {
  Open() = {several, initial};
  const int result = services::RunDialogInModalLevel(several ? "ElijaDepas" : "ElijaDepar", owner, DepartmentProcedure);
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace editors
