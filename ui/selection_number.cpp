// PideNumeroSelec: the held selection (bit 0 of the mark byte) and the four
// saved selections of a kind (bits 1-4), each listed with its count and,
// but the first, its name; the button pressed gives the number. The lists
// share one list layout (names or codes, row width and height) that the
// layout keys change, and draw their rows in the element colours.
#include <algorithm>
#include <string>
#include <string_view>

#include "model/model.h"
#include "model/records/element_texts.h"
#include "model/records/name_list.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/dialog_keys.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/element_selection.h"
#include "ui/notes_editor.h"
#include "ui/notifications.h"
#include "ui/owner_draw.h"
#include "ui/string_ids.h"
#include "ui/text_search_dialog.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr int kStrStoreHeading = 3238;    // "Guardar selección"
constexpr int kStrRecoverHeading = 3239;  // "Recuperar selección"
constexpr int kStrCaptionAddition = 4289; // " a la que asignar la selección efectuada"
constexpr int kSelections = 5;
constexpr int kFirstList = 100;
constexpr int kFirstCount = 300;
constexpr int kFirstButton = 200;
constexpr int kNewButton = 205;
constexpr int kNumberHeading = 400;
constexpr int kFirstName = 400;   // + selection 1..4
constexpr int kNumberDescription = 500;
constexpr int kHelpContext = 31124;
constexpr int kNameLimit = 32;
constexpr int kFirstNameSlot = 80;  // of the kind's labels: selections 1-4
constexpr int kLayoutBase = 124;    // + kind: the list layout of these lists

struct Asking {
  int mode = 0;
  int kind = 0;
};
Asking& A() {
  static Asking asking;
  return asking;
}

int NameIndex(int kind, int selection) { return kind * model::kLabelsPerKind + kFirstNameSlot + selection - 1; }

std::string NameOf(int kind, int selection) {
  char text[kNameLimit + 1] = {};
  const int length = model::CopyCountedString(model::LabelAt(kind, kFirstNameSlot + selection - 1), text, kNameLimit);
  std::string name(text, static_cast<std::size_t>(std::clamp(length, 0, kNameLimit)));
  return platform::Utf8From1252(name);
}

int Layout() { return A().kind + kLayoutBase; }

WindowHandle NumberList(WindowHandle dialog, int k) { return platform::DialogItem(dialog, kFirstList + k); }

// The layout's row width and height on the five lists.
void ApplyLayout(WindowHandle dialog) {
  for (int k = 0; k < kSelections; ++k) {
    platform::SetListColumnWidth(NumberList(dialog, k), ListColumnWidth(Layout()));
    platform::SetListItemHeight(NumberList(dialog, k), ListRowHeight(Layout()));
    platform::RedrawList(NumberList(dialog, k));
  }
}

// The lists filled again (names or codes), each keeping its caret.
void RefillLists(WindowHandle dialog) {
  for (int k = 0; k < kSelections; ++k) {
    const WindowHandle list = NumberList(dialog, k);
    const int caret = platform::ListCaret(list);
    const int count = FillSelectionMarkList(list, A().kind, k);
    if (caret >= 0 && caret < count) platform::SetListCaret(list, caret);
  }
}

// The names switch (Ctrl+Mayús+Fin) and the row width and height
// (Ctrl+Mayús+arrows) of the layout the five lists share, within the bounds
// of every list layout; false when the command is none of them.
bool NumberLayoutCommand(WindowHandle dialog, int id) {
  switch (id) {
    case kCmdToggleNames:
      ToggleListNames(dialog, id, Layout());
      RefillLists(dialog);
      break;
    case kCmdNarrower:
    case kCmdWider:
    case kCmdTaller:
    case kCmdLower:
      if (HandleListLayoutCommandFor(dialog, id, Layout(), false, A().kind, kFirstList, 0) == 0) return true;
      break;
    default: return false;
  }
  ApplyLayout(dialog);
  return true;
}

// F2: the text asked for, searched from the caret of the focused list (list
// 100 when none has the focus) in its elements' abbreviations, names and codes.
void SearchList(WindowHandle dialog) {
  int k = 0;
  for (int i = 0; i < kSelections; ++i) {
    if (platform::FocusedWindow() == NumberList(dialog, i)) k = i;
  }
  const WindowHandle list = NumberList(dialog, k);
  const int kind = A().kind;
  const int found = FindInRows(dialog, kind, std::max(platform::ListCaret(list), 0), platform::ListCount(list),
                               [list, kind](int row) {
                                 const auto element = static_cast<int>(platform::ListItemData(list, row));
                                 const std::uint8_t* r = model::ElementRecordAt(kind, element);
                                 return std::string_view(reinterpret_cast<const char*>(r), kSearchedRecordBytes);
                               });
  if (found < 0) return;
  platform::GiveFocus(list);
  platform::SetListCurrent(list, found);
  platform::SendMsg(dialog, platform::CommandMessage(kFirstList + k, platform::notify::kListSelChange, list));
}

// A row in the element's colours (the selection colours when selected).
void DrawNumberRow(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0) return;
  platform::Canvas& canvas = *item.canvas;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  services::SetSystemColours(canvas, selected ? 1 : 0);
  platform::ColourRef background = platform::SystemColour(selected ? platform::SysColour::Highlight : platform::SysColour::Window);
  if (!selected) {
    const int position = model::OrderPositionOf(A().kind, static_cast<int>(item.itemData));
    const int colour = SetElementColours(canvas, A().kind, position, kViewDialogs);
    if (colour >= 0) background = static_cast<platform::ColourRef>(colour);
  }
  canvas.FillRect(item.rect, platform::SolidBrush(background));
  canvas.SetBackMode(platform::BackMode::Transparent);
  canvas.TextOut(item.rect.left + 2, item.rect.top, platform::ListItemText(item.control, item.item));
  DrawSelectionFrame(canvas, item.rect, item.state);
}

bool ButtonEnabled(int selection, int count) {
  if ((A().mode & kSelectionStoring) != 0 && selection == 0) return false;
  if ((A().mode & kSelectionRecovering) != 0 && count == 0) return false;
  return (A().mode & (kSelectionDisableFirst << selection)) == 0;
}

void OnCreateNumber(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().helpContextId = kHelpContext;
  std::string caption = platform::DialogCaption(dialog) + services::LoadResString(kStrKindPlural + A().kind);
  if ((A().mode & kSelectionCaptionAddition) != 0) caption += services::LoadResString(kStrCaptionAddition);
  platform::SetDialogCaption(dialog, caption);
  platform::SetItemText(dialog, kNumberHeading, services::LoadResString((A().mode & kSelectionRecovering) != 0 ? kStrRecoverHeading : kStrStoreHeading));
  for (int k = 0; k < kSelections; ++k) {
    const int count = FillSelectionMarkList(platform::DialogItem(dialog, kFirstList + k), A().kind, k);
    platform::SetItemText(dialog, kFirstCount + k, "S:" + std::to_string(count));
    platform::EnableItem(dialog, kFirstButton + k, ButtonEnabled(k, count));
    if (k == 0) continue;
    platform::SetEditLimit(platform::DialogItem(dialog, kFirstName + k), kNameLimit);
    platform::SetItemText(dialog, kFirstName + k, NameOf(A().kind, k));
  }
  platform::ShowItem(dialog, kNewButton, (A().mode & kSelectionOfferNew) != 0);
  ApplyLayout(dialog);
  platform::GiveFocus(platform::DialogItem(dialog, kFirstList));
}

// The names go back to their slots in order, up to the first refused.
void StoreNames(WindowHandle dialog) {
  for (int k = 1; k < kSelections; ++k) {
    const std::string name = platform::Cp1252FromUtf8(platform::ItemText(dialog, kFirstName + k)).substr(0, kNameLimit);
    if (model::SetLabel(NameIndex(A().kind, k), name, nullptr) == 0) return;
  }
}

void ShowChosenElement(WindowHandle dialog, int listId) {
  const WindowHandle list = platform::DialogItem(dialog, listId);
  const int row = platform::ListCurrent(list);
  if (row < 0) return;
  char text[200] = {};
  model::DescribeElement(static_cast<int>(platform::ListItemData(list, row)), A().kind, text);
  platform::SetItemText(dialog, kNumberDescription, platform::Utf8From1252(text));
}

std::intptr_t SelectionNumberProcedure(const platform::Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create: OnCreateNumber(dialog); return 1;
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = ListRowHeight(Layout());
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawNumberRow(*m.drawItem);
      return 1;
    case platform::Msg::Command: {
      const int id = m.commandId;
      if (NumberLayoutCommand(dialog, id)) return 1;
      if (id == kSearchKey) {
        SearchList(dialog);
        return 1;
      }
      if (id == kNotesKey) {
        ToggleNotesEditor();
        return 1;
      }
      if (id >= kFirstList && id < kFirstList + kSelections) {
        if (m.notifyCode == platform::notify::kListSelChange) ShowChosenElement(dialog, id);
        return 1;
      }
      if (id == services::kHelpCommand) {
        services::ShowContextHelp(dialog);
        return 1;
      }
      if (id == 2 || (id >= kFirstButton && id <= kNewButton)) {
        StoreNames(dialog);
        platform::EndDialog(dialog, id == 2 ? -1 : id - kFirstButton);
      }
      return 1;
    }
    default: return 0;
  }
}

}  // namespace

int FillSelectionMarkList(WindowHandle list, int kind, int bit) {
  platform::ListReset(list);
  const bool names = ListShowsNames(kind + kLayoutBase);
  int count = 0;
  for (int position = 0; position < model::ElementCountOfKind(kind); ++position) {
    const int element = model::ElementAtOrderPosition(kind, position);
    if (model::TestElementMarkBit(bit, element, kind) == 0) continue;
    std::string text = ElementRowTexts(kind, element, names).first;
    text.erase(text.find_last_not_of(' ') + 1);
    platform::ListAddItem(list, platform::Utf8From1252(text) + " " + std::to_string(position + 1), element);
    ++count;
  }
  return count;
}

int AskSelectionNumber(WindowHandle owner, int mode, int kind) {
  A() = {mode, kind};
  const int result = services::RunDialogInModalLevel("PideNumeroSelec", owner, SelectionNumberProcedure);
  return result >= 0 && result <= kSelections ? result : -1;
}

}  // namespace ui
