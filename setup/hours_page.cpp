// The hours page of the initial conditions: each visible row edits a period's
// left character, start, end and right character; its set cells open the
// incompatible-periods chooser and its type cell the period's types.
#include "setup/hours_page.h"

#include <algorithm>
#include <array>
#include <string>

#include "files/admin_codes.h"
#include "files/session_map.h"
#include "model/model.h"
#include "model/records/period_columns.h"
#include "model/records/period_incompatibilities.h"
#include "model/records/period_time_text.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/check_boxes.h"
#include "services/message_boxes.h"
#include "setup/conditions_frame.h"
#include "setup/dialog_basics.h"
#include "setup/incompatibility_dialogs.h"
#include "setup/notifications.h"
#include "setup/parameter_access.h"
#include "setup/period_grid.h"
#include "setup/period_tools.h"
#include "setup/summary_buttons.h"

namespace setup {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// Edits the periods of the day in a scrolling grid whose visible rows are mapped to periods by the
// shared PeriodGrid state. Text cells are written to the parameter block when they lose the focus,
// or by CommitFocusedCell where an action may leave the focus in place; clicks on set and type
// cells open their dialogs. After a change, the Fill functions show the data again and
// UpdateHoursGridState sets which buttons can be used. Type cells and scope buttons are drawn by
// the page from current data, so they are refreshed by invalidating them. Leaving the page
// normally runs CheckPeriodsOrdered first.
constexpr int kHoursHelpContext = 1015;
constexpr std::array<int, 13> kColumnIds = {256, 512, 768, 1024, 1280, 1536, 1792, 2048, 2304, 2560, 2816, 3072, 3328};
constexpr PeriodGridLayout kHoursLayout{kColumnIds};

constexpr int kSortButton = 118;
constexpr int kDeleteButton = 120;
constexpr int kInsertButton = 121;
constexpr int kAddButton = 122;
constexpr int kMoveButton = 123;
constexpr int kClearIncompatibilitiesButton = 130;
constexpr int kSetIncompatibilitiesButton = 132;
constexpr int kStartEndButton = 140;
constexpr int kFirstScopeButton = 3584;
constexpr int kLastScopeButton = 3586;
constexpr int kHourTypeScopeButton = 3588;
constexpr int kCountGapsCheck = 3587;
constexpr int kCodesCheck = 3599;
constexpr int kTypeHeading = 211;
constexpr int kFirstSetHeading = 204;
// The check shares its byte with another setting, so only this bit may be changed.
constexpr int kCountGapsBit = 0x80;

constexpr int kStrCopyCharacters = 6601;
constexpr int kStrNotCountedForGaps = 6602;
constexpr int kStrTypeHeading = 6644;
constexpr int kFirstCellHelp = 2098;
constexpr int kFirstScopeHelp = 2114;
constexpr int kCodesHelp = 2119;
constexpr int kFirstSetHelp = 2103;

// As a right character this marks a period that is not counted for gaps, so it is treated as a
// setting and not as a label.
constexpr char kNotCounted = '-';
constexpr const char* kCodeHeading = "Código";
constexpr int kPeriodCodeWidth = 12;

// The layout is asked first because the division alone would also give a column number to buttons
// with high ids, such as the scope buttons from 3584.
int ColumnOf(int id) { return GridRowOfId(kHoursLayout, id) >= 0 ? id / kGridColumnStep : -1; }

std::string CharText(int offset) {
  return platform::Utf8From1252(std::string(1, static_cast<char>(Block()[offset])));
}

// The character typed in a one-character edit; a blank for an empty edit.
char TypedCharacter(WindowHandle dialog, int id) {
  // The model keeps one byte of code page 1252 per character, so the text is converted before its
  // first byte is taken; CharText goes the other way.
  const std::string text = platform::Cp1252FromUtf8(platform::ItemText(dialog, id));
  return text.empty() ? ' ' : text[0];
}

void FillRow(WindowHandle dialog, int row) {
  FillPeriodColumns(dialog, row);
  const int p = GridPeriodOfRow(row);
  const bool inDay = p < Periods();
  for (int s = 0; s < model::kIncompatibilitySets; ++s) {
    platform::SetItemText(dialog, GridCellId(kFirstSetColumn + s, row),
                          inDay ? platform::Utf8From1252(model::FormatIncompatibilitySet(p, s)) : "");
  }
  // The type cell has no text to set: DrawTypeCell works it out when the cell is painted, so it is
  // enough to invalidate it.
  platform::InvalidateWindow(platform::DialogItem(dialog, GridCellId(kTypeColumn, row)));
  platform::SetItemText(dialog, GridCellId(kRightCharColumn, row), inDay ? CharText(model::kPeriodLabel2Offset + p) : "");
}

// Whether the type column shows the periods' administration codes.
bool& PeriodCodesShown() {
  // Static, so the choice outlives the page and is found again when it is next opened, unless
  // ShowCodeColumnState turns it off.
  static bool shown = false;
  return shown;
}

// "Código" serves while administration codes are active: checked, the type
// column shows each period's code.
void ShowCodeColumnState(WindowHandle dialog) {
  const bool active = files::CodeSetNumber() != 0;
  // The flag is cleared before the check, the heading and the cells are refreshed, because all of
  // them follow it. Without active codes the column goes back to the types.
  if (!active) PeriodCodesShown() = false;
  platform::EnableItem(dialog, kCodesCheck, active);
  platform::SetButtonCheck(platform::DialogItem(dialog, kCodesCheck), PeriodCodesShown() ? platform::CheckState::Checked : platform::CheckState::Unchecked);
  platform::SetItemText(dialog, kTypeHeading, PeriodCodesShown() ? kCodeHeading : services::LoadResString(kStrTypeHeading));
  for (int row = 0; row < kGridRows; ++row) platform::InvalidateWindow(platform::DialogItem(dialog, GridCellId(kTypeColumn, row)));
}

// The period's code as stored: up to a zero byte, without trailing blanks.
std::string PeriodCodeText(int p) {
  const char* code = reinterpret_cast<const char*>(Block() + model::kPeriodCodesOffset + kPeriodCodeWidth * p);
  // A code may fill all 12 bytes and then has no zero byte, so the search is bounded by the width
  // and not by a terminator.
  std::string text(code, std::find(code, code + kPeriodCodeWidth, '\0'));
  // For a code of blanks only, find_last_not_of gives npos and adding 1 wraps to 0, so the whole
  // text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A period's code cell: the interchange edits the code in the way of the
// active administration system and says what to redraw.
void EditPeriodCode(WindowHandle dialog, int p, int id) {
  const auto& edit = Notifications().editPeriodCode;
  // The callback may not be set; then nothing is edited and nothing is redrawn.
  const int redraw = edit ? edit(dialog, p) : 0;
  if (redraw & kRedrawCodeColumn) ShowCodeColumnState(dialog);
  if (redraw & kRedrawPeriodCode) platform::InvalidateWindow(platform::DialogItem(dialog, id));
}

// ---- Editing the cells.

void CommitLeftCharacter(WindowHandle dialog, int p) {
  // The cell is found from the period and the first visible row, so p must be in view. CommitCell
  // ensures this by deriving p from a cell id.
  Block()[model::kPeriodLabelOffset + p] = static_cast<std::uint8_t>(TypedCharacter(dialog, GridCellId(kLeftCharColumn, p - PeriodGrid().firstVisible)));
  // Only the last period's left character leads to the offer to copy the left characters to the
  // right column, as it normally ends the filling of that column.
  if (p != Periods() - 1) return;
  bool asked = false;
  for (int q = 0; q < Periods(); ++q) {
    const std::uint8_t left = Block()[model::kPeriodLabelOffset + q];
    const std::uint8_t right = Block()[model::kPeriodLabel2Offset + q];
    // Periods marked "-" keep their mark and equal pairs need no copy. With the pairs A/A, B/x and
    // C/-, the question comes up once, at the second, and only x is replaced by B.
    if (right == kNotCounted || right == left) continue;
    if (!asked) {
      // Asked before the first copy, so a "No" leaves all right characters as they were.
      if (services::AskYesNoById(kStrCopyCharacters, services::kStyleQuestion | services::kStyleSecondDefault) !=
          platform::kAnswerYes) {
        return;
      }
      asked = true;
    }
    Block()[model::kPeriodLabel2Offset + q] = left;
  }
  if (asked) RefreshHoursPageTimes(dialog);
}

void CommitRightCharacter(WindowHandle dialog, int p) {
  const char typed = TypedCharacter(dialog, GridCellId(kRightCharColumn, p - PeriodGrid().firstVisible));
  const char old = static_cast<char>(Block()[model::kPeriodLabel2Offset + p]);
  Block()[model::kPeriodLabel2Offset + p] = static_cast<std::uint8_t>(typed);
  // The notice appears only when the mark is new. The cell is stored each time it loses the focus,
  // and the message would otherwise return on every visit.
  if (typed == kNotCounted && old != kNotCounted) services::ShowNoticeById(kStrNotCountedForGaps);
}

void ShowTime(WindowHandle dialog, int column, int p) {
  const int row = p - PeriodGrid().firstVisible;
  // CommitTime also changes a neighbouring period, which may be scrolled out of view; its value is
  // stored but there is no cell to update.
  if (row < 0 || row >= kGridRows) return;
  const int offset = column == kStartColumn ? model::kPeriodStartOffset : model::kPeriodEndOffset;
  platform::SetItemText(dialog, GridCellId(column, row), GridTimeText(model::ParameterWord(offset + 2 * p)));
}

// A start also ends the period before when that has no end yet, an end
// starts the period after when that has no start.
void CommitTime(WindowHandle dialog, int column, int p) {
  const int row = p - PeriodGrid().firstVisible;
  const int minutes = model::ParseTimeTextToMinutes(platform::ItemText(dialog, GridCellId(column, row)));
  if (column == kStartColumn) {
    model::SetParameterWord(model::kPeriodStartOffset + 2 * p, minutes);
    // Zero stands for no time yet, so a time already given is not overwritten. A start of 9:50 for
    // the second period, 590 minutes, also becomes the end of the first if that is still 0.
    if (p >= 1 && model::ParameterWord(model::kPeriodEndOffset + 2 * (p - 1)) == 0) {
      model::SetParameterWord(model::kPeriodEndOffset + 2 * (p - 1), minutes);
      ShowTime(dialog, kEndColumn, p - 1);
    }
  } else {
    model::SetParameterWord(model::kPeriodEndOffset + 2 * p, minutes);
    if (p + 1 < Periods() && model::ParameterWord(model::kPeriodStartOffset + 2 * (p + 1)) == 0) {
      model::SetParameterWord(model::kPeriodStartOffset + 2 * (p + 1), minutes);
      ShowTime(dialog, kStartColumn, p + 1);
    }
  }
  // The cell is rewritten from the stored minutes, which brings back the usual format after
  // OnCellFocus removed the leading blanks or the user typed another form.
  ShowTime(dialog, column, p);
  UpdateHoursGridState(dialog);
}

void CommitCell(WindowHandle dialog, int id) {
  const int row = GridRowOfId(kHoursLayout, id);
  const int p = GridPeriodOfRow(row);
  // Ids outside the grid give a negative row, and rows past the last period have nothing to store.
  // Both must be dropped before p is used as an index.
  if (row < 0 || p >= Periods()) return;
  switch (ColumnOf(id)) {
    case kLeftCharColumn: CommitLeftCharacter(dialog, p); break;
    case kRightCharColumn: CommitRightCharacter(dialog, p); break;
    case kStartColumn:
    case kEndColumn: CommitTime(dialog, ColumnOf(id), p); break;
    default: break;
  }
}

void CommitFocusedCell(WindowHandle dialog) {
  // Cells are stored when they lose the focus, so a key, a scroll or a command that leaves the
  // focus in the cell needs this call to avoid working with old values.
  const WindowHandle control = FocusedControl(dialog);
  if (control != platform::kNoWindow) CommitCell(dialog, platform::WindowId(control));
}

// ---- Help line.

GridHelp HoursHelp(WindowHandle, int id) {
  const int column = ColumnOf(id);
  if (column >= kLeftCharColumn) return {kFirstCellHelp + column, {}};
  // The range takes in the gaps check, 3587, so the help texts follow the ids without a break:
  // 3584 gives 2114 and 3588 gives 2118.
  if (id >= kFirstScopeButton && id <= kHourTypeScopeButton) return {kFirstScopeHelp + id - kFirstScopeButton, {}};
  if (id == kCodesCheck) return {kCodesHelp, {}};
  if (id >= kFirstSetHeading && id < kFirstSetHeading + model::kIncompatibilitySets) return {kFirstSetHelp + id - kFirstSetHeading, {}};
  return {};
}

// ---- Focus, Enter, drawing.

void OnCellFocus(WindowHandle dialog, const Message& m) {
  PeriodGridState& grid = PeriodGrid();
  const int column = ColumnOf(m.commandId);
  // The page's tools can start from the period and set remembered here; a set of -1 means that the
  // cell is not in a set column.
  grid.currentPeriod = GridPeriodOfRow(GridRowOfId(kHoursLayout, m.commandId));
  grid.currentSet = column >= kFirstSetColumn && column < kFirstSetColumn + model::kIncompatibilitySets ? column - kFirstSetColumn : -1;
  if (column == kStartColumn || column == kEndColumn) {
    std::string text = platform::ItemText(dialog, m.commandId);
    const std::size_t first = text.find_first_not_of(' ');
    // Leading blanks are removed because the edit takes just five characters and they would use up
    // room. The text is then selected, so typing replaces it.
    platform::SetItemText(dialog, m.commandId, first == std::string::npos ? "" : text.substr(first));
    platform::SelectAllEditText(m.control);
  }
  UpdateGridHelpLine(dialog, HoursHelp);
}

bool RowEnabled(int row) { return row < kGridRows && GridPeriodOfRow(row) < Periods(); }

void OnEnterHours(WindowHandle dialog) {
  const WindowHandle control = FocusedControl(dialog);
  const int id = platform::WindowId(control);
  const int column = ColumnOf(id);
  const int row = GridRowOfId(kHoursLayout, id);
  if (column == kStartColumn) {
    // Enter goes down the start column and from its last usable row to the top of the end column.
    // It stays within the visible rows and does not scroll.
    platform::FocusItem(dialog, RowEnabled(row + 1) ? GridCellId(kStartColumn, row + 1) : GridCellId(kEndColumn, 0));
  } else if (column == kEndColumn && RowEnabled(row + 1)) {
    platform::FocusItem(dialog, GridCellId(kEndColumn, row + 1));
  } else if (id == kAcceptButton) {
    // This has to run while the page is still open, before EndDialog closes it.
    CheckPeriodsOrdered();
    platform::EndDialog(dialog, kPageAccepted);
  } else if (id == kCancelButton) {
    EndConditionsPage(dialog, kPageCancelled);
  } else if (control != platform::kNoWindow) {
    // Reached also from the last usable end cell, since the test above fails there; Enter then
    // behaves like Tab.
    platform::GiveFocus(platform::NextTabItem(dialog, control));
  }
}

void DrawTypeCell(const platform::DrawItemInfo& item) {
  const int p = GridPeriodOfRow(GridRowOfId(kHoursLayout, item.controlId));
  std::string text;
  if (p < Periods() && PeriodCodesShown()) {
    // With ITACA codes: the cells of the period still without a session.
    const int uncoded = files::CountUncodedSessionCells(p);
    // A count of zero or more is shown as a number; a negative one means that no count applies,
    // and the period's own code is shown.
    text = uncoded >= 0 ? std::to_string(uncoded) : PeriodCodeText(p);
  } else if (p < Periods()) {
    text = model::FormatHourTypes(Block()[model::kPeriodOptionOffset + p]);
    // The high bit of the period's values byte adds "-D" to the types. Rows past the last period
    // keep an empty text but are still drawn.
    if ((Block()[model::kPeriodValuesOffset + p] & 0x80) != 0) text += "-D";
  }
  item.canvas->SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
  item.canvas->SetBackColour(platform::SystemColour(platform::SysColour::Window));
  DrawTextCellButton(item, text);
}

void DrawScopeButton(const platform::DrawItemInfo& item) {
  // The hour-type button does not follow the other three, because 3587 is the gaps check, so its
  // index cannot come from a subtraction.
  const int k = item.controlId == kHourTypeScopeButton ? kHourTypeScope : item.controlId - kFirstScopeButton;
  item.canvas->SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
  item.canvas->SetBackColour(platform::SystemColour(platform::SysColour::Window));
  DrawTextCellButton(item, UnitsAffectedChoiceText(UnitsAffectedChoice(k)));
}

std::intptr_t OnDrawItem(const Message& m) {
  if (m.drawItem == nullptr || m.drawItem->canvas == nullptr) return 0;
  const int id = m.drawItem->controlId;
  if (ColumnOf(id) == kTypeColumn) DrawTypeCell(*m.drawItem);
  if ((id >= kFirstScopeButton && id <= kLastScopeButton) || id == kHourTypeScopeButton) DrawScopeButton(*m.drawItem);
  return 1;
}

// ---- Commands.

void RefreshAfterTool(WindowHandle dialog) {
  // The cells come first, then the buttons, whose state depends on the data the tool may have
  // changed.
  FillHoursGrid(dialog);
  UpdateHoursGridState(dialog);
}

void OnGridClick(WindowHandle dialog, int id) {
  const int row = GridRowOfId(kHoursLayout, id);
  const int p = GridPeriodOfRow(row);
  // Cells on rows past the last period can be clicked but have no data behind them.
  if (p >= Periods()) return;
  const int column = ColumnOf(id);
  if (column >= kFirstSetColumn && column < kFirstSetColumn + model::kIncompatibilitySets) {
    RunIncompatiblePeriodsChooser(dialog, p, column - kFirstSetColumn);
    RefreshAfterTool(dialog);
  } else if (column == kTypeColumn && PeriodCodesShown()) {
    // With codes shown, the same cell edits the code, so this case must come before the one that
    // opens the types dialog.
    EditPeriodCode(dialog, p, id);
  } else if (column == kTypeColumn) {
    const int result = RunPeriodTypesDialog(dialog, p);
    // A negative result changes nothing. Otherwise the low byte is stored as the types and 0x100
    // asks for the whole page to be redrawn: 0x103 stores 3 and redraws everything, 0x003 only
    // this cell.
    if (result >= 0) {
      Block()[model::kPeriodOptionOffset + p] = static_cast<std::uint8_t>(result & 0xFF);
      platform::InvalidateWindow((result & 0x100) != 0 ? dialog : platform::DialogItem(dialog, id));
    }
    UpdateHoursGridState(dialog);
  }
}

bool OnPageButton(WindowHandle dialog, int id) {
  switch (id) {
    case kSortButton: RunSortPeriods(dialog); break;
    case kDeleteButton: RunDeletePeriods(dialog); break;
    case kInsertButton: RunInsertPeriod(dialog); break;
    case kAddButton: RunAddPeriod(dialog); break;
    case kMoveButton: RunMovePeriod(dialog); break;
    // Both incompatibility tools change what the set cells show, so the grid is refilled after
    // them.
    case kClearIncompatibilitiesButton: RunClearIncompatibilities(dialog); RefreshAfterTool(dialog); break;
    case kSetIncompatibilitiesButton: RunSetIncompatibilities(dialog); RefreshAfterTool(dialog); break;
    case kStartEndButton: RunStartEndDialog(dialog); break;
    case kCountGapsCheck:
      // Each click flips the stored bit without reading the check, so the two agree only as long
      // as FillHoursGrid has set the check from the same bit.
      Block()[model::kTeacherSetScopeOffset] ^= kCountGapsBit;
      break;
    case kCodesCheck:
      PeriodCodesShown() = services::IsItemChecked(dialog, kCodesCheck);
      ShowCodeColumnState(dialog);
      break;
    case kFirstScopeButton:
    case kFirstScopeButton + 1:
    case kLastScopeButton:
    case kHourTypeScopeButton:
      RunUnitsAffectedDialog(dialog, id == kHourTypeScopeButton ? kHourTypeScope : id - kFirstScopeButton);
      // The button's text is worked out while drawing, so it has to be invalidated to show the new
      // choice.
      platform::InvalidateWindow(platform::DialogItem(dialog, id));
      break;
    case kPrintButton: PrintHoursConditions(dialog); break;
    default: return false;
  }
  return true;
}

std::intptr_t OnHoursCommand(WindowHandle dialog, const Message& m) {
  const int id = m.commandId;
  if (m.commandSource == platform::CommandSource::Control) {
    if (m.notifyCode == platform::notify::kEditKillFocus) {
      // A message box takes the focus from the cell that raised it. Storing again at that moment
      // would run the commit a second time, inside the first, and could repeat the question.
      if (!services::MessageBoxUp()) CommitCell(dialog, id);
      return 1;
    }
    if (m.notifyCode == platform::notify::kEditSetFocus || m.notifyCode == platform::notify::kButtonSetFocus) {
      if (ColumnOf(id) >= 0) {
        OnCellFocus(dialog, m);
      } else {
        UpdateGridHelpLine(dialog, HoursHelp);
      }
      return 1;
    }
    // From here on only clicks and commands that do not come from a control are left, so other
    // notifications cannot start a tool.
    if (m.notifyCode != platform::notify::kClicked) return 1;
  }
  if (ColumnOf(id) >= 0) {
    OnGridClick(dialog, id);
    return 1;
  }
  // A page button may close this page through the frame command below, so the cell being edited is
  // stored first.
  if (id >= kFirstPageButton && id < kFirstPageButton + kPageCount) CommitFocusedCell(dialog);
  if (RunConditionsFrameCommand(dialog, id)) return 1;
  switch (id) {
    case 1: OnEnterHours(dialog); return 1;
    case 2:
    case kCancelButton:
      // After a structural change the order check is skipped on this way out; "Aceptar" makes it
      // in any case.
      if (!ConditionsFrame().structuralChangeDone) CheckPeriodsOrdered();
      EndConditionsPage(dialog, kPageCancelled);
      return 1;
    case kAcceptButton:
      // The command can arrive with the focus still in a cell, whose text would then be missing
      // from the order check and from the accepted data.
      CommitFocusedCell(dialog);
      CheckPeriodsOrdered();
      platform::EndDialog(dialog, kPageAccepted);
      return 1;
    default: break;
  }
  // Both read the stored periods, so the text still in the edit has to reach the model first.
  if (id == kPrintButton || id == kStartEndButton) CommitFocusedCell(dialog);
  return OnPageButton(dialog, id) ? 1 : 0;
}

std::intptr_t OnCreateHours(WindowHandle dialog) {
  InitConditionsPageFrame(dialog, kHoursHelpContext);
  // The state is shared with the other period pages; an old scroll position would pair the rows
  // with the wrong periods when they are filled below.
  PeriodGrid() = PeriodGridState{};
  for (int row = 0; row < kGridRows; ++row) {
    for (int column : {kLeftCharColumn, kRightCharColumn}) platform::SetEditLimit(platform::DialogItem(dialog, GridCellId(column, row)), 1);
    for (int column : {kStartColumn, kEndColumn}) {
      const WindowHandle edit = platform::DialogItem(dialog, GridCellId(column, row));
      // Five characters are enough for a time such as 09:50.
      platform::SetEditLimit(edit, 5);
      FilterTimeEdit(edit);
    }
  }
  FillHoursGrid(dialog);
  UpdateHoursGridState(dialog);
  platform::FocusItem(dialog, GridCellId(kLeftCharColumn, 0));
  ShowCodeColumnState(dialog);
  platform::ShowItem(dialog, kHourTypeScopeButton, false);
  return 0;
}

std::intptr_t OnScroll(WindowHandle dialog, const Message& m) {
  // Must come before the scroll: the cell is tied to its period by the first visible row, and once
  // that has moved the same text would be stored in another period.
  CommitFocusedCell(dialog);
  if (ScrollPeriodGrid(dialog, m)) RefreshAfterTool(dialog);
  return 1;
}

}  // namespace

void FillHoursGrid(WindowHandle dialog) {
  for (int row = 0; row < kGridRows; ++row) FillRow(dialog, row);
  platform::CheckItem(dialog, kCountGapsCheck,
                      (Block()[model::kTeacherSetScopeOffset] & kCountGapsBit) != 0 ? platform::CheckState::Checked
                                                                                  : platform::CheckState::Unchecked);
  // The loop passes over 3587 too, which is a check and not a scope button; redrawing it does no
  // harm.
  for (int id = kFirstScopeButton; id <= kHourTypeScopeButton; ++id) platform::InvalidateWindow(platform::DialogItem(dialog, id));
}

void UpdateHoursGridState(WindowHandle dialog) {
  UpdatePeriodGridState(dialog, kHoursLayout);
  platform::EnableItem(dialog, kClearIncompatibilitiesButton, model::HasPeriodIncompatibilities(-1));
  // Enabled when bit 0 of the first result is set or the second result is not zero. The second
  // call is made only when the first does not already decide it.
  platform::EnableItem(dialog, kSetIncompatibilitiesButton,
                       (model::SetOverlapIncompatibilities(0) & 1) != 0 || model::SetTypeGapIncompatibilities(0, 0) != 0);
  platform::EnableItem(dialog, kSortButton, model::PeriodsUnsorted());
}

void RefreshHoursPageTimes(WindowHandle dialog) {
  for (int row = 0; row < kGridRows; ++row) {
    // Only the period columns and the right character are refreshed. The set and type cells are
    // left alone, as copying characters does not change them.
    FillPeriodColumns(dialog, row);
    const int p = GridPeriodOfRow(row);
    platform::SetItemText(dialog, GridCellId(kRightCharColumn, row), p < Periods() ? CharText(model::kPeriodLabel2Offset + p) : "");
  }
}

std::intptr_t HoursPageProcedure(const Message& m) {
  switch (m.id) {
    case Msg::Create: return OnCreateHours(m.window);
    case Msg::Command: return OnHoursCommand(m.window, m);
    case Msg::DrawItem: return OnDrawItem(m);
    case Msg::VScroll:
    case Msg::MouseWheel: return OnScroll(m.window, m);
    case Msg::ControlColour:
      // Colour requests of buttons and scroll bars are used as a moment to refresh the help line;
      // returning 0 leaves their colours to the default handling.
      if (m.controlColour != nullptr && (m.controlColour->kind == platform::ControlColourKind::Button ||
                                         m.controlColour->kind == platform::ControlColourKind::ScrollBar)) {
        UpdateGridHelpLine(m.window, HoursHelp);
      }
      return 0;
    default: return 0;
  }
}

}  // namespace setup
