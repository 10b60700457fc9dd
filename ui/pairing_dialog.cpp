/*
 * Runs a modal dialog in which the rows of two lists, the current one and that of a file, are
 * paired with each other. The pairs live in the caller's PairingRows object, which g_rows makes
 * reachable to the handlers while the dialog is open. PairingProcedure receives the messages and
 * hands commands to OnCommandPairing, whose handlers change that object at once. RefreshPairing
 * must follow such a change, because the counts and the painted rows are derived from the
 * partners. Closing with cancel undoes nothing here; it only changes the result.
 */
#include "ui/pairing_dialog.h"

#include <algorithm>
#include <string>

#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/dialog_keys.h"
#include "ui/element_list.h"
#include "ui/notes_editor.h"
#include "ui/notifications.h"
#include "ui/owner_draw.h"
#include "ui/text_search_dialog.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr int kCurrentList = 200;
constexpr int kFileList = 201;
constexpr int kPairingHeading = 98;
constexpr int kCurrentCount = 400;
constexpr int kFileCount = 401;
constexpr int kNextCurrent = 300;
constexpr int kNextFile = 301;
constexpr int kIgnoreLevel = 299;
constexpr int kPairAgain = 302;
constexpr int kUnpairAll = 303;
constexpr int kSearchCurrent = 998;
constexpr int kSearchFile = 999;
constexpr int kPairingAccept = 110;
// Windows dialogs send command 1 for the Enter key and 2 for Escape, so these two values can't be
// chosen freely.
constexpr int kEnter = 1;
constexpr int kPairingCancel = 2;
constexpr int kPairingHelpTopic = 31136;
constexpr int kStrUnpaired = 4360;
constexpr int kStrNeedFree = 4361;
constexpr int kStrPairingNotFound = 181;
constexpr int kNumberCells = 5;  // each of the two numbers

// Set only while RunPairingDialog is running; Rows() dereferences it without a test and must not
// be used outside that time.
PairingRows* g_rows = nullptr;  // the rows of the open dialog
PairingRows& Rows() { return *g_rows; }

WindowHandle PairingList(WindowHandle dialog, int id) { return platform::DialogItem(dialog, id); }
bool IsCurrent(int listId) { return listId == kCurrentList; }

int UnpairedCount(bool current) {
  int count = 0;
  // A negative partner stands for a row without one.
  for (int row = 0; row < Rows().Count(current); ++row) count += Rows().Partner(current, row) < 0 ? 1 : 0;
  return count;
}

void ShowUnmatchedCounts(WindowHandle dialog) {
  const std::string text = services::LoadResString(kStrUnpaired);
  platform::SetItemText(dialog, kCurrentCount, text + std::to_string(UnpairedCount(true)));
  // The second number counts file rows only if CountsFileRows() is true; otherwise it counts the
  // current rows again.
  platform::SetItemText(dialog, kFileCount, text + std::to_string(UnpairedCount(!Rows().CountsFileRows())));
}

// The items of the lists don't change with the pairs, since the numbers are read from Rows() while
// painting. Repainting is therefore enough, and the selection stays as it is.
void RefreshPairing(WindowHandle dialog) {
  ShowUnmatchedCounts(dialog);
  platform::InvalidateWindow(PairingList(dialog, kCurrentList));
  platform::InvalidateWindow(PairingList(dialog, kFileList));
}

// The left number belongs to the current row and the right one to the file row, whichever list is
// painted. Current row 2 paired with file row 6 reads 3 - 7 in both lists.
void DrawPairingRow(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0) return;
  platform::Canvas& canvas = *item.canvas;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  const int c = ElementLists().charWidth;
  const bool current = IsCurrent(item.controlId);
  const int partner = Rows().Partner(current, item.item);
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  const platform::Rect r = item.rect;
  services::SetSystemColours(canvas, selected ? 1 : 0);
  canvas.FillRect(r, platform::SolidBrush(platform::SystemColour(selected ? platform::SysColour::Highlight
                                                                            : platform::SysColour::Window)));
  // Rows count from 0 and are shown from 1; a missing partner leaves its cell blank.
  const auto number = [&](int column, int value) {
    const platform::Rect cell{r.left + column * c, r.top, r.left + (column + kNumberCells) * c, r.bottom};
    if (value >= 0) DrawNumberCentred(canvas, cell, static_cast<std::uint32_t>(value + 1));
  };
  canvas.SetBackMode(platform::BackMode::Transparent);
  number(0, current ? item.item : partner);
  // The dash takes the last character of the first number cell, which is why the background mode
  // must be transparent before the numbers and the dash are drawn.
  canvas.TextOut(r.left + (kNumberCells - 1) * c, r.top, "-");
  number(kNumberCells, current ? partner : item.item);
  Rows().DrawRowText(item, current, r.left + 2 * kNumberCells * c);
  canvas.SetBackMode(platform::BackMode::Opaque);
  services::SetSystemColours(canvas, 0);
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect(r);
}

// Works only from the current list to the file list. A row without partner leaves the file
// selection alone, so a free file row picked earlier stays selected for AssignPair.
void FollowCurrent(WindowHandle dialog) {
  const int row = platform::ListCurrent(PairingList(dialog, kCurrentList));
  if (row >= 0 && Rows().Partner(true, row) >= 0) platform::SetListCurrent(PairingList(dialog, kFileList), Rows().Partner(true, row));
}

void RemovePair(WindowHandle dialog) {
  const int row = platform::ListCurrent(PairingList(dialog, kCurrentList));
  if (row < 0 || Rows().Partner(true, row) < 0) return;
  // The refusal is asked for before the pair is touched; a nonzero value is the id of the message
  // to show, and the pair then stays.
  if (const int refusal = Rows().RefusalFor(row, Rows().Partner(true, row)); refusal != 0) {
    services::ShowErrorById(refusal);
    return;
  }
  Rows().Unpair(row);
  RefreshPairing(dialog);
}

// The next row without partner after the selected one, cyclically.
void SelectNextUnpaired(WindowHandle dialog, int listId) {
  const WindowHandle list = PairingList(dialog, listId);
  const bool current = IsCurrent(listId);
  const int count = Rows().Count(current);
  const int start = platform::ListCurrent(list);
  for (int step = 1; step <= count; ++step) {
    // With 5 rows and row 3 selected the order is 4, 0, 1, 2, 3, so the selected row is tested
    // last. Without a selection it starts at row 0. An empty list never gets here, which avoids a
    // division by zero.
    const int row = ((start < 0 ? -1 : start) + step) % count;
    if (Rows().Partner(current, row) < 0) {
      platform::SetListCurrent(list, row);
      if (current) FollowCurrent(dialog);
      return;
    }
  }
  services::ShowErrorById(kStrPairingNotFound);
}

// Pairs the selected rows only if both are free. Otherwise nothing changes, and the user gets the
// refusal for these two rows or, if there is none, a general notice.
void AssignPair(WindowHandle dialog) {
  const int current = platform::ListCurrent(PairingList(dialog, kCurrentList));
  const int file = platform::ListCurrent(PairingList(dialog, kFileList));
  if (current < 0 || file < 0) return;
  if (Rows().Partner(true, current) < 0 && Rows().Partner(false, file) < 0) {
    Rows().Pair(current, file);
    // Moves on so that pairs can be made one after another; once the last free current row is
    // paired, this shows the message that none was found.
    SelectNextUnpaired(dialog, kCurrentList);
    RefreshPairing(dialog);
  } else if (const int refusal = Rows().RefusalFor(current, file); refusal != 0) {
    services::ShowErrorById(refusal);
  } else {
    services::ShowNoticeById(kStrNeedFree);
  }
}

void SearchCorrespondenceList(WindowHandle dialog, int listId) {
  const WindowHandle list = PairingList(dialog, listId);
  const bool current = IsCurrent(listId);
  // Without a selection the list reports a negative row, and the search then starts at row 0.
  const int start = std::max(platform::ListCurrent(list), 0);
  // Kept outside the lambda because the returned view points into it; a string local to the lambda
  // would be gone before the search reads it.
  std::string searched;
  const int found = FindInRowsWithTitle(dialog, Rows().SearchParam(), start, Rows().Count(current), [&](int row) {
    searched = Rows().SearchedText(current, row);
    return std::string_view(searched);
  });
  if (found >= 0) {
    platform::SetListCurrent(list, found);
    if (current) FollowCurrent(dialog);
    platform::GiveFocus(list);
  }
  // Done whether or not a row was found, so this dialog is the active one again once the search
  // has ended.
  services::ShellState().activeDialog = dialog;
}

// The first current row shown: the first one not paired with its own number,
// or later the first one without partner when that one has a partner.
int FirstRowShown() {
  int first = -1;
  for (int i = 0; i < Rows().Count(true); ++i) {
    if (first < 0 && Rows().Partner(true, i) != i) first = i;
    // With partners 0, 2 and none, row 1 is the first mismatch but has a partner, so row 2 is
    // returned. With 0, none and 2, row 1 is returned itself. If each row is paired with its own
    // number the result is -1 and nothing gets selected.
    if (first >= 0 && Rows().Partner(true, first) >= 0 && Rows().Partner(true, i) < 0) return i;
  }
  return first;
}

std::intptr_t OnCreatePairing(WindowHandle dialog) {
  services::CentreDialog(dialog);
  platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + Rows().CaptionTail());
  if (const std::string heading = Rows().Heading(); !heading.empty()) platform::SetItemText(dialog, kPairingHeading, heading);
  // The box is only hidden, so the pair again command can still read its check state.
  if (!Rows().OffersIgnoreLevel()) platform::ShowWindowAs(platform::DialogItem(dialog, kIgnoreLevel), platform::ShowMode::Hide);
  for (int id : {kCurrentList, kFileList}) {
    const WindowHandle list = PairingList(dialog, id);
    platform::SetListItemHeight(list, ElementLists().textHeight);
    for (int row = 0; row < Rows().Count(IsCurrent(id)); ++row) {
      // Index -1 appends, which keeps the list index equal to the row number; the handlers pass
      // one for the other without conversion.
      platform::ListInsertItem(list, -1, platform::Utf8From1252(Rows().ItemText(IsCurrent(id), row)));
    }
  }
  // Selecting has to wait until both lists are filled, since FollowCurrent also selects in the
  // file list.
  if (const int first = FirstRowShown(); first >= 0) {
    platform::SetListCurrent(PairingList(dialog, kCurrentList), first);
    FollowCurrent(dialog);
  }
  ShowUnmatchedCounts(dialog);
  services::ShellState().helpContextId = kPairingHelpTopic;
  services::ShellState().activeDialog = dialog;
  return 1;
}

// If ConfirmAccept declines, the dialog stays open with its pairs unchanged by this function.
void AcceptPairing(WindowHandle dialog) {
  if (!Rows().ConfirmAccept()) return;
  platform::EndDialog(dialog, 1);
}

std::intptr_t OnCommandPairing(WindowHandle dialog, const platform::Message& m) {
  const bool doubleClick = m.notifyCode == platform::notify::kListDoubleClick;
  switch (m.commandId) {
    case kCurrentList:
      if (m.notifyCode == platform::notify::kListSelChange) FollowCurrent(dialog);
      if (doubleClick) {
        // The partner is selected before the pair is dissolved, because afterwards it could no
        // longer be found. The file list thus shows the row that has just become free.
        FollowCurrent(dialog);
        RemovePair(dialog);
      }
      return 1;
    case kFileList:
      // A single click in the file list leaves the current list alone, so the two selections can
      // be set independently before pairing.
      if (doubleClick) AssignPair(dialog);
      return 1;
    case kNextCurrent: SelectNextUnpaired(dialog, kCurrentList); return 1;
    case kNextFile: SelectNextUnpaired(dialog, kFileList); return 1;
    case kPairAgain:
      Rows().PairAutomatically(platform::ItemCheck(dialog, kIgnoreLevel) == platform::CheckState::Checked);
      RefreshPairing(dialog);
      return 1;
    case kUnpairAll:
      Rows().UnpairAll();
      RefreshPairing(dialog);
      return 1;
    case kSearchCurrent: SearchCorrespondenceList(dialog, kCurrentList); return 1;
    case kSearchFile: SearchCorrespondenceList(dialog, kFileList); return 1;
    case kSearchKey:
      // The key searches the file list only if that has the focus, and the current list in all
      // other cases.
      SearchCorrespondenceList(dialog, platform::FocusedWindow() == PairingList(dialog, kFileList) ? kFileList : kCurrentList);
      return 1;
    case kNotesKey:
      ToggleNotesEditor();
      return 1;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
    // Enter acts by focus: it dissolves a pair in the current list, makes one in the file list,
    // and accepts on the accept button or without a focus. On another control it does nothing but
    // still counts as handled.
    case kEnter: {
      const WindowHandle focus = platform::FocusedWindow();
      if (focus == PairingList(dialog, kCurrentList)) {
        RemovePair(dialog);
      } else if (focus == PairingList(dialog, kFileList)) {
        AssignPair(dialog);
      } else if (focus == platform::kNoWindow || focus == platform::DialogItem(dialog, kPairingAccept)) {
        AcceptPairing(dialog);
      }
      return 1;
    }
    case kPairingAccept: AcceptPairing(dialog); return 1;
    case kPairingCancel: platform::EndDialog(dialog, 0); return 1;
    default: return 0;
  }
}

std::intptr_t PairingProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreatePairing(m.window);
    case platform::Msg::MeasureItem:
      // The same height that OnCreatePairing sets; the two must agree.
      if (m.measureItem != nullptr) m.measureItem->height = ElementLists().textHeight;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawPairingRow(*m.drawItem);
      return 1;
    case platform::Msg::Command: return OnCommandPairing(m.window, m);
    default: return 0;
  }
}

}  // namespace

int RunPairingDialog(WindowHandle owner, PairingRows& rows) {
  // The previous pointer is put back at the end, so a dialog opened from within another one gives
  // the outer dialog its rows again.
  PairingRows* const outer = g_rows;
  g_rows = &rows;
  const int result = services::RunDialogInModalLevel("ElijaCorrespondencia", owner, PairingProcedure);
  g_rows = outer;
  // Only an accepted dialog gives 1. After a 0 the rows may still hold changed pairs, so the
  // caller must not take it to mean that nothing was altered.
  return result == 1 ? 1 : 0;
}

}  // namespace ui
