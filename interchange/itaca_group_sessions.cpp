// "Elija sesiones horarias de Itaca" (ElijaSesionHoraria): the week of one
// group (or of the common row) as a grid of days and periods; the cursor
// cell takes a session from CodigoDatItaca, "Quitar asignación" clears it,
// and "Todas", "Mañana", "Tarde", "Fila" and "Columna" fill the empty cells
// of their part of the week with the plantilla of the cursor cell, or clear
// them when the cursor cell is empty.
#include <algorithm>
#include <string>
#include <vector>

#include "interchange/code_list_drawing.h"
#include "interchange/itaca_code_rows.h"
#include "interchange/itaca_sessions.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/dialog_enter_key.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"

namespace interchange {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kSelectAll = 201;
constexpr int kGroupRowDescription = 205;
constexpr int kSessionDescription = 206;
constexpr int kSelectedCount = 138;
constexpr int kGrid = 621;
constexpr int kPeriodScroll = 622;
constexpr int kAll = 600;
constexpr int kMorning = 601;
constexpr int kAfternoon = 602;
constexpr int kRow = 603;
constexpr int kColumn = 604;
constexpr int kGroupSessionsHelp = 31154;
constexpr int kStrSelectedGroups = 10799;  // "grupos seleccionados"

// Pixel measures shared by drawing, mouse hits and scrolling, which must agree on where a cell
// lies. The sizes start at 1 because GridMouse divides by them.
struct GridGeometry {
  int left = 0;
  int top = 0;
  int columnWidth = 1;
  int rowHeight = 1;
  int visibleRows = 1;
};
GridGeometry& Grid() {
  static GridGeometry geometry;
  return geometry;
}

// The session map row of the group list's cursor item. A row equal to the number of groups is the
// common row, so it must not be used as a group index.
int CursorRow(WindowHandle dialog) { return SessionRowOfItem(SessionCursorItem(dialog)); }

// ---- The grid.

void MeasureGrid(WindowHandle dialog) {
  const platform::Rect client = platform::ClientRect(platform::DialogItem(dialog, kGrid));
  const int text = ui::ElementLists().textHeight;
  GridGeometry& g = Grid();
  g.left = 7 * SessionUnit();
  g.top = text + 5;
  // Seven units on the left hold the period times and one stays free on the right. With a unit of
  // 10, a width of 480 and 5 days, each column is (480 - 80) / 5 = 80 wide and the grid runs from
  // 70 to 470.
  g.columnWidth = std::max((client.right - 8 * SessionUnit()) / std::max(model::DayCount(), 1), 1);
  g.rowHeight = 2 * text + 2;
  // Keeps a band as high as the title free at the bottom. With a text height of 16, the top is 21
  // and a row 34 high, so a client height of 400 shows (400 - 42) / 34 = 10 periods, or fewer when
  // the day is shorter.
  g.visibleRows = std::clamp((client.bottom - 2 * g.top) / g.rowHeight, 1, std::max(model::PeriodsPerDay(), 1));
}

void ShowCursorSession(WindowHandle dialog, int value) {
  const std::string_view record = SessionRecord(value);
  // The empty case must be kept apart, since taking a part at offset 73 of an empty record would
  // throw.
  std::string description = record.empty() ? std::string() : std::string(record.substr(kSessionValencian, kSessionDescriptionWidth));
  // Cuts the padding. For a text of spaces alone the search gives npos, which plus 1 wraps to 0,
  // so the whole text goes.
  description.erase(description.find_last_not_of(' ') + 1);
  platform::SetItemText(dialog, kSessionDescription, platform::Utf8From1252(description));
  platform::EnableItem(dialog, kRemoveSessions, value != 0);
}

// The grid drawn again; the cursor cell's description and "Quitar
// asignación" follow it.
void RepaintGrid(WindowHandle dialog) {
  const ItacaSessionState& s = ItacaSessions();
  ShowCursorSession(dialog, ValidSessionCell(CursorRow(dialog), s.cursorDay, s.currentPeriod));
  platform::RedrawList(platform::DialogItem(dialog, kGrid));
}

void SetTopPeriod(WindowHandle dialog, int top) {
  ItacaSessionState& s = ItacaSessions();
  // With 12 periods and 8 visible, the top stays within 0 to 4; when everything fits it is 0.
  s.topPeriod = std::clamp(top, 0, std::max(model::PeriodsPerDay() - Grid().visibleRows, 0));
  // The cursor is pulled along with the scrolling so that it stays in view: going from top 0 to
  // top 4 moves a cursor on period 1 to period 4.
  s.currentPeriod = std::clamp(s.currentPeriod, s.topPeriod, s.topPeriod + Grid().visibleRows - 1);
  platform::SetScrollControlPosition(platform::DialogItem(dialog, kPeriodScroll), s.topPeriod);
  RepaintGrid(dialog);
}

void DrawSessionCell(platform::Canvas& canvas, const platform::Rect& cell, int row, int day, int period, bool cursor) {
  services::SetSystemColours(canvas, cursor ? 1 : 0);
  // The cursor's colours take precedence, so a marked cell does not show its mark while the cursor
  // is on it.
  if (!cursor && SessionCellMarked(row, day, period)) canvas.SetBackColour(kMarkedCellColour);
  // Starts one pixel in, because the grid lines are already drawn and the fill would cover them.
  const platform::Rect inside{cell.left + 1, cell.top + 1, cell.right, cell.bottom};
  canvas.FillRect(inside, platform::SolidBrush(canvas.BackColour()));
  const int value = ValidSessionCell(row, day, period);
  if (value == 0) return;
  const std::string text = SessionCellText(value, true);
  const int half = ui::ElementLists().textHeight;
  // The first line of the cell ends after the weekday letter, at 11 characters, and the rest goes
  // below. The text must have at least those 11, since substr throws when it starts past the end.
  const std::size_t split = kSessionDay + 1;
  DrawSessionText(canvas, {inside.left, inside.top, inside.right, inside.top + half}, platform::Utf8From1252(text.substr(0, split)),
                  platform::kTextSingleLine | platform::kTextNoPrefix);
  DrawSessionText(canvas, {inside.left, inside.top + half, inside.right, inside.top + 2 * half}, text.substr(split),
                  platform::kTextSingleLine | platform::kTextNoPrefix);
}

void DrawSessionGrid(WindowHandle dialog, const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  const ItacaSessionState& s = ItacaSessions();
  const GridGeometry& g = Grid();
  const int row = CursorRow(dialog);
  services::SetSystemColours(canvas, 0);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  std::string name = SessionRowName(row);
  // Only a real group has a code to format; the common row keeps the name from SessionRowName.
  if (row < model::ElementCount(model::kCountGroups)) {
    char text[16] = {};
    model::FormatCodeSpaceLevel(model::kGroups, row, text);
    name = text;
  }
  const platform::Rect title{item.rect.left, item.rect.top, item.rect.right, item.rect.top + g.top - 2};
  DrawSessionText(canvas, title, platform::Utf8From1252(name), platform::kTextCentre | platform::kTextSingleLine | platform::kTextNoPrefix);
  // The grid is one list item, so the focus is shown around the title and not around a cell.
  if (platform::FocusedWindow() == item.control) canvas.DrawFocusRect(title);
  const int days = model::DayCount();
  // Never draws past the last period of the day, even if the top leaves fewer periods than the
  // visible rows.
  const int rows = std::min(g.visibleRows, model::PeriodsPerDay() - s.topPeriod);
  // Must come before the cells, which fill only the space inside these lines.
  ui::DrawDayHourGrid(canvas, g.left, g.top, g.columnWidth, g.rowHeight, days, rows, 0, s.topPeriod);
  const int half = ui::ElementLists().textHeight;
  for (int k = 0; k < rows; ++k) {
    const int period = s.topPeriod + k;
    const int y = g.top + k * g.rowHeight;
    // Start time above and end time below, level with the two text lines of the cells beside them.
    DrawSessionText(canvas, {item.rect.left, y + 1, g.left - 2, y + 1 + half}, PeriodStartText(period), platform::kTextSingleLine);
    DrawSessionText(canvas, {item.rect.left, y + 1 + half, g.left - 2, y + 1 + 2 * half}, PeriodEndText(period), platform::kTextSingleLine);
    canvas.MoveTo({item.rect.left, y + g.rowHeight});
    canvas.LineTo({g.left - 2, y + g.rowHeight});
    for (int day = 0; day < days; ++day) {
      const platform::Rect cell{g.left + day * g.columnWidth, y, g.left + (day + 1) * g.columnWidth, y + g.rowHeight};
      DrawSessionCell(canvas, cell, row, day, period, day == s.cursorDay && period == s.currentPeriod);
    }
  }
}

// ---- Moving the cursor.

void MoveCursorPeriod(WindowHandle dialog, int period) {
  ItacaSessionState& s = ItacaSessions();
  // A move past either end of the day is ignored, so GridKey can pass the neighbouring period
  // without testing it.
  if (period < 0 || period >= model::PeriodsPerDay()) return;
  // Set before any scrolling, because SetTopPeriod clamps this value into view and would otherwise
  // work on the old cursor.
  s.currentPeriod = period;
  if (period < s.topPeriod) SetTopPeriod(dialog, period);
  // Scrolls just enough to make the period the last visible one: with 8 rows from top 0, moving to
  // period 8 gives top 1.
  if (period >= s.topPeriod + Grid().visibleRows) SetTopPeriod(dialog, period - Grid().visibleRows + 1);
  RepaintGrid(dialog);
}

// True for a left press or double click, even one outside the cells; other messages give false.
bool GridMouse(WindowHandle dialog, const Message& m) {
  if (m.id != platform::Msg::LeftButtonDown && m.id != platform::Msg::LeftButtonDoubleClick) return false;
  const GridGeometry& g = Grid();
  platform::GiveFocus(platform::DialogItem(dialog, kGrid));
  // A click on the title or the times only gives the focus. Without this test a point 2 pixels
  // left of the grid would count as the first day, since -2 / 80 is 0.
  if (m.point.x < g.left || m.point.y < g.top) return true;
  const int day = (m.point.x - g.left) / g.columnWidth;
  // With top 3 and rows 34 high, a point 50 pixels below the grid's top is in period 3 + 1 = 4.
  const int period = ItacaSessions().topPeriod + (m.point.y - g.top) / g.rowHeight;
  // Also refuses the strip below the last visible row, whose periods are scrolled out of view.
  if (day >= model::DayCount() || period >= model::PeriodsPerDay() || period >= ItacaSessions().topPeriod + g.visibleRows) return true;
  ItacaSessions().cursorDay = day;
  ItacaSessions().currentPeriod = period;
  RepaintGrid(dialog);
  if (m.id == platform::Msg::LeftButtonDoubleClick) {
    // The cursor has already moved to the clicked cell, and the session is chosen for that cell.
    // The second repaint shows the outcome.
    ChooseSessionForRow(dialog, CursorRow(dialog));
    RepaintGrid(dialog);
  }
  return true;
}

// True for the keys used here. The cursor stops at the first and last day instead of passing to
// the next period.
bool GridKey(WindowHandle dialog, Message& m) {
  if (m.id != platform::Msg::KeyDown) return false;
  ItacaSessionState& s = ItacaSessions();
  switch (m.key) {
    case platform::key::kLeft:
      if (s.cursorDay > 0) --s.cursorDay;
      break;
    case platform::key::kRight:
      if (s.cursorDay + 1 < model::DayCount()) ++s.cursorDay;
      break;
    case platform::key::kUp: MoveCursorPeriod(dialog, s.currentPeriod - 1); break;
    case platform::key::kDown: MoveCursorPeriod(dialog, s.currentPeriod + 1); break;
    case platform::key::kEnter: ChooseSessionForRow(dialog, CursorRow(dialog)); break;
    default: return false;
  }
  RepaintGrid(dialog);
  return true;
}

void ScrollPeriods(WindowHandle dialog, const Message& m) {
  // The new top may fall outside the day, for example -1 after a line up from 0; SetTopPeriod
  // brings it back into range.
  int top = ItacaSessions().topPeriod;
  const int page = Grid().visibleRows;
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: --top; break;
    case platform::ScrollCode::LineDown: ++top; break;
    case platform::ScrollCode::PageUp:
    case platform::ScrollCode::Top: top -= page; break;
    case platform::ScrollCode::PageDown:
    case platform::ScrollCode::Bottom: top += page; break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: top = m.scrollPosition; break;
    default: return;
  }
  SetTopPeriod(dialog, top);
}

// ---- Commands.

// The rows a command acts on: with other items selected the user says
// whether they count; empty when cancelled.
std::vector<bool> AskTargetRows(WindowHandle dialog) {
  const int caret = platform::ListCaret(SessionGroupBox(dialog));
  const std::vector<int> selected = platform::ListSelectedItems(SessionGroupBox(dialog));
  // The cursor item being selected is no reason to ask; only a selected item other than the caret
  // is.
  const bool others = std::any_of(selected.begin(), selected.end(), [caret](int item) { return item != caret; });
  if (!others) return SessionTargetRows(dialog, false);
  const int answer = services::AskYesNoCancelById(kStrSameForSelection, services::kStyleExclamation | services::kStyleSecondDefault);
  // An empty list is the sign of cancelling, which FillPart tests before it changes a cell.
  if (answer == platform::kAnswerCancel) return {};
  return SessionTargetRows(dialog, answer == platform::kAnswerYes);
}

void RemoveCursorSession(WindowHandle dialog) {
  const ItacaSessionState& s = ItacaSessions();
  const int row = CursorRow(dialog);
  // Nothing is removed or asked when the cursor cell is empty, even if other selected groups have
  // a session there.
  if (ValidSessionCell(row, s.cursorDay, s.currentPeriod) == 0) return;
  // The cursor row is cleared before the question, so the answer decides only about the other
  // selected rows.
  StoreSessionCell(row, s.cursorDay, s.currentPeriod, 0);
  const std::vector<int> selected = platform::ListSelectedItems(SessionGroupBox(dialog));
  const int caret = platform::ListCaret(SessionGroupBox(dialog));
  if (std::any_of(selected.begin(), selected.end(), [caret](int item) { return item != caret; }) &&
      services::AskYesNoById(kStrSameForSelection, services::kStyleExclamation | services::kStyleSecondDefault) == platform::kAnswerYes) {
    // The selection may hold the cursor item too; storing 0 there again changes nothing.
    for (const int item : selected) StoreSessionCell(SessionRowOfItem(item), s.cursorDay, s.currentPeriod, 0);
  }
  RepaintGrid(dialog);
}

// Whether the cell (day, period) belongs to the part of the week the
// button covers.
bool ButtonCovers(int button, int day, int period) {
  const ItacaSessionState& s = ItacaSessions();
  // The table counts periods from 1 and the grid from 0: a first afternoon period of 7 gives 6, so
  // periods 0 to 5 are the morning.
  const int afternoon = model::DayTables().firstAfternoonPeriod - 1;
  switch (button) {
    case kMorning: return period < afternoon;
    case kAfternoon: return period >= afternoon;
    case kRow: return period == s.currentPeriod;
    case kColumn: return day == s.cursorDay;
    // Reached by "Todas", which covers the whole week.
    default: return true;
  }
}

// One row's cells of the part: filled from its source session, or cleared
// when it has none.
void FillRowPart(int button, int row, bool anyMark) {
  const ItacaSessionState& s = ItacaSessions();
  // Each row takes its own session at the cursor's day and period, so selected groups can be
  // filled from different plantillas.
  const int source = ValidSessionCell(row, s.cursorDay, s.currentPeriod);
  const bool common = row == model::ElementCount(model::kCountGroups);
  for (int day = 0; day < model::DayCount(); ++day) {
    for (int period = 0; period < model::PeriodsPerDay(); ++period) {
      if (!ButtonCovers(button, day, period)) continue;
      const int value = ValidSessionCell(row, day, period);
      // This row has no session at the cursor although the cursor row has one, so its part of the
      // week is cleared, not filled.
      if (source == 0) {
        if (value != 0) StoreSessionCell(row, day, period, 0);
        continue;
      }
      // Filling never replaces a session already set; only empty cells go further.
      if (value != 0 || (day == s.cursorDay && period == s.currentPeriod)) continue;
      // Marked cells stay empty unless the preferences box is checked. The common row belongs to
      // no group, so marks do not hold it back.
      if (!anyMark && !common && SessionCellMarked(row, day, period)) continue;
      const int found = SessionForCell(source, day, period);
      // Without a matching session for this day and period the cell stays empty.
      if (found != 0) StoreSessionCell(row, day, period, found);
    }
  }
}

void FillPart(WindowHandle dialog, int button) {
  const ItacaSessionState& s = ItacaSessions();
  model::MarkDataModified();
  const std::vector<bool> rows = AskTargetRows(dialog);
  if (rows.empty()) return;
  // Decided once from the cursor row, before the loop can empty that very cell. If it is empty,
  // the part is cleared in all target rows, even those with a session of their own at the cursor;
  // otherwise FillRowPart decides row by row.
  const bool clearing = ValidSessionCell(CursorRow(dialog), s.cursorDay, s.currentPeriod) == 0;
  const bool anyMark = platform::ItemCheck(dialog, kPreferencesBox) == platform::CheckState::Checked;
  // The index is the session map row itself, not the position in the group list.
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (!rows[row]) continue;
    if (clearing) {
      for (int day = 0; day < model::DayCount(); ++day) {
        for (int period = 0; period < model::PeriodsPerDay(); ++period) {
          if (ButtonCovers(button, day, period)) StoreSessionCell(static_cast<int>(row), day, period, 0);
        }
      }
    } else {
      FillRowPart(button, static_cast<int>(row), anyMark);
    }
  }
  RepaintGrid(dialog);
}

void ShowSelectedCount(WindowHandle dialog) {
  platform::SetItemText(dialog, kSelectedCount,
                        std::to_string(platform::ListSelectedCount(SessionGroupBox(dialog))) + " " + services::LoadResString(kStrSelectedGroups));
}

void GroupSelectionChanged(WindowHandle dialog) {
  const int item = SessionCursorItem(dialog);
  const int row = SessionRowOfItem(item);
  // Kept in code page 1252 like the element description that may replace it, so that one
  // conversion back to UTF-8 serves both.
  std::string description = platform::Cp1252FromUtf8(services::LoadResString(ui::kStrNoGroup));
  if (row < model::ElementCount(model::kCountGroups)) {
    char text[512] = {};
    model::DescribeElement(row, model::kGroups, text);
    description = text;
  }
  platform::SetItemText(dialog, kGroupRowDescription, platform::Utf8From1252(description));
  // Comes before the count, which must include any range it selects.
  ui::ShiftSelectRange(dialog, item, kSessionGroupList);
  ShowSelectedCount(dialog);
  RepaintGrid(dialog);
}

void ToggleAllGroups(WindowHandle dialog) {
  const WindowHandle list = SessionGroupBox(dialog);
  // Selects everything only when nothing is selected. With 3 of 20 groups selected, the first
  // press clears them and the next selects all 20.
  platform::SelectListRange(list, 0, platform::ListCount(list) - 1, platform::ListSelectedCount(list) == 0);
  ShowSelectedCount(dialog);
  RepaintGrid(dialog);
}

// ---- Opening.

std::intptr_t OnCreateGroupSessions(WindowHandle dialog) {
  services::CentreDialog(dialog);
  ItacaSessionState& s = ItacaSessions();
  // With a single half in the day there is no morning or afternoon to tell apart, so both buttons
  // are disabled.
  const bool twoHalves = model::DayTables().dayHalfCount > 1;
  platform::EnableItem(dialog, kMorning, twoHalves);
  platform::EnableItem(dialog, kAfternoon, twoHalves);
  // The list must be filled before the starting item can be selected and given the caret.
  FillSessionGroupList(dialog);
  const WindowHandle list = SessionGroupBox(dialog);
  // The list follows the groups' display order, so the group index is turned into a position. A
  // starting group out of range opens on the first item.
  const int start = s.startGroup >= 0 && s.startGroup < model::ElementCount(model::kCountGroups)
                        ? model::OrderPositionOf(model::kGroups, s.startGroup)
                        : 0;
  platform::SetListSelected(list, start, true);
  platform::SetListCaret(list, start);
  MeasureGrid(dialog);
  s.topPeriod = 0;
  s.currentPeriod = 0;
  s.cursorDay = 0;
  // Needs the rows measured just above. With 12 periods and 8 visible it is 4, the last scroll
  // position; at 0 or less the scroll bar is disabled.
  const int hidden = model::PeriodsPerDay() - Grid().visibleRows;
  platform::SetScrollControl(platform::DialogItem(dialog, kPeriodScroll), 0, std::max(hidden, 0), 1, 0);
  platform::EnableItem(dialog, kPeriodScroll, hidden > 0);
  const WindowHandle grid = platform::DialogItem(dialog, kGrid);
  // The grid is a list with a single empty item as high as the control, so drawing that item
  // paints the whole week.
  platform::ListAddItem(grid, "");
  platform::SetListItemHeight(grid, platform::ClientRect(grid).bottom);
  platform::SetControlMouseFilter(grid, [dialog](const Message& m) { return GridMouse(dialog, m); });
  platform::SetControlKeyFilter(grid, [dialog](Message& m) { return GridKey(dialog, m); });
  services::ShellState().helpContextId = kGroupSessionsHelp;
  // Comes last, since it writes the descriptions and repaints from the cursor, selection and
  // measures set above.
  GroupSelectionChanged(dialog);
  return 0;
}

std::intptr_t OnGroupSessionsCommand(WindowHandle dialog, const Message& m) {
  switch (m.commandId) {
    case kSessionGroupList:
      if (m.notifyCode == platform::notify::kListSelChange) GroupSelectionChanged(dialog);
      return 1;
    case kGrid:
      if (m.notifyCode == platform::notify::kListDoubleClick) ChooseSessionForRow(dialog, CursorRow(dialog));
      return 1;
    case kSelectAll: ToggleAllGroups(dialog); return 1;
    case kRemoveSessions: RemoveCursorSession(dialog); return 1;
    case kAll:
    case kMorning:
    case kAfternoon:
    case kRow:
    case kColumn: FillPart(dialog, m.commandId); return 1;
    // The dialog ends with 1 when accepted and -1 when cancelled, the values RunElijaSesionHoraria
    // hands on.
    case 1:
      // Enter accepts only from "Aceptar" itself; the grid takes it to
      // choose a session, and elsewhere it does nothing.
      if (!platform::CommandFromEnterKey()) platform::EndDialog(dialog, 1);
      return 1;
    case 2: platform::EndDialog(dialog, -1); return 1;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
    default:
      if (ui::HandleListLayoutCommand(dialog, m.commandId, 157, true) == 1) platform::RedrawList(SessionGroupBox(dialog));
      return 0;
  }
}

std::intptr_t GroupSessionsProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateGroupSessions(m.window);
    case platform::Msg::MeasureItem:
      // Only the group list takes its height from the text; the grid's item gets its own height on
      // opening.
      if (m.measureItem != nullptr && m.measureItem->controlId == kSessionGroupList) m.measureItem->height = ui::ElementLists().textHeight;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem == nullptr) return 1;
      if (m.drawItem->controlId == kGrid) DrawSessionGrid(m.window, *m.drawItem);
      // A negative item stands for no row, so there is no name to draw.
      if (m.drawItem->controlId == kSessionGroupList && m.drawItem->item >= 0) {
        DrawCodeListRow(*m.drawItem, {{0, SessionRowName(SessionRowOfItem(m.drawItem->item))}});
      }
      return 1;
    case platform::Msg::VScroll: ScrollPeriods(m.window, m); return 1;
    case platform::Msg::Command: return OnGroupSessionsCommand(m.window, m);
    default: return 0;
  }
}

}  // namespace

// Gives 1 when accepted and -1 when cancelled. A dialog that could not be opened also gives -1, so
// a caller cannot tell it from cancelling.
int RunElijaSesionHoraria(WindowHandle owner) {
  const int result = services::RunDialogInModalLevel("ElijaSesionHoraria", owner, GroupSessionsProcedure);
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace interchange
