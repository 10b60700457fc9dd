// The window of "Posibilidades grupos": the frame (ProgPosGru) with the list
// of groups and their four counts, the description and number of the chosen
// group and the legend; and the week of the chosen group (ProgHorPosGru),
// each free cell with the number of its unplaced units that fit there.
#include <algorithm>
#include <array>
#include <string>

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/element_texts.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/group_possibilities.h"
#include "reports/group_possibilities_window.h"
#include "reports/group_week_window.h"
#include "reports/preferences_report_window.h"
#include "reports/report_grid.h"
#include "reports/report_grid_window.h"
#include "reports/report_window_frame.h"
#include "reports/scrolled_day_hour_grid.h"
#include "services/command_table.h"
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

// These two class names tie the window together: the frame registers under the first, and the pane
// inside it is created from the second, which also names the accelerators in PossibilitiesSpec.
constexpr const char* kFrameClass = "ProgPosGru";
constexpr const char* kGridClass = "ProgHorPosGru";
constexpr int kStrPossibilitiesCaption = 558;
constexpr int kStrPossibilityLegend = 559;
constexpr int kSearchCommand = 1244;
constexpr int kCellChars = 4;
constexpr int kSelectedStyle = 1;
constexpr int kPlainStyle = 0;
// Highest unplaced count written in a row. The counts are single bytes, so a stored 251 to 255 is
// shown as 250, while the comparisons that invert a column still use the stored value.
constexpr int kMaxUnplaced = 250;
constexpr int kCodeColumns = 11;  // the row's characters that take the group's colours
constexpr unsigned kPossibilityText = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

// Child lookups in this window go through the shell's current work window, so they depend on that
// being this frame. It may be kNoWindow, which PaintPossibilityWeek tests for.
WindowHandle PossibilityFrame() { return services::ShellState().workWindow; }
WindowHandle Child(int id) { return platform::ChildById(PossibilityFrame(), id); }

// Height of one week row: a text line plus 3 pixels, so a 16 pixel font gives 19. OnSizeGrid
// counts rows with it and DrawGroupPossibilityGrid places them with it; a different value in
// either would upset the scroll range.
int Pitch() { return services::ShellState().fonts.fixedLineHeight + 3; }
int CellWidth() { return kCellChars * services::ShellState().fonts.fixedCharWidth + 3; }

// The group of the chosen list row, -1 when none.
int ChosenGroup() {
  // A list row is a position in the display order, not a group index, so it has to be translated
  // before it is used with the tables.
  const int row = platform::ListCurrent(Child(kPossibilityGroupList));
  return row < 0 ? -1 : model::ElementAtOrderPosition(model::kGroups, row);
}

// Built afresh for creation, message handling and closing, so that all three work from the same
// description of the window.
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

// ---- The cell grid ----

void OnSizeGrid(WindowHandle grid) {
  const int rows = std::max(1, platform::ClientRect(grid).bottom / Pitch());
  // The week takes two rows above the first period, one row per period and one spare row below.
  // With 12 periods and 10 rows that fit, the range is 12 + 3 - 10 = 5; when everything fits it is
  // 0 and scrolling does nothing.
  SetGroupWeekRows(grid, rows, std::max(0, model::PeriodsPerDay() + 3 - rows));
}

// The header fields are refreshed as part of painting the week, so a change of selection needs no
// more than an invalidated pane. With no group chosen the fields keep their last text.
void PaintPossibilityWeek(platform::Canvas& canvas, int width) {
  if (PossibilityFrame() != platform::kNoWindow && ChosenGroup() >= 0) ShowChosenGroupFields(PossibilityFrame(), ChosenGroup());
  DrawGroupPossibilityGrid(canvas, width);
}

void FocusGrid(WindowHandle grid) {
  services::ShellState().helpContextId = kGroupPossibilitiesCommand;
  services::ShellState().viewFlags &= ~1;
  platform::GiveFocus(grid);
}

std::intptr_t ProgHorPosGruWndProc(const Message& m) {
  // The shared handler takes size, paint, vertical scroll and wheel first; the switch below sees
  // what it leaves.
  if (HandleGroupWeekPaneMessage(m, OnSizeGrid, PaintPossibilityWeek)) return 0;
  switch (m.id) {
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
    // One short cell is enough, so the search stops there. The special codes for taken, fixed and
    // unavailable cells go through the same comparison by their numeric value.
    if (t.Code(group, cell) < model::GetGroupExtraCell(group, cell)) return true;
  }
  return false;
}

void DrawPossibilityGroupRow(const platform::DrawItemInfo& item) {
  // Windows asks an owner-drawn list to draw item -1 when it is empty but has the focus; there is
  // no group to look up then.
  if (item.canvas == nullptr || item.item < 0) return;
  platform::Canvas& canvas = *item.canvas;
  const int group = model::ElementAtOrderPosition(model::kGroups, item.item);
  // A group outside the table is drawn with four zeros. The cast turns a negative index into a
  // very large one, so the same test covers it.
  const std::array<std::uint8_t, 4> counts = static_cast<std::size_t>(group) < GroupPossibilityTables().counts.size()
                                                 ? GroupPossibilityTables().counts[static_cast<std::size_t>(group)]
                                                 : std::array<std::uint8_t, 4>{};
  const int w = std::max(1, ui::ElementLists().charWidth);
  // Places in pixels: with characters 8 wide, the group's colours cover 88, the abbreviation runs
  // from 0 to 48 and the level from 48 to 96. The counts start at that same 96.
  BeginGroupRow(item, group, item.item, {kCodeColumns * w, 6 * w, 6 * w, 12 * w});
  const int x = item.rect.left + 12 * w;
  const bool multiple = model::IsMultipleGroup(group) != 0;
  DrawCount(canvas, x, 5, counts[kPossPlaced], false, item.rect);
  // Inverted when the group has more free than unplaced: 5 free against 3 unplaced stands out, 3
  // against 3 does not.
  DrawCount(canvas, x + 5 * w, 5, counts[kPossFree], counts[kPossFree] > counts[kPossUnplaced], item.rect);
  DrawCount(canvas, x + 10 * w, 5, std::min<int>(counts[kPossUnplaced], kMaxUnplaced), false, item.rect);
  // A simple group is marked when it has fewer cells than unplaced units, such as 4 cells for 6
  // units. A multiple group is judged cell by cell instead, which walks the whole week each time
  // its row is drawn.
  DrawCount(canvas, x + 16 * w, 3, counts[kPossCells],
            multiple ? MultipleGroupShort(group) : counts[kPossCells] < counts[kPossUnplaced], item.rect);
  EndGroupRow(item);
}

void FillPossibilityGroupList() {
  const WindowHandle list = Child(kPossibilityGroupList);
  platform::ListReset(list);
  const int groups = model::ElementCountOfKind(model::kGroups);
  // Rows are added in display order, so that row number and order position are the same.
  // ChosenGroup, the row drawing and the search all rely on this.
  for (int pos = 0; pos < groups; ++pos) platform::ListAddItem(list, GroupCodeLevel(model::ElementAtOrderPosition(model::kGroups, pos)));
  // The group cursor kept in the model's header, one 32-bit value per element kind. A value
  // outside the list falls back to the first row.
  int current = services::ReadI32(model::Model().header.data() + model::kCursorsOffset + 4 * model::kGroups);
  if (current < 0 || current >= groups) current = 0;
  platform::SetListCurrent(list, current);
  platform::SetListTopIndex(list, current);
  platform::GiveFocus(list);
}

// ---- The frame ----

void OnCreateFrame(WindowHandle frame) {
  GroupWeekChildren children;
  children.legend = kStrPossibilityLegend;
  children.paneClass = kGridClass;
  children.paneStyle = platform::kStyleVScroll;
  children.itemHeight = services::ShellState().fonts.fixedLineHeight * 9 / 8;
  CreateGroupWeekChildren(frame, children);
}

void OnSizeFrame(WindowHandle frame) {
  const platform::Rect client = platform::ClientRect(frame);
  const int lh = services::ShellState().fonts.fixedLineHeight;
  // The layout never goes below a minimum height, so a very low frame cuts its children off
  // instead of giving them negative heights. With a line height of 16 the minimum is 8 * 24 = 192.
  const int height = std::max(client.bottom, 8 * (3 * lh / 2));
  const int w = std::max(1, ui::ElementLists().charWidth);
  const int listWidth = 36 * w;
  const int h = ui::ElementLists().textHeight;
  // Despite its name this is a width: what the 36 character list leaves for the week, and 0 when
  // the frame is narrower than the list.
  const int right = std::max(client.right - listWidth, 0);
  auto place = [&](int id, int x, int y, int width, int heightOf) {
    platform::MoveWindowTo(platform::ChildById(frame, id), {x, y, x + width, y + heightOf});
  };
  // List and week share their top and height. With text 16 high in a frame of 400 they run from 18
  // to 370, and the legend from 376 to 400.
  place(kPossibilityGroupList, 0, h + 2, listWidth, height - 3 * h);
  place(kPossibilityGrid, listWidth, h + 2, right, height - 3 * h);
  place(kGroupWeekDescription, listWidth, 0, right, h + 2);
  place(kGroupWeekLegend, 0, height - 3 * h / 2, right, 3 * h / 2);
  place(kGroupWeekLabel, 22 * w, 0, 10 * w, h + 2);
  place(kGroupWeekNumber, 0, 0, 5 * w, h + 2);
}

void SearchPossibilityGroup(WindowHandle frame, int) {
  const WindowHandle list = Child(kPossibilityGroupList);
  const int found = ui::FindInElementList(frame, model::kGroups, platform::ListCurrent(list));
  // A negative result means there is no row to go to, and the selection stays as it was.
  if (found < 0) return;
  platform::SetListCurrent(list, found);
  // A Windows list box sends no selection notice when the selection is set from code, so the week
  // has to be repainted here.
  platform::InvalidateWindow(Child(kPossibilityGrid));
}

using PossibilitiesHandler = void (*)(WindowHandle frame, int id);
// Searched both to run a command and to tell whether it is built, so an entry added here takes
// effect in both.
constexpr services::CommandHandler<PossibilitiesHandler> kPossibilitiesCommands[] = {
    {kSearchCommand, SearchPossibilityGroup},
};

void OnFrameCommand(const Message& m) {
  if (!HandleGroupWeekCommand(m)) services::RunCommandHandler(kPossibilitiesCommands, m.commandId, m.window, m.commandId);
}

std::intptr_t ProgPosGruWndProc(const Message& m) {
  std::intptr_t result = 0;
  // The common report window handling comes first and may end the message with its own result.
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
    // The release hangs on destruction and not on Close, so it also happens when the frame is
    // destroyed without a Close message.
    case Msg::Destroy:
      ForgetReportWindow();
      CloseGroupPossibilities();
      return 0;
    default: return platform::DefaultProcedure(m);
  }
}

bool RegisterPossibilityClasses() {
  // The pane class has to exist before the frame is created, because OnCreateFrame makes the pane
  // from it. If the frame class fails, the second registration is not tried.
  return RegisterReportFrameClass(kFrameClass, ProgPosGruWndProc, "Menu_Ayuda") && RegisterReportFrameClass(kGridClass, ProgHorPosGruWndProc, "");
}

}  // namespace

// Draws the line of level names, the empty grid and then the codes of the chosen group.
// Coordinates are those of the whole week from its top; no scroll offset is added here.
void DrawGroupPossibilityGrid(platform::Canvas& canvas, int width) {
  const int pitch = Pitch();
  const int cell = CellWidth();
  const int days = model::DayCount();
  const int periods = model::PeriodsPerDay();
  canvas.SelectFont(services::ShellState().fonts.fixedFont);
  services::SetSystemColours(canvas, kPlainStyle);
  DrawScrolledRowText(canvas, services::LoadResString(generator::kPossibilityLevelNames), {0, pitch, width, 2 * pitch},
                      kPossibilityText | platform::kTextCentre);
  // Centres the grid: 5 days of 35 pixels in a width of 400 start at 112. A grid wider than the
  // pane starts at 0 and is cut off on the right.
  const int x0 = std::max(0, (width - days * cell) / 2);
  const int y0 = 2 * pitch;
  DrawScrolledDayHourGrid(canvas, x0, y0, cell, pitch, days, periods, 0, 0);
  const int group = ChosenGroup();
  // Without a chosen group the names and the empty grid remain on show.
  if (group < 0) return;
  for (int d = 0; d < days; ++d) {
    for (int p = 0; p < periods; ++p) {
      // Cells are numbered day by day: with 12 periods a day, day 2 and period 3, both from 0, is
      // cell 27.
      const std::uint8_t code = GroupPossibilityTables().Code(group, d * periods + p);
      if (code == generator::kPossibilityUnavailable) continue;
      // One pixel inside the left and top lines of the cell, so that the text does not paint over
      // the grid.
      const platform::Rect box{x0 + d * cell + 1, y0 + p * pitch + 1, x0 + (d + 1) * cell, y0 + (p + 1) * pitch};
      std::string text = code == generator::kPossibilityTaken ? "P" : code == generator::kPossibilityFixed ? "F" : std::to_string(code);
      // A free cell where nothing fits gets the selection colours. They are set back after the
      // text, or the following cells would be drawn in them too.
      if (code == 0) services::SetSystemColours(canvas, kSelectedStyle);
      DrawScrolledRowText(canvas, text, box, kPossibilityText | platform::kTextCentre);
      if (code == 0) services::SetSystemColours(canvas, kPlainStyle);
    }
  }
}

bool CreateGroupPossibilitiesWindow() {
  if (!RegisterPossibilityClasses()) return false;
  // Scroll state is shared between report windows and is cleared before creation. SetGroupWeekRows
  // keeps the old first row as far as the range allows, so a row left by another window would
  // otherwise open this one scrolled down.
  CurrentReportGrid().firstRow = 0;
  CurrentReportGrid().verticalRange = 0;
  if (CreateReportWindow(PossibilitiesSpec()) == platform::kNoWindow) return false;
  // The list is found through the work window, so it can be filled only once the frame has been
  // created.
  FillPossibilityGroupList();
  platform::InvalidateWindow(Child(kPossibilityGrid));
  return true;
}

bool GroupPossibilitiesCommandBuilt(int id) {
  return GroupWeekCommandBuilt(id) || services::FindCommandHandler(kPossibilitiesCommands, id) != nullptr;
}

}  // namespace reports
