// The choice of what to search: an element of one of the four kinds, or one
// of the marks 0 to 3, and the direction.
#include <algorithm>
#include <string>

#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "ui/dialog_keys.h"
#include "ui/element_chooser.h"
#include "model/model.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/notes_editor.h"
#include "ui/notifications.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/notifications.h"
#include "ui/owner_draw.h"
#include "ui/work_window_kinds.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr int kFirstListId = 4;        // list ids 4..7 for the kinds
constexpr int kBackwards = 600;
constexpr int kMarkLabel = 699;
constexpr int kFirstMark = 700;
constexpr int kSearchKindName = 501;
constexpr int kSearchDescription = 502;
constexpr int kFirstListSearchButton = 990;
constexpr int kSearchLayoutButton = 1010;
constexpr int kSearchAcceptKey = services::KeyCommand(platform::key::kF2);
constexpr int kListSearchKey = services::KeyCommand(platform::key::kF9);
constexpr int kSearchHelpTopic = 31007;
constexpr std::uint8_t kSwapSearchKeysBit = 0x02;  // "Cambiar F2 y F11 entre sí para búsquedas"

// Kind 0 has list 102 and count field 100, kind 3 has 402 and 400.
int SearchListControl(int kind) { return 100 * (kind + 1) + 2; }
int CountControl(int kind) { return 100 * (kind + 1); }
// The reverse of SearchListControl: 202 gives kind 1. Any other id gives -1, also 502, which ends
// in 2 as well but lies past the last list.
int SearchKindOfControl(int id) { return id >= 102 && id <= 402 && id % 100 == 2 ? id / 100 - 1 : -1; }

struct SearchDialog {
  int mode = 0;
  WindowHandle dialog = platform::kNoWindow;
};

SearchDialog& OpenSearchDialog() {
  static SearchDialog d;
  return d;
}

// Any mode other than the two numbers 200 and 300 shows the marks.
bool MarksShown() { return OpenSearchDialog().mode != kSearchHidesBackwards && OpenSearchDialog().mode != kSearchShowsBackwards; }

void ShowChoice(WindowHandle dialog) {
  const SearchChoice& c = ElementSearch();
  platform::EnableItem(dialog, 1, c.item != kSearchNothing);
  // Covers the marks (4 to 7) and kSearchNothing (8) alike: neither has an element to describe.
  if (c.item > 3) {
    platform::SetItemText(dialog, kSearchKindName, "");
    platform::SetItemText(dialog, kSearchDescription, "");
    return;
  }
  if (c.item < 0 || c.element < 0) return;
  platform::SetItemText(dialog, kSearchKindName, ElementKindName(c.item));
  platform::SetItemText(dialog, kSearchDescription, platform::Utf8From1252(ElementShortDescription(c.item, c.element)));
}

// Makes the selected row the one choice of the dialog. The element number is stored, not the row,
// so the choice outlives a change of order.
void OnListSelect(WindowHandle dialog, int kind) {
  SearchChoice& c = ElementSearch();
  const int row = platform::ListCurrent(platform::DialogItem(dialog, SearchListControl(kind)));
  if (row < 0) return;
  // Has to precede the assignment, because ClearSearchChoice reads the old item to know which list
  // or box to clear.
  if (c.item != kind) ClearSearchChoice(dialog);
  c.item = kind;
  c.element = model::ElementAtOrderPosition(kind, row);
  platform::SetItemText(dialog, CountControl(kind), std::to_string(row + 1));
  ShowChoice(dialog);
}

// Mark 2 is box 702 and item 6. The element of an earlier list choice is left in place, so a
// reader of the choice must look at the item first and use the element only for items 0 to 3.
void OnMark(WindowHandle dialog, int mark) {
  SearchChoice& c = ElementSearch();
  if (services::IsItemChecked(dialog, kFirstMark + mark)) {
    const bool wasThis = c.item == 4 + mark;
    if (!wasThis) {
      ClearSearchChoice(dialog);
      services::SetItemChecked(dialog, kFirstMark + mark, true);
    }
    c.item = 4 + mark;
  } else if (c.item == 4 + mark) {
    // Unchecking the current mark leaves nothing chosen, and ShowChoice then disables the OK
    // button.
    c.item = kSearchNothing;
  }
  ShowChoice(dialog);
}

bool SecondLayout() { return services::pref::AnyBit(kSearchLayoutPreference, 1); }

void AcceptSearchChoice(WindowHandle dialog) {
  // F2, F11 and a double click come here without passing through the OK button, so its disabled
  // state alone would not stop an empty choice.
  if (ElementSearch().item == kSearchNothing) return;
  // When the box is hidden, the direction of the earlier search is kept.
  if (platform::ItemShown(dialog, kBackwards)) ElementSearch().backwards = services::IsItemChecked(dialog, kBackwards);
  if (SecondLayout()) services::RememberDialogPosition(dialog);
  platform::EndDialog(dialog, 0);
}

// Gives -1 when the focus is on something other than the four lists.
int FocusedKind(WindowHandle dialog) {
  const WindowHandle focus = platform::FocusedWindow();
  for (int kind = 0; kind < 4; ++kind) {
    if (platform::DialogItem(dialog, SearchListControl(kind)) == focus) return kind;
  }
  return -1;
}

// F11 accepts like F2 in the units window when the user swapped the two keys
// for searches.
bool F11Accepts() {
  const auto& windowKind = services::Notifications().currentWindowKind;
  // The handler may be unset; F11 then does not accept.
  return windowKind && windowKind() == kUnitsWindowKind &&
         (model::Model().header[model::kNoRoomSearchOffset] & kSwapSearchKeysBit) != 0;
}

// The bit is changed first, as SecondLayout() decides how the new window is placed. The choice
// itself is in ElementSearch() and is shown again on creation.
void SwitchSearchLayout(WindowHandle dialog) {
  services::pref::ToggleBits(kSearchLayoutPreference, 1);
  platform::ReopenInOtherLayout(dialog);
}

std::intptr_t OnCreateSearchChoice(WindowHandle dialog, int mode) {
  // Stored first, because MarksShown() below reads the mode from here.
  OpenSearchDialog() = {mode, dialog};
  if (SecondLayout()) {
    services::PlaceDialogNearOwner(dialog);
  } else {
    services::CentreDialog(dialog);
  }
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kSearchHelpTopic;
  SearchChoice& c = ElementSearch();
  if (!MarksShown()) {
    for (int id : {kMarkLabel, kFirstMark, kFirstMark + 1, kFirstMark + 2, kFirstMark + 3}) {
      platform::ShowItem(dialog, id, false);
    }
    // The choice is kept between searches, so it can still be a mark from a mode that showed them.
    // With the marks hidden it would be invisible, so it becomes kind 0 without an element; the
    // direction stays.
    if (c.item >= 4 && c.item <= 7) c = SearchChoice{0, -1, c.backwards};
  }
  platform::ShowItem(dialog, kBackwards, mode != kSearchHidesBackwards);
  services::SetItemChecked(dialog, kBackwards, c.backwards);
  for (int kind = 0; kind < 4; ++kind) {
    const WindowHandle list = platform::DialogItem(dialog, SearchListControl(kind));
    // Each list has its own id, 4 to 7, and with it its own row height.
    platform::SetListItemHeight(list, ListRowHeight(kFirstListId + kind));
    FillElementList(list, kind, kFirstListId + kind);
  }
  if (c.item >= 4 && c.item <= 7) services::SetItemChecked(dialog, kFirstMark + c.item - 4, true);
  // With a mark or nothing chosen, the focus goes to the first list.
  const int focusKind = c.item <= 3 ? c.item : 0;
  const WindowHandle focusList = platform::DialogItem(dialog, SearchListControl(focusKind));
  // The element comes from an earlier search and may no longer exist, so it is checked against the
  // present count before its row is looked up.
  if (c.item <= 3 && c.element >= 0 && c.element < model::ElementCountOfKind(c.item)) {
    const int row = model::OrderPositionOf(c.item, c.element);
    platform::SetListCurrent(focusList, row);
    platform::SetItemText(dialog, CountControl(c.item), std::to_string(row + 1));
  }
  ShowChoice(dialog);
  platform::GiveFocus(focusList);
  return 0;
}

// Sorts the command by its id: the four lists, the four marks and the four search buttons are
// recognised by range, and the single commands follow in the switch.
std::intptr_t OnCommandSearchChoice(WindowHandle dialog, const platform::Message& m) {
  const int kind = SearchKindOfControl(m.commandId);
  if (kind >= 0) {
    if (m.notifyCode == platform::notify::kListSelChange) OnListSelect(dialog, kind);
    if (m.notifyCode == platform::notify::kListDoubleClick) {
      // Takes over the clicked row first, so that the accept does not depend on an earlier
      // selection message.
      OnListSelect(dialog, kind);
      AcceptSearchChoice(dialog);
    }
    return 1;
  }
  if (m.commandId >= kFirstMark && m.commandId <= kFirstMark + 3) {
    OnMark(dialog, m.commandId - kFirstMark);
    return 1;
  }
  if (m.commandId >= kFirstListSearchButton && m.commandId <= kFirstListSearchButton + 3) {
    const int k = m.commandId - kFirstListSearchButton;
    SelectListItemByKey(dialog, SearchListControl(k), k, false);
    return 1;
  }
  switch (m.commandId) {
    case 1:
    case kSearchAcceptKey: AcceptSearchChoice(dialog); break;
    case 2: platform::EndDialog(dialog, kChooseCancelled); break;
    case kListSearchKey: {
      // With the focus outside the lists, F9 searches in the first one.
      const int k = std::max(FocusedKind(dialog), 0);
      SelectListItemByKey(dialog, SearchListControl(k), k, false);
      break;
    }
    case kSearchLayoutButton: SwitchSearchLayout(dialog); break;
    case kLayoutKey:
      // Ctrl+F11 switches the layout whatever the swap setting says; F11 alone accepts only when
      // F11Accepts() allows it and otherwise does nothing.
      if (platform::IsKeyHeld(platform::key::kControl)) {
        SwitchSearchLayout(dialog);
      } else if (F11Accepts()) {
        AcceptSearchChoice(dialog);
      }
      break;
    case kNotesKey:
      ToggleNotesEditor();
      break;
    default: {
      const int k = FocusedKind(dialog);
      // Layout commands apply to the list with the focus; without one they are ignored.
      if (k >= 0) HandleListLayoutCommandFor(dialog, m.commandId, kFirstListId + k, false, k, SearchListControl(k), 0);
      break;
    }
  }
  return 1;
}

std::intptr_t SearchChoiceProcedure(const platform::Message& m) {
  switch (m.id) {
    // The create parameter is the mode that ChooseSearchItem passed on.
    case platform::Msg::Create: return OnCreateSearchChoice(m.window, static_cast<int>(m.createParam));
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) {
        // The kind comes from the control's id, so this works before the dialog's creation message
        // too. An unknown id counts as kind 0, which keeps the list id within 4 to 7.
        const int kind = std::max(SearchKindOfControl(m.measureItem->controlId), 0);
        MeasureListItem(*m.measureItem, kFirstListId + kind, 0);
      }
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) {
        const int kind = std::max(SearchKindOfControl(m.drawItem->controlId), 0);
        DrawElementItem(*m.drawItem, static_cast<unsigned>(kind), kColourBySelection, kViewDialogs,
                        ListRowWord(kFirstListId + kind), 0);
      }
      return 1;
    case platform::Msg::Command: return OnCommandSearchChoice(m.window, m);
    default: return 0;
  }
}

}  // namespace

// Lives as long as the program, so the dialog opens with the last choice.
SearchChoice& ElementSearch() {
  static SearchChoice choice;
  return choice;
}

// Clicks write to ElementSearch() at once. After kChooseCancelled it can therefore hold a changed
// item, and callers should act on it only when the result is 0.
int ChooseSearchItem(WindowHandle owner, int mode) {
  int result = services::RunDialogInModalLevel(SecondLayout() ? "ElijaBusqueda1" : "ElijaBusqueda", owner, SearchChoiceProcedure, mode);
  if (result == platform::kDialogFailed) result = kChooseCancelled;
  return result;
}

// Clears only what the dialog shows; the stored item is unchanged, and the caller assigns the new
// one afterwards. With kSearchNothing there is nothing to clear.
void ClearSearchChoice(WindowHandle dialog) {
  const SearchChoice& c = ElementSearch();
  if (c.item <= 3) {
    platform::SetListCurrent(platform::DialogItem(dialog, SearchListControl(c.item)), -1);
  } else if (c.item <= 7) {
    services::SetItemChecked(dialog, kFirstMark + c.item - 4, false);
  }
}

}  // namespace ui
