// "Buscar posibilidad" and "Ignorar Profesores": the user says which rows
// the search must cover ("Elija grupos", ElijaGruposEtcp); then the search
// at the meeting cell runs under the progress box and its outcome is shown,
// or the scan of every cell for a unit without one, or the search of the
// teachers to leave out of the meeting.
#include "tutorships/meeting_cover_command.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "tutorships/meeting_cells_dialog.h"
#include "tutorships/meeting_finder_dialog.h"
#include "tutorships/meeting_leave_out.h"
#include "tutorships/meeting_progress.h"
#include "tutorships/meeting_rows.h"
#include "tutorships/meeting_search.h"
#include "tutorships/meeting_state.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"

namespace tutorships {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kCursorPosition = 100;
constexpr int kGroupLine = 103;
// Room for a code of 5 characters, a gap of half a character and the level in the remaining 5 and
// a half.
constexpr int kRowsColumnChars = 11;
constexpr int kStrDone = 621;
constexpr int kStrPlacedOnly = 4548;
constexpr int kStrCannotPlace = 4485;

WindowHandle Rows(WindowHandle dialog) { return platform::DialogItem(dialog, kRowList); }

void OnCreateRowsChoice(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const WindowHandle list = Rows(dialog);
  platform::SetControlFont(list, services::ShellState().fonts.listFont);
  platform::SetListItemHeight(list, MeetingRowHeight());
  const MeetingFinderState& s = MeetingFinder();
  // One item per row, not per group, so a group with several rows appears several times. The group
  // number travels as item data, which drawing, the description line and the final count read
  // back.
  for (int g : s.rowGroup) platform::ListAddItem(list, std::to_string(g), g);
  // All rows start selected, so accepting at once asks for a full cover.
  platform::SelectListRange(list, 0, platform::ListCount(list) - 1, true);
  platform::SetListColumnWidth(list, kRowsColumnChars * MeetingCharWidth());
  platform::SetControlFont(platform::DialogItem(dialog, kGroupLine), services::ShellState().fonts.fixedFont);
  services::ShellState().activeDialog = dialog;
  // The shift state is shared between lists; it is reset so that a range begun in another list is
  // not continued here.
  ui::ElementLists().shift = {};
}

void DrawRowChoice(const platform::DrawItemInfo& item) {
  // An owner-drawn list can ask for item -1 when it is empty, and there is no group to look up
  // then.
  if (item.item < 0 || item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  const int group = static_cast<int>(item.itemData);
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  if (selected) {
    // Selection takes precedence over the group's own colours; a negative result from
    // SetElementColours falls back to the plain system pair. The fill below uses whichever
    // background was set here.
    services::SetSystemColours(canvas, 1);
  } else if (ui::SetElementColours(canvas, model::kGroups, model::OrderPositionOf(model::kGroups, group), kMeetingViewType) < 0) {
    services::SetSystemColours(canvas, 0);
  }
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  const int w = MeetingCharWidth();
  const unsigned flags = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
  // With characters 8 pixels wide, the code takes the first 40 pixels and the level starts at 44.
  platform::Rect box{item.rect.left, item.rect.top, item.rect.left + 5 * w, item.rect.bottom};
  canvas.DrawText(box, CodeOfElement(model::kGroups, group), flags);
  box = {item.rect.left + 5 * w + w / 2, item.rect.top, item.rect.right, item.rect.bottom};
  canvas.DrawText(box, LevelOfElement(model::kGroups, group), flags);
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect(item.rect);
}

void ShowRowAtCursor(WindowHandle dialog) {
  const WindowHandle list = Rows(dialog);
  const int caret = platform::ListCaret(list);
  // The position counts from 1, so a list without a caret shows 0; the early return below then
  // avoids asking for the data of item -1.
  platform::SetItemInt(dialog, kCursorPosition, caret + 1);
  ui::ShiftSelectRange(dialog, caret, kRowList);
  if (caret < 0) return;
  char text[400] = {};
  model::DescribeElement(static_cast<int>(platform::ListItemData(list, caret)), model::kGroups, text);
  platform::SetItemText(dialog, kGroupLine, platform::Utf8From1252(text));
}

// Turns the selection into a number of rows per group: two selected rows of group 7 give 2. The
// counts are cleared first because they last from one command to the next. Closing with nothing
// selected returns 0, which the callers treat like a cancel, though the counts are already zero by
// then.
void AcceptRowsChoice(WindowHandle dialog) {
  MeetingFinderState& s = MeetingFinder();
  std::fill(s.groupRowsToCover.begin(), s.groupRowsToCover.end(), 0);
  const WindowHandle list = Rows(dialog);
  const std::vector<int> chosen = platform::ListSelectedItems(list);
  for (int item : chosen) {
    const int g = static_cast<int>(platform::ListItemData(list, item));
    // The count stops at 255; further rows of the group still enter the returned total.
    if (s.groupRowsToCover[g] < 255) ++s.groupRowsToCover[g];
  }
  platform::EndDialog(dialog, static_cast<int>(chosen.size()));
}

std::intptr_t ElijaGruposEtcpDlgProc(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create: OnCreateRowsChoice(dialog); return 1;
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = MeetingRowHeight();
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawRowChoice(*m.drawItem);
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kRowList:
          if (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListDoubleClick) {
            ShowRowAtCursor(dialog);
          }
          return 1;
        case 1: AcceptRowsChoice(dialog); return 1;
        case 2: platform::EndDialog(dialog, -1); return 1;
        case ui::kCmdTaller:
        case ui::kCmdLower:
          ui::HandleListLayoutCommandFor(dialog, m.commandId, kRowLayoutId, true, model::kGroups, kRowList, 0);
          return 1;
        default: return 0;
      }
    default: return 0;
  }
}

// "Elija grupos": the number of rows chosen, -1 when cancelled.
int ChooseRowsToCover(WindowHandle finder) {
  // The layout id is fixed, so a height changed with the taller and lower commands would outlast
  // the dialog. The height is saved here and put back afterwards, while the column width is kept
  // as the dialog left it.
  const int rowHeight = ui::ListRowWord(kRowLayoutId);
  const int chosen = platform::RunModalDialog("ElijaGruposEtcp", finder, ElijaGruposEtcpDlgProc);
  ui::SetListLayout(kRowLayoutId, ui::ListColumnWidth(kRowLayoutId), rowHeight);
  services::ShellState().activeDialog = finder;
  services::ShellState().helpContextId = kMeetingHelpTopic;
  return chosen;
}

// With 5 rows, a result of 5 is success even if the cancel bit is also set, as the row count is
// tested first. A cancelled search with 3 rows reports 3, those placed; a failed one reports 4,
// the row after the last one placed.
void ShowSearchOutcome(int result) {
  const int rows = result & kSearchRows;
  if (rows >= MeetingFinder().rowCount) {
    services::ShowNoticeById(kStrDone);
  } else if (result & kSearchCancelled) {
    services::ShowErrorByIdWithText(kStrPlacedOnly, std::to_string(rows), ' ');
  } else {
    services::ShowErrorText(services::LoadResString(kStrCannotPlace) + std::to_string(rows + 1));  // the text ends in its blank
  }
}

int SearchUnderProgressBox(WindowHandle finder) {
  // Lives until the return, so it spans both the preparation and the search and is gone before the
  // caller shows a message.
  const MeetingProgress progress(finder);
  PrepareRowsForSearch();
  return SearchMeetingCover();
}

void SearchCoverOfRows(WindowHandle finder, bool& rowsSorted) {
  rowsSorted = true;
  const int result = SearchUnderProgressBox(finder);
  // The search changes the choices, so the list and the busy map are renewed before the outcome is
  // shown, and the finder is already up to date behind the message.
  FillMeetingRowList(finder);
  RebuildMeetingBusyMap();
  ShowSearchOutcome(result);
  services::ShellState().stopFlag = 0;
}

}  // namespace

void RunMeetingCoverCommand(WindowHandle finder, bool& rowsSorted) {
  // Below 1 covers both -1 for a cancel and 0 for an empty selection.
  if (ChooseRowsToCover(finder) < 1) return;
  const MeetingFinderState& s = MeetingFinder();
  // Blocks take the single search even without a cell; only a unit without one goes to the scan of
  // the week. With neither a cell nor an item, nothing runs.
  if (MeetingCellSet() || s.listKind == kMeetingBlocks) {
    SearchCoverOfRows(finder, rowsSorted);
  } else if (s.item != 0) {
    RunMeetingCellScan(finder);
  }
}

void RunTeachersToLeaveOutCommand(WindowHandle finder) {
  if (ChooseRowsToCover(finder) >= 1) SearchTeachersToIgnore(finder);
}

}  // namespace tutorships
