// The window of "Posibilidades grupos": the frame (ProgPosGru) with the list
// of groups and their four counts, the description and number of the chosen
// group and the legend; and the week of the chosen group (ProgHorPosGru),
// each free cell with the number of its unplaced units that fit there.
#include <algorithm>
#include <array>
#include <string>
#include <tuple>

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/element_texts.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/group_possibilities.h"
#include "reports/group_possibilities_window.h"
#include "reports/preferences_report_window.h"
#include "reports/report_grid.h"
#include "reports/report_grid_window.h"
#include "reports/report_window_frame.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "services/fixed_texts.h"
#include "services/system_colours.h"
#include "services/byte_fields.h"
#include "ui/child_windows.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"
#include "ui/text_search_dialog.h"
#include "ui/wheel_scrolling.h"

namespace reports {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr const char* kFrameClass = "ProgPosGru";
constexpr const char* kGridClass = "ProgHorPosGru";
constexpr int kStrPossibilitiesCaption = 558;
constexpr int kStrGroupsLabel = 530;
constexpr int kStrPossibilityLegend = 559;
constexpr int kGroupsLabel = 99;
constexpr int kNumberField = 102;
constexpr int kLegendField = 103;
constexpr int kDescriptionField = 104;
constexpr int kSearchCommand = 1244;
constexpr int kGridUpCommand = 903;
constexpr int kGridDownCommand = 904;
constexpr int kCellChars = 4;
constexpr int kSelectedStyle = 1;
constexpr int kPlainStyle = 0;
constexpr int kMaxUnplaced = 250;
constexpr int kCodeColumns = 11;  // the row's characters that take the group's colours
constexpr unsigned kPossibilityText = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

WindowHandle PossibilityFrame() { return services::ShellState().workWindow; }
WindowHandle Child(int id) { return platform::ChildById(PossibilityFrame(), id); }

int Pitch() { return services::ShellState().fonts.fixedLineHeight + 3; }
int CellWidth() { return kCellChars * services::ShellState().fonts.fixedCharWidth + 3; }

// The group of the chosen list row, -1 when none.
int ChosenGroup() {
  const int row = platform::ListCurrent(Child(kPossibilityGroupList));
  return row < 0 ? -1 : model::ElementAtOrderPosition(model::kGroups, row);
}

ReportWindowSpec PossibilitiesSpec() {
  ReportWindowSpec spec;
  spec.className = kFrameClass;
  spec.caption = services::LoadResString(kStrPossibilitiesCaption);
  spec.style = platform::kStyleOverlappedWindow | platform::kStyleClipChildren;
  spec.placementRecord = kGroupPossibilitiesPlacementRecord;
  spec.command = kGroupPossibilitiesCommand;
  spec.accelerators = kGridClass;
  return spec;
}

std::string GroupCodeLevelText(int group) {
  char text[16] = {};
  model::FormatCodeLevel(model::kGroups, group, text);
  return platform::Utf8From1252(std::string(text, 10));
}

// ---- The cell grid ----

// Moves the shared first row of the report grid; the grid repaints.
void ScrollGridTo(WindowHandle grid, int row) {
  ReportGrid& g = CurrentReportGrid();
  row = std::clamp(row, 0, g.verticalRange);
  if (row == g.firstRow) return;
  g.firstRow = row;
  platform::SetScrollBarPosition(grid, platform::ScrollBarKind::Vertical, row);
  platform::InvalidateWindow(grid);
}

void OnSizeGrid(WindowHandle grid) {
  ReportGrid& g = CurrentReportGrid();
  g.visibleRows = std::max(1, platform::ClientRect(grid).bottom / Pitch());
  g.verticalRange = std::max(0, model::PeriodsPerDay() + 3 - g.visibleRows);
  g.firstRow = std::min(g.firstRow, g.verticalRange);
  platform::ScrollBarState bar;
  bar.maximum = g.verticalRange;
  bar.position = g.firstRow;
  platform::SetScrollBar(grid, platform::ScrollBarKind::Vertical, bar);
}

void OnGridScroll(const Message& m) {
  const ReportGrid& g = CurrentReportGrid();
  if (g.verticalRange <= 0) return;
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: ScrollGridTo(m.window, g.firstRow - 1); break;
    case platform::ScrollCode::LineDown: ScrollGridTo(m.window, g.firstRow + 1); break;
    case platform::ScrollCode::PageUp: ScrollGridTo(m.window, g.firstRow - g.visibleRows); break;
    case platform::ScrollCode::PageDown: ScrollGridTo(m.window, g.firstRow + g.visibleRows); break;
    case platform::ScrollCode::Top: ScrollGridTo(m.window, 0); break;
    case platform::ScrollCode::Bottom: ScrollGridTo(m.window, g.verticalRange); break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: ScrollGridTo(m.window, m.scrollPosition); break;
    default: break;
  }
}

void ShowChosenGroup(int group) {
  if (PossibilityFrame() == platform::kNoWindow || group < 0) return;
  platform::SetWindowTitle(Child(kNumberField), std::to_string(platform::ListCurrent(Child(kPossibilityGroupList)) + 1));
  char text[256] = {};
  model::DescribeElement(group, model::kGroups, text);
  platform::SetWindowTitle(Child(kDescriptionField), platform::Utf8From1252(text));
}

void OnPaintGrid(WindowHandle grid) {
  platform::PaintInfo info;
  platform::Canvas canvas = platform::BeginPaint(grid, info);
  ShowChosenGroup(ChosenGroup());
  DrawGroupPossibilityGrid(canvas, platform::ClientRect(grid).right);
  platform::EndPaint(grid, info);
}

void FocusGrid(WindowHandle grid) {
  services::ShellState().helpContextId = kGroupPossibilitiesCommand;
  services::ShellState().viewFlags &= ~1;
  platform::GiveFocus(grid);
}

std::intptr_t ProgHorPosGruWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Size: OnSizeGrid(m.window); return 0;
    case Msg::Paint: OnPaintGrid(m.window); return 0;
    case Msg::VScroll: OnGridScroll(m); return 0;
    case Msg::MouseWheel:
      ScrollGridTo(m.window, ui::WheelScrolledPosition(m.wheelDelta, CurrentReportGrid().firstRow, CurrentReportGrid().verticalRange));
      return 0;
    case Msg::LeftButtonDown: FocusGrid(m.window); return 0;
    case Msg::SetFocus:
      services::ShellState().helpContextId = kGroupPossibilitiesCommand;
      services::ShellState().viewFlags &= ~1;
      return 0;
    default: return platform::DefaultProcedure(m);
  }
}

// ---- The group list ----

void DrawCount(platform::Canvas& canvas, int left, int chars, int value, bool inverted, const platform::Rect& row) {
  const int w = std::max(1, ui::ElementLists().charWidth);
  const platform::Rect box{left, row.top, left + chars * w, row.bottom};
  ui::DrawNumberCentred(canvas, box, static_cast<std::uint32_t>(value));
  if (inverted) canvas.InvertRect(box);
}

// A multiple group with a cell where fewer classes fit than it needs.
bool MultipleGroupShort(int group) {
  const GroupPossibilities& t = GroupPossibilityTables();
  for (int cell = 0; cell < model::CellsPerWeek(); ++cell) {
    if (t.Code(group, cell) < model::GetGroupExtraCell(group, cell)) return true;
  }
  return false;
}

void DrawPossibilityGroupRow(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0) return;
  platform::Canvas& canvas = *item.canvas;
  const int group = model::ElementAtOrderPosition(model::kGroups, item.item);
  const std::array<std::uint8_t, 4> counts = static_cast<std::size_t>(group) < GroupPossibilityTables().counts.size()
                                                 ? GroupPossibilityTables().counts[static_cast<std::size_t>(group)]
                                                 : std::array<std::uint8_t, 4>{};
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  const int w = std::max(1, ui::ElementLists().charWidth);
  canvas.SelectFont(services::ShellState().fonts.listFont);
  services::SetSystemColours(canvas, selected ? kSelectedStyle : kPlainStyle);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  if (!selected && ui::SetElementColours(canvas, model::kGroups, item.item, ui::kViewDialogs) >= 0) {
    canvas.FillRect({item.rect.left, item.rect.top, item.rect.left + kCodeColumns * w, item.rect.bottom},
                    platform::SolidBrush(canvas.BackColour()));
  }
  canvas.SetBackMode(platform::BackMode::Transparent);
  const std::string code = GroupCodeLevelText(group);
  platform::Rect first{item.rect.left, item.rect.top, item.rect.left + 6 * w, item.rect.bottom};
  canvas.DrawText(first, services::FirstCodePoints(code, 5), kPossibilityText);
  platform::Rect level{item.rect.left + 6 * w, item.rect.top, item.rect.left + 12 * w, item.rect.bottom};
  canvas.DrawText(level, code.size() > 5 ? code.substr(5) : std::string(), kPossibilityText);
  services::SetSystemColours(canvas, selected ? kSelectedStyle : kPlainStyle);
  const int x = item.rect.left + 12 * w;
  const bool multiple = model::IsMultipleGroup(group) != 0;
  DrawCount(canvas, x, 5, counts[kPossPlaced], false, item.rect);
  DrawCount(canvas, x + 5 * w, 5, counts[kPossFree], counts[kPossFree] > counts[kPossUnplaced], item.rect);
  DrawCount(canvas, x + 10 * w, 5, std::min<int>(counts[kPossUnplaced], kMaxUnplaced), false, item.rect);
  DrawCount(canvas, x + 16 * w, 3, counts[kPossCells],
            multiple ? MultipleGroupShort(group) : counts[kPossCells] < counts[kPossUnplaced], item.rect);
  canvas.SetBackMode(platform::BackMode::Opaque);
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect(item.rect);
  services::SetSystemColours(canvas, kPlainStyle);
}

void FillPossibilityGroupList() {
  const WindowHandle list = Child(kPossibilityGroupList);
  platform::ListReset(list);
  const int groups = model::ElementCountOfKind(model::kGroups);
  for (int pos = 0; pos < groups; ++pos) platform::ListAddItem(list, GroupCodeLevelText(model::ElementAtOrderPosition(model::kGroups, pos)));
  int current = services::ReadI32(model::Model().header.data() + model::kCursorsOffset + 4 * model::kGroups);
  if (current < 0 || current >= groups) current = 0;
  platform::SetListCurrent(list, current);
  platform::SetListTopIndex(list, current);
  platform::GiveFocus(list);
}

// ---- The frame ----

void OnCreateFrame(WindowHandle frame) {
  using platform::ControlKind;
  ui::MakeChildControl(frame, ControlKind::Static, "STATIC", kGroupsLabel, platform::kStaticLeft, services::LoadResString(kStrGroupsLabel));
  ui::MakeChildControl(frame, ControlKind::Static, "STATIC", kNumberField, platform::kStaticRight, "");
  const WindowHandle list = ui::MakeChildControl(
      frame, ControlKind::ListBox, "LISTBOX", kPossibilityGroupList,
      platform::kStyleBorder | platform::kStyleVScroll | platform::kListNotify | platform::kListOwnerDrawFixed | platform::kListHasStrings |
          platform::kListNoIntegralHeight,
      "");
  platform::SetControlFont(list, services::ShellState().fonts.listFont);
  platform::SetListItemHeight(list, services::ShellState().fonts.fixedLineHeight * 9 / 8);
  ui::MakeChildControl(frame, ControlKind::Static, "STATIC", kLegendField, platform::kStaticLeft, services::LoadResString(kStrPossibilityLegend));
  ui::MakeChildPane(frame, kGridClass, kPossibilityGrid, platform::kStyleBorder | platform::kStyleVScroll);
  ui::MakeChildControl(frame, ControlKind::Static, "STATIC", kDescriptionField, platform::kStaticCentre, "");
}

void OnSizeFrame(WindowHandle frame) {
  const platform::Rect client = platform::ClientRect(frame);
  const int lh = services::ShellState().fonts.fixedLineHeight;
  const int height = std::max(client.bottom, 8 * (3 * lh / 2));
  const int w = std::max(1, ui::ElementLists().charWidth);
  const int listWidth = 36 * w;
  const int h = ui::ElementLists().textHeight;
  const int right = std::max(client.right - listWidth, 0);
  auto place = [&](int id, int x, int y, int width, int heightOf) {
    platform::MoveWindowTo(platform::ChildById(frame, id), {x, y, x + width, y + heightOf});
  };
  place(kPossibilityGroupList, 0, h + 2, listWidth, height - 3 * h);
  place(kPossibilityGrid, listWidth, h + 2, right, height - 3 * h);
  place(kDescriptionField, listWidth, 0, right, h + 2);
  place(kLegendField, 0, height - 3 * h / 2, right, 3 * h / 2);
  place(kGroupsLabel, 22 * w, 0, 10 * w, h + 2);
  place(kNumberField, 0, 0, 5 * w, h + 2);
}

void OnFrameCommand(const Message& m) {
  const WindowHandle main = services::ShellState().mainWindow;
  const WindowHandle grid = Child(kPossibilityGrid);
  if (m.commandId == kPossibilityGroupList) {
    if (m.notifyCode == platform::notify::kListSelChange) platform::InvalidateWindow(grid);
    return;
  }
  const ReportGrid& g = CurrentReportGrid();
  switch (m.commandId) {
    case kSearchCommand: {
      const WindowHandle list = Child(kPossibilityGroupList);
      const int found = ui::FindInElementList(m.window, model::kGroups, platform::ListCurrent(list));
      if (found >= 0) {
        platform::SetListCurrent(list, found);
        platform::InvalidateWindow(grid);
      }
      break;
    }
    case kGridUpCommand: if (g.verticalRange > 0) ScrollGridTo(grid, g.firstRow - 1); break;
    case kGridDownCommand: if (g.verticalRange > 0) ScrollGridTo(grid, g.firstRow + 1); break;
    case 1059: platform::PostMsg(main, ReportCloseMessage()); break;
    case 1161: case 999: platform::PostMsg(main, platform::CommandMessage(m.commandId)); break;
    default: break;
  }
}

std::intptr_t ProgPosGruWndProc(const Message& m) {
  std::intptr_t result = 0;
  if (HandleReportWindowMessage(m, PossibilitiesSpec(), result)) return result;
  switch (m.id) {
    case Msg::Create: OnCreateFrame(m.window); return 0;
    case Msg::Size: OnSizeFrame(m.window); return 0;
    case Msg::DrawItem:
      if (m.drawItem != nullptr) DrawPossibilityGroupRow(*m.drawItem);
      return 1;
    case Msg::Command: OnFrameCommand(m); return 0;
    case Msg::ControlColour: return GridHeaderColours(m);  // the fields in the window colours
    case Msg::Close: CloseReportWindow(m.window, PossibilitiesSpec()); return 0;
    case Msg::Destroy:
      ForgetReportWindow();
      CloseGroupPossibilities();
      return 0;
    default: return platform::DefaultProcedure(m);
  }
}

bool RegisterPossibilityClasses() {
  for (const auto& [name, procedure, menu] :
       {std::tuple{kFrameClass, &ProgPosGruWndProc, "Menu_Ayuda"}, std::tuple{kGridClass, &ProgHorPosGruWndProc, ""}}) {
    if (platform::WindowClassRegistered(name)) continue;
    platform::WindowClass c;
    c.name = name;
    c.procedure = procedure;
    c.menuName = menu;
    if (!platform::RegisterWindowClass(c)) return false;
  }
  return true;
}

}  // namespace

void DrawGroupPossibilityGrid(platform::Canvas& canvas, int width) {
  const int pitch = Pitch();
  const int cell = CellWidth();
  const int days = model::DayCount();
  const int periods = model::PeriodsPerDay();
  canvas.SelectFont(services::ShellState().fonts.fixedFont);
  services::SetSystemColours(canvas, kPlainStyle);
  DrawScrolledRowText(canvas, services::LoadResString(generator::kPossibilityLevelNames), {0, pitch, width, 2 * pitch},
                      kPossibilityText | platform::kTextCentre);
  const int x0 = std::max(0, (width - days * cell) / 2);
  const int y0 = 2 * pitch;
  ui::DrawDayHourGrid(canvas, x0, y0 - CurrentReportGrid().firstRow * pitch, cell, pitch, days, periods, 0, 0);
  const int group = ChosenGroup();
  if (group < 0) return;
  for (int d = 0; d < days; ++d) {
    for (int p = 0; p < periods; ++p) {
      const std::uint8_t code = GroupPossibilityTables().Code(group, d * periods + p);
      if (code == generator::kPossibilityUnavailable) continue;
      const platform::Rect box{x0 + d * cell + 1, y0 + p * pitch + 1, x0 + (d + 1) * cell, y0 + (p + 1) * pitch};
      std::string text = code == generator::kPossibilityTaken ? "P" : code == generator::kPossibilityFixed ? "F" : std::to_string(code);
      if (code == 0) services::SetSystemColours(canvas, kSelectedStyle);
      DrawScrolledRowText(canvas, text, box, kPossibilityText | platform::kTextCentre);
      if (code == 0) services::SetSystemColours(canvas, kPlainStyle);
    }
  }
}

bool CreateGroupPossibilitiesWindow() {
  if (!RegisterPossibilityClasses()) return false;
  CurrentReportGrid().firstRow = 0;
  CurrentReportGrid().verticalRange = 0;
  if (CreateReportWindow(PossibilitiesSpec()) == platform::kNoWindow) return false;
  FillPossibilityGroupList();
  platform::InvalidateWindow(Child(kPossibilityGrid));
  return true;
}

}  // namespace reports
