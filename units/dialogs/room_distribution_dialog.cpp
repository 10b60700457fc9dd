/*
 * Runs a modal dialog that shows how the rooms are used at one cell of the week and lets the user
 * move that cell with the mouse or the arrow keys. One static state holds the cell, the visible
 * periods and the entries without a room, since the window callbacks receive only a message. A
 * cell change passes through MoveCell and AfterCellChange, which refill the lists that depend on
 * the cell; a room change refills only the groups and repaints the grid. Room use is not stored:
 * each paint asks RoomUseAtCell again, and that call also rewrites the shared group marks.
 */
#include "units/dialogs/room_distribution_dialog.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/records/group_value.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "platform/window.h"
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
#include "ui/list_drawing.h"
#include "ui/notes_editor.h"
#include "units/dialogs/room_distribution.h"
#include "units/dialogs/room_row_texts.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kWeekGrid = 621;
constexpr int kWeekBar = 622;
constexpr int kMissingCount = 699;
constexpr int kMissingList = 700;
constexpr int kDistributionRooms = 200;
constexpr int kDistributionCellText = 102;
constexpr int kRoomGroups = 210;
constexpr int kDistributionDescription = 123;
constexpr int kGroupsTotal = 212;
constexpr int kDistributionSearchButton = 999;
constexpr int kDistributionHelpTopic = 31171;
constexpr int kDistributionStrTotal = 904;  // "Total: "
constexpr int kRoomColumnChars = 23;
constexpr int kGroupColumnChars = 17;
constexpr int kGridMargin = 4;
constexpr int kDistributionViewType = 19;
// Spanish weekday initials from Monday to Sunday, indexed by the day number of the cell.
constexpr const char* kDayLetters = "LMXJVSD";
constexpr unsigned kDistributionText = platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

// State of the single open dialog. The grid shows the periods from firstPeriod up to firstPeriod +
// visiblePeriods - 1. Row i of the missing list draws missing[i], so the vector and the list must
// be refilled together.
struct DistributionDialog {
  WindowHandle dialog = platform::kNoWindow;
  // Day in the upper bits and period in the low byte: 515 is 2 * 256 + 3, so day 2, period 3.
  int cell = 0;
  int firstPeriod = 0;
  int visiblePeriods = 1;
  std::vector<EntryAtCell> missing;
};
DistributionDialog& Distribution() {
  static DistributionDialog state;
  return state;
}

WindowHandle DistributionItem(int id) { return platform::DialogItem(Distribution().dialog, id); }
int Day() { return Distribution().cell >> 8; }
int Period() { return Distribution().cell & 0xFF; }
int DistributionCw() { return ui::ListCharWidth(); }
// Translates a list row to a room number through the display order; this holds because the rows
// are added in that order. A negative row, as with no selection, gives -1.
int RoomAt(int row) { return row < 0 ? -1 : model::ElementAtOrderPosition(model::kRooms, row); }
int SelectedRoom() { return RoomAt(platform::ListCurrent(DistributionItem(kDistributionRooms))); }
// Shared by the drawing, the title and the mouse test, so that a click lands on the row that was
// painted.
int GridCellHeight() { return ui::ElementLists().textHeight + 3; }

// Cuts the text at the row's right edge and draws nothing when no width is left, so callers may
// pass columns that run past the row.
void DistributionText(platform::Canvas& canvas, int left, int right, const platform::Rect& row, const std::string& text) {
  platform::Rect cell{left, row.top, std::min(right, row.right), row.bottom};
  if (cell.right > cell.left) canvas.DrawText(cell, text, kDistributionText);
}

// An element's code in its colours from x, `chars` wide.
void ColouredCode(platform::Canvas& canvas, const platform::Rect& row, int x, int chars, int kind, int element) {
  // A negative result means no colours were set for the element, so the window colours are used
  // instead.
  if (ui::SetElementColours(canvas, kind, model::OrderPositionOf(kind, element), kDistributionViewType) < 0) {
    services::SetSystemColours(canvas, ui::kStyleWindow);
  }
  const platform::Rect cell{x, row.top, std::min(x + chars * DistributionCw(), row.right), row.bottom};
  canvas.FillRect(cell, platform::SolidBrush(canvas.BackColour()));
  DistributionText(canvas, cell.left, cell.right, row, CodeLevelText(kind, element));
  // The window colours are put back so that plain text drawn next in the same row does not inherit
  // the element's colours.
  services::SetSystemColours(canvas, ui::kStyleWindow);
}

// Three decimals, so 1.5 becomes "1.500".
std::string Decimals(float value) {
  char text[32] = {};
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
  return text;
}

void ShowCurrentCell() {
  // The period's label is one Windows-1252 byte in the parameters, so it is converted to UTF-8
  // before display. For cell 515 the text is "DH:X-" and the label of period 3; the modulo keeps a
  // day number above 6 inside the seven letters.
  const char label = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + Period()]);
  platform::SetItemText(Distribution().dialog, kDistributionCellText,
                        std::string("DH:") + kDayLetters[Day() % 7] + "-" + platform::Utf8From1252(std::string(1, label)));
}

// Refills the vector and the list in step. The unit number given as item text is not what the user
// sees, since DrawMissingEntry paints the row from the vector. The position text is cleared
// because the reset leaves no row chosen.
void FillMissingList() {
  DistributionDialog& s = Distribution();
  s.missing = EntriesWithoutRoomAtCell(s.cell);
  platform::ListReset(DistributionItem(kMissingList));
  for (std::size_t i = 0; i < s.missing.size(); ++i) platform::ListAddItem(DistributionItem(kMissingList), std::to_string(s.missing[i].unit), static_cast<std::intptr_t>(i));
  platform::SetItemText(s.dialog, kMissingCount, "");
}

void FillRoomGroups() {
  DistributionDialog& s = Distribution();
  const WindowHandle list = DistributionItem(kRoomGroups);
  platform::ListReset(list);
  float total = 0.0F;
  const int room = SelectedRoom();
  // Row 0 and an empty selection have no groups to show: the list stays empty and the total reads
  // 0.000.
  if (platform::ListCurrent(DistributionItem(kDistributionRooms)) > 0 && room >= 0) {
    // Called for its marks, not its result. MarkedGroupsInOrder must follow at once, because
    // painting the room list or the grid calls RoomUseAtCell too and overwrites the marks.
    RoomUseAtCell(room, s.cell);
    for (int g : MarkedGroupsInOrder()) {
      platform::ListAddItem(list, std::to_string(g), g);
      total += model::GroupValue(g);
    }
  }
  platform::SetItemText(s.dialog, kGroupsTotal, services::LoadResString(kDistributionStrTotal) + Decimals(total));
}

// Expects the new cell to be stored already. The room list is only repainted, not refilled, since
// its rows read the cell while drawing; this keeps the chosen room.
void AfterCellChange() {
  platform::InvalidateWindow(DistributionItem(kWeekGrid));
  platform::InvalidateWindow(DistributionItem(kDistributionRooms));
  ShowCurrentCell();
  FillMissingList();
  FillRoomGroups();
}

// ---- Rows.

void DrawDistributionRoom(const platform::DrawItemInfo& item) {
  platform::Canvas& canvas = *item.canvas;
  const int room = RoomAt(item.item);
  const int cw = DistributionCw();
  ColouredCode(canvas, item.rect, item.rect.left, 12, model::kRooms, room);
  // Row 0 shows its code alone; no use is looked up for it.
  if (item.item <= 0 || room < 0) return;
  const int x = item.rect.left + 11 * cw;
  const int use = RoomUseAtCell(room, Distribution().cell);
  // For a multiple room the use is a number of classes, shown with the capacity summed over its
  // chain: 3 classes against a sum of 5 reads "3 (5)".
  if (model::GetRoomMaxClasses(room) != 0) {
    DistributionText(canvas, x, item.rect.right, item.rect, std::to_string(use) + " (" + std::to_string(model::SumRoomMaxClassesOverChain(room)) + ")");
    return;
  }
  // Undoes the subject coding: 262144 / 65536 - 1 gives subject 3. The added one keeps subject 0
  // (65536) apart from the group numbers. A free room is negative, passes both tests and leaves
  // the column blank.
  if (use >= kSubjectUse) {
    ColouredCode(canvas, item.rect, x, 6, model::kSubjects, use / kSubjectUse - 1);
  } else if (use >= 0) {
    ColouredCode(canvas, item.rect, x, 6, model::kGroups, use);
  }
  const int associated = model::GetAssociatedMultipleRoom(room);
  if (associated > 0) ColouredCode(canvas, item.rect, x + 6 * cw, 6, model::kRooms, associated);
}

void DrawMissingEntry(const platform::DrawItemInfo& item) {
  const DistributionDialog& s = Distribution();
  if (item.item >= static_cast<int>(s.missing.size())) return;
  platform::Canvas& canvas = *item.canvas;
  const EntryAtCell at = s.missing[static_cast<std::size_t>(item.item)];
  // EntryAtCell stores the entry's position within the unit, so the walk counts entries until it
  // reaches that one. The counter has to advance on every visit, also on those that return early.
  int index = 0;
  model::ForEachUnitEntry(at.unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    if (index++ != at.entry) return;
    const int cw = DistributionCw();
    ColouredCode(canvas, item.rect, item.rect.left, 11, model::kSubjects, e.subject);
    ColouredCode(canvas, item.rect, item.rect.left + 11 * cw, 11, model::kTeachers, e.teacher);
    ColouredCode(canvas, item.rect, item.rect.left + 22 * cw, 11, model::kRooms, e.room);
    int x = item.rect.left + 33 * cw;
    // An entry without groups shows those of the next entry that has some. The search stops at the
    // last entry, before the end word, so it does not run out of the unit.
    model::ConstWords groups = entry;
    while (model::EntryHasNoGroups(groups) && model::WordAt(model::NextEntry(groups), 0) != model::kEndWord) groups = model::NextEntry(groups);
    model::ForEachGroupOfEntry(groups, [&](model::ConstWords, int g) {
      // A group that does not fit whole is left out. The return ends only this callback, but x no
      // longer advances, so the later groups are left out as well.
      if (x + 6 * cw > item.rect.right) return;
      ColouredCode(canvas, item.rect, x, 6, model::kGroups, g);
      x += 6 * cw;
    });
  });
}

void DrawGroupValue(const platform::DrawItemInfo& item) {
  // FillRoomGroups stored the group number as item data, so the row needs no lookup by position.
  const int group = static_cast<int>(platform::ListItemData(item.control, item.item));
  ColouredCode(*item.canvas, item.rect, item.rect.left, 11, model::kGroups, group);
  DistributionText(*item.canvas, item.rect.left + 11 * DistributionCw(), item.rect.right, item.rect, Decimals(model::GroupValue(group)));
}

// ---- The week grid of the selected room.

struct GridMetrics {
  int cellWidth = 1;
  int cellHeight = 1;
};
// Worked out from the client size on each call. A client 288 wide with 5 days gives (288 - 8) / 5
// = 56 pixels a day. The lower bounds of 1 avoid a division by zero here and in OnGridMouse.
GridMetrics Metrics() {
  const platform::Rect client = platform::ClientRect(DistributionItem(kWeekGrid));
  return {std::max((client.right - 2 * kGridMargin) / std::max(model::DayCount(), 1), 1), GridCellHeight()};
}

// The title line, then a row per visible period: the room's use at each
// cell, the current cell highlighted. Returns the cells in use.
int DrawRoomWeek(platform::Canvas& canvas, const platform::Rect& area) {
  const DistributionDialog& s = Distribution();
  const GridMetrics m = Metrics();
  const int room = SelectedRoom();
  int used = 0;
  services::SetSystemColours(canvas, ui::kStyleWindow);
  canvas.FillRect(area, platform::SolidBrush(canvas.BackColour()));
  for (int day = 0; day < model::DayCount(); ++day) {
    // Hidden periods are examined too, because the returned count covers the whole week and not
    // just the visible rows.
    for (int p = 0; p < model::PeriodsPerDay(); ++p) {
      const int use = room > 0 ? RoomUseAtCell(room, (day << 8) | p) : kRoomFree;
      // The two kinds of room report "free" differently: a multiple room by a count of 0, an
      // ordinary one by kRoomFree.
      const bool inUse = model::GetRoomMaxClasses(room) != 0 ? use > 0 : use != kRoomFree;
      used += inUse ? 1 : 0;
      if (p < s.firstPeriod || p >= s.firstPeriod + s.visiblePeriods) continue;
      const int left = area.left + kGridMargin + day * m.cellWidth;
      // The added row leaves space for the title. With firstPeriod 2 and cells 16 high, period 3
      // starts 32 pixels below the top.
      const int top = area.top + (p - s.firstPeriod + 1) * m.cellHeight;
      const platform::Rect cell{left, top, left + m.cellWidth - 1, top + m.cellHeight - 1};
      const bool current = day == Day() && p == Period();
      services::SetSystemColours(canvas, current ? ui::kStyleHighlight : ui::kStyleWindow);
      canvas.FillRect(cell, platform::SolidBrush(canvas.BackColour()));
      std::string text;
      if (inUse && model::GetRoomMaxClasses(room) != 0) text = std::to_string(use);
      if (inUse && model::GetRoomMaxClasses(room) == 0) {
        text = use >= kSubjectUse ? ui::ElementAbbreviation(model::kSubjects, use / kSubjectUse - 1) : ui::ElementAbbreviation(model::kGroups, use);
      }
      DistributionText(canvas, cell.left + 2, cell.right, cell, platform::Utf8From1252(text));
    }
  }
  services::SetSystemColours(canvas, ui::kStyleWindow);
  return used;
}

// The two numbers after "T:" depend on the room: its own capacity and that of its chain for a
// multiple room, otherwise the cells in use and the first of the room's element totals.
void DrawWeekTitle(platform::Canvas& canvas, const platform::Rect& area, int used) {
  const int room = SelectedRoom();
  if (room < 0) return;
  std::string title = CodeLevelText(model::kRooms, room);
  if (room != 0) {
    const bool multiple = model::GetRoomMaxClasses(room) != 0;
    const int x = multiple ? model::GetRoomMaxClasses(room) : used;
    model::ElementTotals totals;
    model::CountElementTotals(model::kRooms, room, &totals, 0, nullptr);
    const int y = multiple ? model::SumRoomMaxClassesOverChain(room) : totals.values[0];
    title += " (T:" + std::to_string(x) + "-" + std::to_string(y) + ")";
  }
  DistributionText(canvas, area.left + kGridMargin, area.right, {area.left, area.top, area.right, area.top + GridCellHeight()}, title);
}

void SetUpWeekGrid() {
  DistributionDialog& s = Distribution();
  const platform::Rect client = platform::ClientRect(DistributionItem(kWeekGrid));
  const int periods = std::max(model::PeriodsPerDay(), 1);
  // Two rows fewer than fit are used for periods, which leaves the title its row. A client 200
  // high with cells of 16 holds 12 rows, so 10 periods show; of 12 periods 2 are hidden, and a
  // current period 11 gives firstPeriod 2.
  s.visiblePeriods = std::clamp(client.bottom / GridCellHeight() - 2, 1, periods);
  s.firstPeriod = std::clamp(Period() - s.visiblePeriods + 1, 0, std::max(periods - s.visiblePeriods, 0));
  const int hidden = periods - s.visiblePeriods;
  platform::SetScrollControl(DistributionItem(kWeekBar), 0, std::max(hidden, 0), 1, s.firstPeriod);
  platform::EnableItem(s.dialog, kWeekBar, hidden > 0);
}

// Stops at the edges of the week instead of wrapping round, so callers may pass a day or period
// one step outside. The visible rows shift just enough to show the cell: with 10 rows from period
// 0, moving to period 10 makes firstPeriod 1.
void MoveCell(int day, int period) {
  DistributionDialog& s = Distribution();
  day = std::clamp(day, 0, std::max(model::DayCount() - 1, 0));
  period = std::clamp(period, 0, std::max(model::PeriodsPerDay() - 1, 0));
  s.cell = (day << 8) | period;
  if (period < s.firstPeriod) s.firstPeriod = period;
  if (period >= s.firstPeriod + s.visiblePeriods) s.firstPeriod = period - s.visiblePeriods + 1;
  platform::SetScrollControlPosition(DistributionItem(kWeekBar), s.firstPeriod);
  AfterCellChange();
}

bool OnGridMouse(const platform::Message& m) {
  if (m.id != platform::Msg::LeftButtonDown) return false;
  const DistributionDialog& s = Distribution();
  const GridMetrics g = Metrics();
  const int day = (m.point.x - kGridMargin) / g.cellWidth;
  const int row = m.point.y / g.cellHeight - 1;
  // The margin is tested on its own because integer division rounds towards zero, so a point just
  // left of the grid would otherwise count as day 0. A click on the title gives row -1 and is
  // ignored.
  if (m.point.x >= kGridMargin && day < model::DayCount() && row >= 0 && row < s.visiblePeriods) MoveCell(day, s.firstPeriod + row);
  return true;
}

bool OnGridKey(platform::Message& m) {
  if (m.id != platform::Msg::KeyDown) return false;
  switch (m.key) {
    case platform::key::kLeft: MoveCell(Day() - 1, Period()); return true;
    case platform::key::kRight: MoveCell(Day() + 1, Period()); return true;
    case platform::key::kUp: MoveCell(Day(), Period() - 1); return true;
    case platform::key::kDown: MoveCell(Day(), Period() + 1); return true;
    default: return false;
  }
}

// Moves the visible rows but not the current cell, which may go out of sight until the next
// MoveCell. The lists depend on the cell alone and need no refill.
void ScrollWeek(platform::ScrollCode code, int thumb) {
  DistributionDialog& s = Distribution();
  const int hidden = std::max(model::PeriodsPerDay() - s.visiblePeriods, 0);
  int first = s.firstPeriod;
  switch (code) {
    case platform::ScrollCode::LineUp: --first; break;
    case platform::ScrollCode::LineDown: ++first; break;
    case platform::ScrollCode::PageUp: first -= s.visiblePeriods; break;
    case platform::ScrollCode::PageDown: first += s.visiblePeriods; break;
    case platform::ScrollCode::ThumbPosition: case platform::ScrollCode::ThumbTrack: first = thumb; break;
    default: break;
  }
  // The steps above may overshoot either end; this one clamp brings them all back into range.
  s.firstPeriod = std::clamp(first, 0, hidden);
  platform::SetScrollControlPosition(DistributionItem(kWeekBar), s.firstPeriod);
  platform::InvalidateWindow(DistributionItem(kWeekGrid));
}

// ---- The dialog.

std::intptr_t OnCreateDistribution(WindowHandle dialog) {
  DistributionDialog& s = Distribution();
  // Stored before anything else, because DistributionItem finds each control through this handle.
  s.dialog = dialog;
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  for (int id : {kDistributionRooms, kRoomGroups, kMissingList}) platform::SetControlFont(DistributionItem(id), services::ShellState().fonts.listFont);
  platform::SetListColumnWidth(DistributionItem(kDistributionRooms), kRoomColumnChars * DistributionCw());
  platform::SetListColumnWidth(DistributionItem(kRoomGroups), kGroupColumnChars * DistributionCw());
  SetUpWeekGrid();
  platform::SetControlMouseFilter(DistributionItem(kWeekGrid), OnGridMouse);
  platform::SetControlKeyFilter(DistributionItem(kWeekGrid), OnGridKey);
  ShowCurrentCell();
  FillMissingList();
  const int rooms = model::ElementCountOfKind(model::kRooms);
  for (int position = 0; position < rooms; ++position) platform::ListAddItem(DistributionItem(kDistributionRooms), std::to_string(RoomAt(position)), RoomAt(position));
  if (rooms > 0) {
    platform::SetListCurrent(DistributionItem(kDistributionRooms), 0);
    FillRoomGroups();
  }
  return 1;
}

void OnDistributionCommand(const platform::Message& m) {
  DistributionDialog& s = Distribution();
  switch (m.commandId) {
    case kDistributionRooms:
      if (m.notifyCode != platform::notify::kListSelChange) return;
      // The list of missing entries is left alone here: it depends on the cell, not on the chosen
      // room.
      platform::SetItemText(s.dialog, kDistributionDescription, ElementDescriptionText(model::kRooms, SelectedRoom()));
      FillRoomGroups();
      platform::InvalidateWindow(DistributionItem(kWeekGrid));
      return;
    case kMissingList:
      if (m.notifyCode == platform::notify::kListSelChange) {
        platform::SetItemText(s.dialog, kMissingCount, std::to_string(platform::ListCurrent(DistributionItem(kMissingList)) + 1));
      }
      return;
    case kDistributionSearchButton:
    case ui::kSearchKey: ui::SelectListItemByKey(s.dialog, kDistributionRooms, model::kRooms, false); return;
    case ui::kNotesKey: ui::ToggleNotesEditor(); return;
    case services::kHelpCommand: services::OpenHelpTopic(kDistributionHelpTopic); return;
    // Both standard buttons, and so Enter and Escape, close the dialog with the same result, which
    // OpenDistribucionAulas ignores.
    case 1:
    case 2: platform::EndDialog(s.dialog, -2); return;
    default: return;
  }
}

void DrawDistributionItem(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.action == platform::itemaction::kFocus) return;
  platform::Canvas& canvas = *item.canvas;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  if (item.controlId == kWeekGrid) {
    // DrawRoomWeek runs first, as the argument. It clears the whole area and supplies the count,
    // so the title drawn afterwards is not wiped out.
    DrawWeekTitle(canvas, item.rect, DrawRoomWeek(canvas, item.rect));
    return;
  }
  if (item.item < 0) return;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  // The highlight stays visible only where the row drawing does not paint over it, since
  // ColouredCode fills its own background.
  services::SetSystemColours(canvas, selected ? ui::kStyleHighlight : ui::kStyleWindow);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  if (item.controlId == kDistributionRooms) DrawDistributionRoom(item);
  if (item.controlId == kMissingList) DrawMissingEntry(item);
  if (item.controlId == kRoomGroups) DrawGroupValue(item);
}

std::intptr_t DistribucionAulasDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateDistribution(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = ui::ElementLists().textHeight + 1;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawDistributionItem(*m.drawItem);
      return 1;
    case platform::Msg::VScroll:
      if (platform::WindowId(m.control) == kWeekBar) ScrollWeek(m.scrollCode, m.scrollPosition);
      return 1;
    case platform::Msg::Command: OnDistributionCommand(m); return 1;
    default: return 0;
  }
}

}  // namespace

void OpenDistribucionAulas(WindowHandle owner, int cell) {
  DistributionDialog& s = Distribution();
  s = DistributionDialog{};
  s.cell = cell;
  services::RunDialogInModalLevel("DistribucionAulas", owner, DistribucionAulasDlgProc);
  // Drops the closed window's handle and the list of entries, so nothing stale remains in the
  // static state.
  s = DistributionDialog{};
}

}  // namespace units
