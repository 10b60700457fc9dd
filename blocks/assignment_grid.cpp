// The window of "Asignación de profesores a los grupos" (ProgHorAsgPro): the
// list of groups with four numbers per summary (minimum, cells at the
// minimum, free mornings and free afternoons still needed), sortable by each
// measure and searchable by name, and beside it the week of the chosen group
// (ProgHorHAsgPro) with the class hours that could be taught in each cell.
#include "blocks/assignment_grid.h"

#include <algorithm>
#include <string>

#include "files/files.h"
#include "model/lists/teacher_assignment.h"
#include "model/model.h"
#include "model/records/element_texts.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/command_table.h"
#include "services/fixed_texts.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/child_windows.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"
#include "ui/wheel_scrolling.h"

namespace blocks {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr const char* kAsgFrameClass = "ProgHorAsgPro";
constexpr const char* kAsgGridClass = "ProgHorHAsgPro";
constexpr int kStrAsgCaption = 538;
constexpr int kStrAsgLegend = 539;
constexpr int kStrAsgCurrent = 540;
constexpr int kStrAsgPrevious = 541;
constexpr int kAsgCurrentLabel = 100;
constexpr int kAsgPreviousLabel = 101;
constexpr int kAsgOpenCommand = 1141;
constexpr int kAsgHelpAssign = 1123;
constexpr int kCmdAsgSave = 1499;
constexpr int kCmdAsgSaveAs = 1004;
constexpr int kCmdAsgSaveDays = 1251;
constexpr int kCmdAsgClose = 1500;
constexpr int kCmdAsgFirstSort = 1502;
constexpr int kCmdAsgHalfDaysSort = 1504;
constexpr int kCmdAsgPreviousSort = 1505;
constexpr int kCmdAsgPreviousHalfDaysSort = 1506;
constexpr int kCmdAsgSearch = 1538;
constexpr int kAsgTimetableKind = 6;
constexpr int kAsgDaysKind = 4;
constexpr int kAsgFileSave = 1;
constexpr int kAsgFileSaveAs = 3;
constexpr int kAsgSelectedStyle = 1;
constexpr int kAsgPlainStyle = 0;
constexpr unsigned kAsgText = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

// The current sort, 0-4: commands 1502-1506. The week's first period and
// rows shown are the report grid's first row and visible rows.
int& CurrentSort() {
  static int sort = 0;
  return sort;
}

bool ViewMode() { return model::AutoAssign().mode == model::kAutoViewMode; }
bool SingleShift() { return model::DayTables().dayHalfCount < 2; }
WindowHandle AsgFrame() { return services::ShellState().workWindow; }
WindowHandle AsgChild(int id) { return platform::ChildById(AsgFrame(), id); }
int AsgCharWidth() { return std::max(1, ui::ElementLists().charWidth); }
int LineHeight() { return std::max(1, services::ShellState().fonts.fixedLineHeight); }
int CellHeight() { return LineHeight() + 3; }
int CellWidth() { return services::ShellState().fonts.fixedCharWidth * 4 + 3; }

reports::ReportWindowSpec AssignmentSpec() {
  reports::ReportWindowSpec spec;
  spec.className = kAsgFrameClass;
  spec.caption = services::LoadResString(kStrAsgCaption);
  spec.style = platform::kStyleOverlappedWindow | platform::kStyleClipChildren;
  spec.placementRecord = kAssignmentPlacementRecord;
  spec.command = kAsgOpenCommand;
  spec.accelerators = kAsgFrameClass;
  return spec;
}

// The group of the selected row, -1 when none.
int ChosenGroup() {
  const int row = platform::ListCurrent(AsgChild(kAssignmentGroupList));
  const std::vector<std::uint16_t>& order = model::AutoAssign().groupOrder;
  return row < 0 || row >= static_cast<int>(order.size()) ? -1 : order[static_cast<std::size_t>(row)];
}

// ---- The cell grid ----

void OnSizeGrid(WindowHandle grid) {
  const int periods = model::PeriodsPerDay();
  const int fit = (platform::ClientRect(grid).bottom - LineHeight() - platform::ScrollBarThickness() - 4) / CellHeight() - 1;
  const int rows = std::clamp(fit, 1, std::max(1, periods));
  reports::SetGroupWeekRows(grid, rows, std::max(0, periods - rows));
}

void DrawCellCounts(platform::Canvas& canvas, int width) {
  const reports::ReportGrid& s = reports::CurrentReportGrid();
  const int days = model::DayCount();
  const int periods = model::PeriodsPerDay();
  const int cell = CellWidth();
  const int pitch = CellHeight();
  const int x0 = std::max(AsgCharWidth() + 3, (width - days * cell) / 2);
  const int y0 = 2;
  canvas.SelectFont(services::ShellState().fonts.fixedFont);
  services::SetSystemColours(canvas, kAsgPlainStyle);
  ui::DrawDayHourGrid(canvas, x0, y0, cell, pitch, days, s.visibleRows, 0, s.firstRow);
  const int group = ChosenGroup();
  if (group < 0 || static_cast<std::size_t>(group) >= model::AutoAssign().stats.size()) return;
  reports::ShowChosenGroupFields(AsgFrame(), group);
  const model::GroupAssignRecord& r = model::AutoAssign().stats[static_cast<std::size_t>(group)];
  for (int d = 0; d < days; ++d) {
    for (int row = 0; row < s.visibleRows && s.firstRow + row < periods; ++row) {
      const int count = r.cells[static_cast<std::size_t>(d * periods + s.firstRow + row)];
      if (count == model::kUnavailableCell) continue;
      platform::Rect box{x0 + d * cell + 1, y0 + row * pitch + 1, x0 + (d + 1) * cell, y0 + (row + 1) * pitch};
      canvas.DrawText(box, std::to_string(count), kAsgText | platform::kTextCentre);
    }
  }
}

void SetAssignmentHelp() {
  services::ShellState().helpContextId = ViewMode() ? kAsgOpenCommand : kAsgHelpAssign;
}

std::intptr_t ProgHorHAsgProWndProc(const Message& m) {
  if (reports::HandleGroupWeekPaneMessage(m, OnSizeGrid, DrawCellCounts)) return 0;
  switch (m.id) {
    case Msg::SetFocus: SetAssignmentHelp(); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

// ---- The group list ----

void DrawSummary(platform::Canvas& canvas, const model::GroupSummary& s, int x, const platform::Rect& row, bool greyHalfDays) {
  const int w = AsgCharWidth();
  const int values[] = {s.minimum, 255 - s.countComplement, s.mornings, s.afternoons};
  for (int i = 0; i < 4; ++i) {
    if (i == 2 && greyHalfDays) canvas.SetTextColour(platform::SystemColour(platform::SysColour::GreyText));
    platform::Rect box{x + 4 * i * w, row.top, x + (4 * i + 3) * w, row.bottom};
    ui::DrawNumberCentred(canvas, box, static_cast<std::uint32_t>(std::max(values[i], 0)));
  }
}

void DrawAssignmentGroupRow(const platform::DrawItemInfo& item) {
  const std::vector<std::uint16_t>& order = model::AutoAssign().groupOrder;
  if (item.canvas == nullptr || item.item < 0 || item.item >= static_cast<int>(order.size())) return;
  platform::Canvas& canvas = *item.canvas;
  const int group = order[static_cast<std::size_t>(item.item)];
  const model::GroupAssignRecord& r = model::AutoAssign().stats[group];
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  const int w = AsgCharWidth();
  reports::BeginGroupRow(item, group, model::OrderPositionOf(model::kGroups, group), {21 * w / 2, 21 * w / 2, 11 * w / 2, 21 * w / 2});
  const bool grey = SingleShift() && !selected;
  DrawSummary(canvas, r.current, item.rect.left + 11 * w, item.rect, grey);
  if (!ViewMode()) {
    services::SetSystemColours(canvas, selected ? kAsgSelectedStyle : kAsgPlainStyle);
    DrawSummary(canvas, r.previous, item.rect.left + 27 * w, item.rect, grey);
  }
  reports::EndGroupRow(item);
}

void FillAssignmentGroupList(int group) {
  const WindowHandle list = AsgChild(kAssignmentGroupList);
  platform::ListReset(list);
  const std::vector<std::uint16_t>& order = model::AutoAssign().groupOrder;
  int selected = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    platform::ListAddItem(list, reports::GroupCodeLevel(order[i]));
    if (order[i] == group) selected = static_cast<int>(i);
  }
  if (!order.empty()) {
    platform::SetListCurrent(list, selected);
    platform::SetListTopIndex(list, selected);
  }
  platform::InvalidateWindow(AsgFrame());
  platform::InvalidateWindow(AsgChild(kAssignmentCellGrid));
}

// ---- The frame ----

void OnCreateAssignmentFrame(WindowHandle frame) {
  using platform::ControlKind;
  reports::GroupWeekChildren children;
  children.legend = kStrAsgLegend;
  children.paneClass = kAsgGridClass;
  children.paneStyle = platform::kStyleVScroll | platform::kStyleHScroll;
  children.itemHeight = ui::ElementLists().textHeight * 9 / 8;
  reports::CreateGroupWeekChildren(frame, children);
  ui::MakeChildControl(frame, ControlKind::Static, "STATIC", kAsgCurrentLabel, platform::kStaticLeft, services::LoadResString(kStrAsgCurrent));
  if (!ViewMode()) {
    ui::MakeChildControl(frame, ControlKind::Static, "STATIC", kAsgPreviousLabel, platform::kStaticLeft, services::LoadResString(kStrAsgPrevious));
  }
}

void OnSizeAssignmentFrame(WindowHandle frame) {
  const platform::Rect client = platform::ClientRect(frame);
  const int w = AsgCharWidth();
  const int h = ui::ElementLists().textHeight;
  const int height = std::max(client.bottom, 8 * h);
  const int listLeft = ViewMode() ? 10 * w : 0;
  const int listWidth = ViewMode() ? 29 * w : 45 * w;
  auto place = [frame](int id, int x, int y, int width, int tall) {
    platform::MoveWindowTo(platform::ChildById(frame, id), {x, y, x + width, y + tall});
  };
  place(reports::kGroupWeekLabel, listLeft, 0, 9 * w, h + 2);
  place(kAsgCurrentLabel, listLeft + 9 * w, 0, 15 * w, h + 2);
  place(kAsgPreviousLabel, 26 * w, 0, 12 * w, h + 2);
  place(reports::kGroupWeekNumber, ViewMode() ? 34 * w : 38 * w, 0, 4 * w, h + 2);
  place(kAssignmentGroupList, listLeft, h + 2, listWidth, height - 3 * h);
  place(reports::kGroupWeekLegend, 0, height - 3 * h / 2, std::max(client.right, 60 * w), 3 * h / 2);
  const int spanLeft = 45 * w;
  const int spanWidth = std::max(client.right - spanLeft, 55 * w);
  place(reports::kGroupWeekDescription, spanLeft, 0, spanWidth, h + 2);
  place(kAssignmentCellGrid, spanLeft, h + 2, spanWidth, height - 3 * h);
}

// A sort: its menu check, the list in the new order on the same group.
void SortAssignmentList(int command) {
  const platform::MenuHandle menu = platform::WindowMenu(AsgFrame());
  platform::CheckMenuItem(menu, platform::MenuItemRef::Id(kCmdAsgFirstSort + CurrentSort()), false);
  platform::CheckMenuItem(menu, platform::MenuItemRef::Id(command), true);
  const int group = ChosenGroup();
  CurrentSort() = command - kCmdAsgFirstSort;
  model::SortGroupsByStats(CurrentSort());
  FillAssignmentGroupList(group);
}

void SearchAssignmentGroup(WindowHandle frame) {
  const WindowHandle list = AsgChild(kAssignmentGroupList);
  const std::vector<std::uint16_t>& order = model::AutoAssign().groupOrder;
  std::vector<std::int16_t> keys(order.begin(), order.end());
  const int found = reports::SearchReportListByName(model::kGroups, std::max(platform::ListCurrent(list), 0),
                                                    static_cast<int>(keys.size()), keys.data(), frame);
  if (found < 0) return;
  platform::SetListCurrent(list, found);
  platform::InvalidateWindow(AsgChild(kAssignmentCellGrid));
}

bool SortCommandEnabled(int id) {
  if (id != kCmdAsgHalfDaysSort && id != kCmdAsgPreviousHalfDaysSort) return true;
  return !SingleShift();
}

void SortFromMenu(WindowHandle, int id) {
  if ((!ViewMode() || id < kCmdAsgPreviousSort) && SortCommandEnabled(id)) SortAssignmentList(id);
}

using AssignmentHandler = void (*)(WindowHandle frame, int id);
constexpr services::CommandHandler<AssignmentHandler> kAssignmentCommands[] = {
    {kCmdAsgFirstSort, SortFromMenu, kCmdAsgPreviousHalfDaysSort},
    {kCmdAsgSave, [](WindowHandle frame, int) { files::ChooseDataFile(frame, kAsgTimetableKind, kAsgFileSave); }},
    {kCmdAsgSaveAs, [](WindowHandle frame, int) { files::ChooseDataFile(frame, kAsgTimetableKind, kAsgFileSaveAs); }},
    {kCmdAsgSaveDays, [](WindowHandle frame, int) { files::ChooseDataFile(frame, kAsgDaysKind, kAsgFileSaveAs); }},
    {kCmdAsgClose, [](WindowHandle frame, int) { platform::PostMsg(frame, reports::ReportCloseMessage()); }},
    {kCmdAsgSearch, [](WindowHandle frame, int) { SearchAssignmentGroup(frame); }},
};

void OnAssignmentCommand(const Message& m) {
  if (reports::HandleGroupWeekCommand(m)) return;
  services::RunCommandHandler(kAssignmentCommands, m.commandId, m.window, m.commandId);
}

void PrepareAssignmentMenu(WindowHandle frame) {
  const platform::MenuHandle menu = platform::WindowMenu(frame);
  const auto grey = [menu](int id, bool on) {
    platform::EnableMenuItem(menu, platform::MenuItemRef::Id(id), on ? platform::ItemEnable::Grey : platform::ItemEnable::Enabled);
  };
  grey(kCmdAsgSave, services::ShellState().currentFilePath.empty());
  platform::CheckMenuItem(menu, platform::MenuItemRef::Id(kCmdAsgFirstSort), true);
  if (ViewMode()) {
    platform::RemoveMenuItem(menu, platform::MenuItemRef::Id(kCmdAsgPreviousSort));
    platform::RemoveMenuItem(menu, platform::MenuItemRef::Id(kCmdAsgPreviousHalfDaysSort));
  } else {
    grey(kCmdAsgPreviousHalfDaysSort, SingleShift());
  }
  grey(kCmdAsgHalfDaysSort, SingleShift());
  platform::RedrawMenuBar(frame);
}

std::intptr_t ProgHorAsgProWndProc(const Message& m) {
  std::intptr_t result = 0;
  if (HandleReportWindowMessage(m, AssignmentSpec(), result)) return result;
  switch (m.id) {
    case Msg::Create: OnCreateAssignmentFrame(m.window); return 0;
    case Msg::Size: OnSizeAssignmentFrame(m.window); return 0;
    case Msg::DrawItem:
      if (m.drawItem != nullptr) DrawAssignmentGroupRow(*m.drawItem);
      return 1;
    case Msg::Command: OnAssignmentCommand(m); return 0;
    case Msg::SetFocus:
      SetAssignmentHelp();
      platform::GiveFocus(AsgChild(kAssignmentGroupList));
      return 0;
    case Msg::Close: reports::CloseReportWindow(m.window, AssignmentSpec()); return 0;
    case Msg::Destroy:
      reports::ForgetReportWindow();
      model::FreeAutoAssignTables(true);
      return 0;
    default: return platform::DefaultProcedure(m);
  }
}

bool RegisterAssignmentClasses() {
  return reports::RegisterReportFrameClass(kAsgFrameClass, ProgHorAsgProWndProc, kAsgFrameClass) &&
         reports::RegisterReportFrameClass(kAsgGridClass, ProgHorHAsgProWndProc, "");
}

}  // namespace

void OpenAssignmentGrid() {
  if (!RegisterAssignmentClasses()) {
    model::FreeAutoAssignTables(true);
    return;
  }
  CurrentSort() = 0;
  reports::ReportGrid& g = reports::CurrentReportGrid();
  g.firstRow = 0;
  g.visibleRows = 1;
  g.verticalRange = 0;
  const WindowHandle frame = reports::CreateReportWindow(AssignmentSpec());
  if (frame == platform::kNoWindow) {
    model::FreeAutoAssignTables(true);
    return;
  }
  PrepareAssignmentMenu(frame);
  const std::vector<std::uint16_t>& order = model::AutoAssign().groupOrder;
  FillAssignmentGroupList(order.empty() ? -1 : order.front());
  platform::GiveFocus(AsgChild(kAssignmentGroupList));
}

bool AssignmentGridCommandBuilt(int id) {
  return reports::GroupWeekCommandBuilt(id) || services::FindCommandHandler(kAssignmentCommands, id) != nullptr;
}

}  // namespace blocks
