// "Elija sesión horario de Itaca de " (SesionesHorarioItaca): one period of
// the day for every group and the common row, a column per day; the cursor
// cell takes a session from CodigoDatItaca, "Asignación general" gives the
// same plantilla's sessions to the empty cells of other days and periods,
// "Quitar asignación" clears cells. EligeDiasHorasGru chooses the days,
// periods and groups of those two.
#include <algorithm>
#include <string>
#include <vector>

#include "interchange/itaca_sessions.h"
#include "model/model.h"
#include "model/records/period_time_text.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "print/output_lists.h"
#include "print/timetable_options_dialog.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"

namespace interchange {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kColumnHeader = 99;
constexpr int kRowNumber = 102;
constexpr int kPeriodRowDescription = 123;
constexpr int kDayName = 124;
constexpr int kDeselect = 139;
constexpr int kGeneral = 150;
constexpr int kPreviousPeriod = 135;
constexpr int kNextPeriod = 136;
constexpr int kAccept = 110;
constexpr int kDayScroll = 224;
constexpr int kPeriodSessionsHelp = 31152;
constexpr int kStrGroups = 530;   // "Grupos"
constexpr int kStrDayNames = 521; // "Lunes" ...
// The step of the page codes in ScrollDays, and of Top and Bottom too; SetFirstDay brings the sum
// back into range.
constexpr int kDayPage = 5;
// Measures in halves of the average character width.
constexpr int kHeaderHalves = 22;     // cells start 11 units from the left
// One half more than a cell is wide, so a strip half a unit wide stays between two days. With a
// unit of 6 pixels the columns are 99 apart and the cells 96 wide.
constexpr int kColumnHalves = 33;     // 16.5 units apart
constexpr int kCellHalves = 32;       // 16 units wide
// Quarters, because the line falls just before the cells: with a unit of 8 pixels it stands at 86
// and the first cell at 88.
constexpr int kLineQuarters = 43;     // the separating line at 10.75 units
constexpr int kLevelHalves = 11;      // the level 5.5 units after the abbreviation

// EligeDiasHorasGru.
constexpr int kChoiceDays = 200;
constexpr int kChoicePeriods = 300;
constexpr int kChoicePeriodNumber = 301;
constexpr int kChoiceNote = 390;
constexpr int kChoiceSelectedGroups = 706;

// Multiplies before it divides, so an odd unit loses at most half a pixel: 33 halves of a 7 pixel
// unit give 115, not 33 times 3.
int Halves(int halves) { return halves * SessionUnit() / 2; }

struct PeriodDialogState {
  // Set from the list's width each time the dialog opens, and at least 1. Drawing, the cursor and
  // the scroll range must all use this one value.
  int visibleDays = 1;
};
PeriodDialogState& PeriodDialog() {
  static PeriodDialogState state;
  return state;
}

// ---- EligeDiasHorasGru.

struct SessionScope {
  std::vector<int> days;
  std::vector<int> periods;
};
// The scope dialog can only answer with a number, so the days and periods travel here. It is
// written on accepting alone; after a cancel it still holds the former choice, which is why the
// callers return on a negative result before reading it.
SessionScope& ChosenScope() {
  static SessionScope scope;
  return scope;
}
// Must be set before the dialog is run, as the create handler takes its caption and its starting
// choice from it.
int& CallingButton() {
  static int button = kGeneral;
  return button;
}

std::intptr_t OnCreateScopeChoice(WindowHandle dialog) {
  services::CentreDialog(dialog);
  print::FillDayPeriodLists(dialog, print::kPeriodRowsPlain);
  const WindowHandle owner = platform::ParentOf(dialog);
  // The caption is the text of the button pressed in the owner, so both uses share one dialog
  // template.
  platform::SetDialogCaption(dialog, platform::ItemText(owner, CallingButton()));
  // Removal starts with no day or period selected, so that accepting at once touches only the
  // cursor cell. The general assignment keeps the selection the lists were filled with and starts
  // with the group box checked.
  if (CallingButton() == kRemoveSessions) {
    platform::SelectListRange(platform::DialogItem(dialog, kChoiceDays), 0, platform::ListCount(platform::DialogItem(dialog, kChoiceDays)) - 1, false);
    platform::SelectListRange(platform::DialogItem(dialog, kChoicePeriods), 0, platform::ListCount(platform::DialogItem(dialog, kChoicePeriods)) - 1, false);
    platform::ShowItem(dialog, kChoiceNote, false);
  } else {
    platform::CheckItem(dialog, kChoiceSelectedGroups, platform::CheckState::Checked);
  }
  platform::SetListCaret(platform::DialogItem(dialog, kChoiceDays), ItacaSessions().cursorDay);
  platform::SetListCaret(platform::DialogItem(dialog, kChoicePeriods), ItacaSessions().currentPeriod);
  return 1;
}

// Returns the selected rows and adds the given one when it is not among them, so the result is
// never empty. Selected 0 and 2 with 1 as the fixed item give 0, 2, 1: the order is not sorted and
// callers must not count on it.
std::vector<int> ChosenItems(WindowHandle list, int always) {
  std::vector<int> items = platform::ListSelectedItems(list);
  if (std::find(items.begin(), items.end(), always) == items.end()) items.push_back(always);
  return items;
}

// The lists are read while the dialog still exists. Days and periods are later combined as a full
// grid: if only period 3 is selected while the cursor is on day 1 and period 0, the cells are day
// 1 with periods 3 and 0.
void AcceptScopeChoice(WindowHandle dialog) {
  const ItacaSessionState& s = ItacaSessions();
  ChosenScope() = {ChosenItems(platform::DialogItem(dialog, kChoiceDays), s.cursorDay),
                   ChosenItems(platform::DialogItem(dialog, kChoicePeriods), s.currentPeriod)};
  platform::EndDialog(dialog, platform::ItemCheck(dialog, kChoiceSelectedGroups) == platform::CheckState::Checked ? 1 : 0);
}

// The cursor day and the current period stand out in their lists.
void DrawScopeItem(const platform::DrawItemInfo& item) {
  const int highlighted = item.controlId == kChoiceDays ? ItacaSessions().cursorDay : ItacaSessions().currentPeriod;
  ui::DrawListItem(item, 0, item.item == highlighted ? 1 : 0);
}

std::intptr_t ScopeChoiceProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create: return OnCreateScopeChoice(dialog);
    case platform::Msg::MeasureItem:
      // An eighth is added to the text height for air between the rows: 16 becomes 18.
      if (m.measureItem != nullptr) m.measureItem->height = ui::ElementLists().textHeight * 9 / 8;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawScopeItem(*m.drawItem);
      return 1;
    case platform::Msg::Command:
      if (m.commandId == kChoiceDays || m.commandId == kChoicePeriods) {
        // Other notifications of the two lists are taken as handled and do nothing.
        if (m.notifyCode != platform::notify::kListSelChange) return 1;
        const int caret = platform::ListCaret(platform::DialogItem(dialog, m.commandId));
        ui::ShiftSelectRange(dialog, caret, m.commandId);
        // Periods are counted from 0 inside and shown from 1.
        if (m.commandId == kChoicePeriods) platform::SetItemText(dialog, kChoicePeriodNumber, std::to_string(caret + 1));
        return 1;
      }
      // The quick buttons run from the morning button to the eighth hour type button. The row
      // layout passed on must be the one the lists were filled with, or the wrong rows would be
      // selected.
      if (m.commandId >= print::kMorningButton && m.commandId < print::kFirstHourTypeButton + 8) {
        print::SelectPeriodsByButton(dialog, m.commandId, print::kPeriodRowsPlain);
        return 1;
      }
      if (m.commandId == 1) AcceptScopeChoice(dialog);
      if (m.commandId == 2) platform::EndDialog(dialog, -1);
      return 1;
    default: return 0;
  }
}

// 1 with "Grupos seleccionados" marked, 0 without, -1 cancelled.
int RunEligeDiasHorasGru(WindowHandle owner, int button) {
  CallingButton() = button;
  const int result = services::RunDialogInModalLevel("EligeDiasHorasGru", owner, ScopeChoiceProcedure);
  // A dialog that could not be opened counts as cancelled, so callers need only test for a
  // negative result.
  return result == platform::kDialogFailed ? -1 : result;
}

// ---- The cells.

void RepaintSessions(WindowHandle dialog) { platform::RedrawList(SessionGroupBox(dialog)); }


// "Asignación general": each empty cell of the chosen days and periods takes
// the session of its plantilla that its row has at the cursor cell.
void AssignGenerally(WindowHandle dialog) {
  const int result = RunEligeDiasHorasGru(dialog, kGeneral);
  if (result < 0) return;
  const ItacaSessionState& s = ItacaSessions();
  // With this box checked, marked cells of a group are filled as well; otherwise they are left
  // empty.
  const bool marked = platform::ItemCheck(dialog, kPreferencesBox) == platform::CheckState::Checked;
  const std::vector<bool> rows = SessionTargetRows(dialog, result == 1);
  const int groups = model::ElementCount(model::kCountGroups);
  model::MarkDataModified();
  // The upper bound is included: the index equal to the number of groups is the common row.
  for (int row = 0; row <= groups; ++row) {
    if (!rows[static_cast<std::size_t>(row)]) continue;
    // Each row has its own source, the session it holds at the cursor cell. A row with none there
    // has nothing to spread and is passed over.
    const int source = ValidSessionCell(row, s.cursorDay, s.currentPeriod);
    if (source == 0) continue;
    for (const int d : ChosenScope().days) {
      for (const int p : ChosenScope().periods) {
        // Leaves out the source cell and every cell that already has a session, so nothing is
        // overwritten. With the cursor on day 0 and period 2, days 0 and 1 and periods 2 and 3,
        // the three other cells are tried.
        if ((p == s.currentPeriod && d == s.cursorDay) || ValidSessionCell(row, d, p) != 0) continue;
        // The common row is no group and has no marks to ask for, so the test stops at the group
        // count.
        if (row < groups && !marked && SessionCellMarked(row, d, p)) continue;
        const int found = SessionForCell(source, d, p);
        // A 0 means that no session was found for that day and period; the cell then stays empty.
        if (found != 0) StoreSessionCell(row, d, p, found);
      }
    }
  }
  RepaintSessions(dialog);
}

// Stores 0, the value for no session, in every chosen cell of the target rows. Unlike the general
// assignment it does not look at the marks, and the cursor cell is always among the cells, because
// ChosenItems adds its day and period.
void RemoveAssignments(WindowHandle dialog) {
  const int result = RunEligeDiasHorasGru(dialog, kRemoveSessions);
  if (result < 0) return;
  const std::vector<bool> rows = SessionTargetRows(dialog, result == 1);
  model::MarkDataModified();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (!rows[row]) continue;
    for (const int d : ChosenScope().days) {
      for (const int p : ChosenScope().periods) StoreSessionCell(static_cast<int>(row), d, p, 0);
    }
  }
  RepaintSessions(dialog);
}

// ---- Drawing.

void ShowCursorRow(WindowHandle dialog, int item) {
  // The list's order need not be that of the groups, so the position is turned into a row before
  // the model is asked; the number shown is the position in the list.
  const int row = SessionRowOfItem(item);
  platform::SetItemText(dialog, kRowNumber, std::to_string(item + 1));
  // The text for the common row is brought to code page 1252 first, because the description of a
  // group comes in it and both go through the same conversion back to UTF-8 below.
  std::string description = platform::Cp1252FromUtf8(services::LoadResString(ui::kStrNoGroup));
  if (row < model::ElementCount(model::kCountGroups)) {
    char text[512] = {};
    model::DescribeElement(row, model::kGroups, text);
    description = text;
  }
  platform::SetItemText(dialog, kPeriodRowDescription, platform::Utf8From1252(description));
  platform::SetItemText(dialog, kDayName, services::LoadResString(kStrDayNames + ItacaSessions().cursorDay));
}

// Paints one row: header, a cell per visible day and the separating line. Painting the cursor's
// row also refreshes the labels outside the list, so a repaint is enough to bring them up to date
// after the cursor moves.
void DrawSessionRow(WindowHandle dialog, const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0) return;
  platform::Canvas& canvas = *item.canvas;
  const ItacaSessionState& s = ItacaSessions();
  const int row = SessionRowOfItem(item.item);
  const bool group = row < model::ElementCount(model::kCountGroups);
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  const bool cursor = item.item == SessionCursorItem(dialog);
  platform::Rect rect = item.rect;
  if (group) --rect.bottom;  // a line between the rows
  services::SetSystemColours(canvas, 0);
  // The whole item is filled first, since the header and the cells leave gaps: the strips between
  // columns and the last pixel row under a group.
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  platform::Rect header{rect.left, rect.top, rect.left + Halves(kHeaderHalves), rect.bottom};
  services::SetSystemColours(canvas, selected ? 1 : 0);
  // A selected row keeps the system's selection colours; only unselected groups get their own.
  if (group && !selected) ui::SetElementColours(canvas, model::kGroups, model::OrderPositionOf(model::kGroups, row), 19);
  canvas.FillRect(header, platform::SolidBrush(canvas.BackColour()));
  if (group) {
    char text[16] = {};
    model::FormatCodeLevel(model::kGroups, row, text);
    const std::string both = text;
    DrawSessionText(canvas, {header.left, header.top, header.left + Halves(10), header.bottom},
                    platform::Utf8From1252(both.substr(0, model::kAbbreviationLength)), platform::kTextSingleLine | platform::kTextNoPrefix);
    // The formatted text holds the abbreviation in its first characters and the level after them.
    // The start is limited to the text's size, because substr throws when it begins past the end.
    DrawSessionText(canvas, {header.left + Halves(kLevelHalves), header.top, header.right, header.bottom},
                    platform::Utf8From1252(both.substr(std::min<std::size_t>(both.size(), model::kAbbreviationLength))),
                    platform::kTextSingleLine | platform::kTextNoPrefix);
  } else {
    DrawSessionText(canvas, header, services::LoadResString(ui::kStrNoGroup), platform::kTextSingleLine | platform::kTextNoPrefix);
  }
  if (cursor) ShowCursorRow(dialog, item.item);
  const int days = model::DayCount();
  for (int column = 0; column < PeriodDialog().visibleDays; ++column) {
    const int day = s.firstDay + column;
    // More columns may fit than there are days; the rest of the row stays background.
    if (day >= days) break;
    const int left = rect.left + Halves(kHeaderHalves + column * kColumnHalves);
    // The last cell is cut at the row's right edge, and the loop ends when nothing of a cell would
    // remain.
    const platform::Rect cell{left, rect.top, std::min(left + Halves(kCellHalves), rect.right), rect.bottom};
    if (cell.left >= cell.right) break;
    const bool cursorCell = cursor && day == s.cursorDay;
    services::SetSystemColours(canvas, cursorCell ? 1 : 0);
    // The cursor's colours win over the mark, so a marked cell looks like any other while the
    // cursor is on it.
    if (!cursorCell && group && SessionCellMarked(row, day, s.currentPeriod)) canvas.SetBackColour(kMarkedCellColour);
    canvas.FillRect(cell, platform::SolidBrush(canvas.BackColour()));
    const int value = ValidSessionCell(row, day, s.currentPeriod);
    if (value != 0) {
      DrawSessionText(canvas, cell, platform::Utf8From1252(SessionCellText(value, false)), platform::kTextSingleLine | platform::kTextNoPrefix);
    }
  }
  // Drawn over the full item height, not the shortened one, so that the line runs unbroken from
  // row to row.
  const int line = rect.left + kLineQuarters * SessionUnit() / 4;
  canvas.MoveTo({line, item.rect.top});
    canvas.LineTo({line, item.rect.bottom});
}

// ---- The cursor.

void SetFirstDay(WindowHandle dialog, int first) {
  ItacaSessionState& s = ItacaSessions();
  // The last allowed first day leaves the final column filled: 7 days with 5 visible allow 0 to 2.
  // When all days fit, only 0 is left. Callers may therefore pass values out of range.
  s.firstDay = std::clamp(first, 0, std::max(model::DayCount() - PeriodDialog().visibleDays, 0));
  platform::SetScrollControlPosition(platform::DialogItem(dialog, kDayScroll), s.firstDay);
  RepaintSessions(dialog);
}

void MoveCursorDay(WindowHandle dialog, int day) {
  ItacaSessionState& s = ItacaSessions();
  s.cursorDay = std::clamp(day, 0, model::DayCount() - 1);
  // Scrolls only as far as needed to show the cursor. With 5 visible days from day 0, moving to
  // day 5 makes day 1 the first.
  if (s.cursorDay < s.firstDay) SetFirstDay(dialog, s.cursorDay);
  if (s.cursorDay >= s.firstDay + PeriodDialog().visibleDays) SetFirstDay(dialog, s.cursorDay - PeriodDialog().visibleDays + 1);
  RepaintSessions(dialog);
}

// A click on the cells moves the cursor there; a click on the row headers
// is the list's.
bool SessionListMouse(WindowHandle dialog, const Message& m) {
  if (m.id != platform::Msg::LeftButtonDown && m.id != platform::Msg::LeftButtonDoubleClick) return false;
  const WindowHandle list = SessionGroupBox(dialog);
  const int item = platform::ListItemFromPoint(list, m.point);
  // Clicks below the last row or on the header are not taken, so the list can still select rows
  // with them.
  if (item < 0 || m.point.x < Halves(kHeaderHalves)) return false;
  // The inverse of the cell positions in DrawSessionRow, and to be changed with them. With a unit
  // of 6 the cells start at 66, and a click at 200 gives 268 / 198, column 1. A click in the strip
  // after a cell counts for that cell.
  const int column = (m.point.x - Halves(kHeaderHalves)) * 2 / (kColumnHalves * SessionUnit());
  // A click to the right of the last day goes to the last day.
  ItacaSessions().cursorDay = std::min(ItacaSessions().firstDay + column, model::DayCount() - 1);
  platform::SetListCaret(list, item);
  platform::GiveFocus(list);
  RepaintSessions(dialog);
  if (m.id == platform::Msg::LeftButtonDoubleClick) ChooseSessionForRow(dialog, SessionRowOfItem(item));
  return true;
}

bool SessionListKey(WindowHandle dialog, Message& m) {
  if (m.id != platform::Msg::KeyDown) return false;
  if (m.key == platform::key::kLeft || m.key == platform::key::kRight) {
    const int day = ItacaSessions().cursorDay + (m.key == platform::key::kLeft ? -1 : 1);
    // At the first or last day the cursor stays, but the key still counts as used and does not
    // reach the list.
    if (day >= 0 && day < model::DayCount()) MoveCursorDay(dialog, day);
    return true;
  }
  if (m.key == platform::key::kEnter) {
    ChooseSessionForRow(dialog, SessionRowOfItem(SessionCursorItem(dialog)));
    RepaintSessions(dialog);
    return true;
  }
  return false;
}

void ScrollDays(WindowHandle dialog, const Message& m) {
  int first = ItacaSessions().firstDay;
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: --first; break;
    case platform::ScrollCode::LineDown: ++first; break;
    case platform::ScrollCode::PageUp:
    case platform::ScrollCode::Top: first -= kDayPage; break;
    case platform::ScrollCode::PageDown:
    case platform::ScrollCode::Bottom: first += kDayPage; break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: first = m.scrollPosition; break;
    // Other scroll codes leave both the days and the focus as they are.
    default: return;
  }
  SetFirstDay(dialog, first);
  // The focus goes back to the list, so the arrow keys keep moving the cursor after scrolling.
  platform::GiveFocus(SessionGroupBox(dialog));
}

// ---- Opening.

std::intptr_t OnCreatePeriodSessions(WindowHandle dialog) {
  services::CentreDialog(dialog);
  ItacaSessionState& s = ItacaSessions();
  std::string header = services::LoadResString(kStrGroups) + ": ";
  for (int d = 0; d < model::DayCount(); ++d) header += (d == 0 ? "" : " - ") + services::LoadResString(kStrDayNames + d);
  platform::SetItemText(dialog, kColumnHeader, header);
  // The period is not chosen here: the current one must be set before the dialog is run.
  platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + model::FormatPeriodTimeText(s.currentPeriod));
  FillSessionGroupList(dialog);
  const WindowHandle list = SessionGroupBox(dialog);
  platform::SetListCaret(list, 0);
  const int width = platform::ClientRect(list).right;
  // Only whole columns count, and at least one. A list 600 wide with a unit of 6 gives 1068 / 198,
  // so 5 days. This must come before the scroll range below, which depends on it.
  PeriodDialog().visibleDays = std::max((width - Halves(kHeaderHalves)) * 2 / (kColumnHalves * SessionUnit()), 1);
  // The session state outlives the dialog, so each opening starts again at the first day.
  s.firstDay = 0;
  s.cursorDay = 0;
  const int hidden = model::DayCount() - PeriodDialog().visibleDays;
  platform::SetScrollControl(platform::DialogItem(dialog, kDayScroll), 0, std::max(hidden, 0), 1, 0);
  platform::EnableItem(dialog, kDayScroll, hidden > 0);
  platform::SetControlMouseFilter(list, [dialog](const Message& m) { return SessionListMouse(dialog, m); });
  platform::SetControlKeyFilter(list, [dialog](Message& m) { return SessionListKey(dialog, m); });
  services::ShellState().helpContextId = kPeriodSessionsHelp;
  platform::GiveFocus(list);
  return 0;
}

std::intptr_t OnPeriodSessionsCommand(WindowHandle dialog, const Message& m) {
  switch (m.commandId) {
    case kSessionGroupList:
      if (m.notifyCode == platform::notify::kListDoubleClick) ChooseSessionForRow(dialog, SessionRowOfItem(SessionCursorItem(dialog)));
      // Deselecting is offered only while some row is selected.
      if (m.notifyCode == platform::notify::kListSelChange) platform::EnableItem(dialog, kDeselect, platform::ListSelectedCount(SessionGroupBox(dialog)) > 0);
      RepaintSessions(dialog);
      return 1;
    case kDeselect:
      platform::SelectListRange(SessionGroupBox(dialog), 0, platform::ListCount(SessionGroupBox(dialog)) - 1, false);
      platform::EnableItem(dialog, kDeselect, false);
      RepaintSessions(dialog);
      return 1;
    case kGeneral: AssignGenerally(dialog); return 1;
    case kRemoveSessions: RemoveAssignments(dialog); return 1;
    // Moving to another period closes the dialog with 1 for the previous and 2 for the next; the
    // caller has to change the period and open it again.
    case kPreviousPeriod: platform::EndDialog(dialog, 1); return 1;
    case kNextPeriod: platform::EndDialog(dialog, 2); return 1;
    case kAccept:
    case 1: platform::EndDialog(dialog, 0); return 1;
    // Answers -1 but puts no cell back: assignments and removals were stored when they were made.
    case 2: platform::EndDialog(dialog, -1); return 1;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
    default:
      if (ui::HandleListLayoutCommand(dialog, m.commandId, 157, true) == 1) RepaintSessions(dialog);
      return 0;
  }
}

std::intptr_t PeriodSessionsProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreatePeriodSessions(m.window);
    case platform::Msg::MeasureItem:
      // The extra pixel is the line that DrawSessionRow leaves free under each group.
      if (m.measureItem != nullptr) m.measureItem->height = ui::ElementLists().textHeight + 1;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr && m.drawItem->controlId == kSessionGroupList) DrawSessionRow(m.window, *m.drawItem);
      return 1;
    case platform::Msg::HScroll: ScrollDays(m.window, m); return 1;
    case platform::Msg::Command: return OnPeriodSessionsCommand(m.window, m);
    default: return 0;
  }
}

}  // namespace

// Returns 0 when accepted, 1 or 2 to go to the previous or next period, and -1 when cancelled or
// when the dialog could not be opened.
int RunSesionesHorarioItaca(WindowHandle owner) {
  const int result = services::RunDialogInModalLevel("SesionesHorarioItaca", owner, PeriodSessionsProcedure);
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace interchange
