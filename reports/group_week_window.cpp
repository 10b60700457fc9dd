/*
 * Builds and runs the parts common to windows that show a group list beside a week pane. A frame
 * calls CreateGroupWeekChildren once, draws its list rows between BeginGroupRow and EndGroupRow,
 * and passes its commands to HandleGroupWeekCommand. The pane's procedure passes its messages to
 * HandleGroupWeekPaneMessage together with its own layout and paint functions. The scroll position
 * lives in the shared ReportGrid: the layout sets its limits through SetGroupWeekRows, and scroll
 * bar, wheel and commands all move it through ScrollGroupWeekTo.
 */
#include "reports/group_week_window.h"

#include <algorithm>

#include "model/model.h"
#include "model/records/element_texts.h"
#include "platform/controls.h"
#include "platform/control_fonts.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/report_grid.h"
#include "reports/report_window_frame.h"
#include "services/command_table.h"
#include "services/fixed_texts.h"
#include "services/help.h"
#include "services/main_window_command.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/child_windows.h"
#include "ui/colour_schemes.h"
#include "ui/owner_draw.h"
#include "ui/wheel_scrolling.h"

namespace reports {
namespace {

constexpr int kStrGroupWeekLabel = 530;  // "Grupos"
constexpr int kWeekUpCommand = 903;
constexpr int kWeekDownCommand = 904;
constexpr int kGroupRowSelected = 1;
constexpr int kGroupRowPlain = 0;
constexpr unsigned kGroupRowText = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

// Targets are passed on without checking, because ScrollGroupWeekTo limits them: a page up from
// row 2 with 10 visible rows asks for -8 and lands on 0.
void OnWeekScroll(const platform::Message& m) {
  const ReportGrid& g = CurrentReportGrid();
  if (g.verticalRange <= 0) return;
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: ScrollGroupWeekTo(m.window, g.firstRow - 1); break;
    case platform::ScrollCode::LineDown: ScrollGroupWeekTo(m.window, g.firstRow + 1); break;
    case platform::ScrollCode::PageUp: ScrollGroupWeekTo(m.window, g.firstRow - g.visibleRows); break;
    case platform::ScrollCode::PageDown: ScrollGroupWeekTo(m.window, g.firstRow + g.visibleRows); break;
    case platform::ScrollCode::Top: ScrollGroupWeekTo(m.window, 0); break;
    case platform::ScrollCode::Bottom: ScrollGroupWeekTo(m.window, g.verticalRange); break;
    case platform::ScrollCode::ThumbPosition:
    // Tracking is handled like the final position, so the week follows the thumb while it is being
    // dragged.
    case platform::ScrollCode::ThumbTrack: ScrollGroupWeekTo(m.window, m.scrollPosition); break;
    default: break;
  }
}

// The begin and end calls must enclose the drawing: the first marks the pane as painted, without
// which Windows would go on sending paint messages, and the canvas is valid only until the second.
void PaintGroupWeek(platform::WindowHandle pane, const std::function<void(platform::Canvas& canvas, int width)>& paint) {
  platform::PaintInfo info;
  platform::Canvas canvas = platform::BeginPaint(pane, info);
  paint(canvas, platform::ClientRect(pane).right);
  platform::EndPaint(pane, info);
}

}  // namespace

void CreateGroupWeekChildren(platform::WindowHandle frame, const GroupWeekChildren& children) {
  using platform::ControlKind;
  ui::MakeChildControl(frame, ControlKind::Static, "STATIC", kGroupWeekLabel, platform::kStaticLeft, services::LoadResString(kStrGroupWeekLabel));
  ui::MakeChildControl(frame, ControlKind::Static, "STATIC", kGroupWeekNumber, platform::kStaticRight, "");
  ui::MakeChildControl(frame, ControlKind::Static, "STATIC", kGroupWeekLegend, platform::kStaticLeft, services::LoadResString(children.legend));
  ui::MakeChildControl(frame, ControlKind::Static, "STATIC", kGroupWeekDescription, platform::kStaticCentre, "");
  // The list is owner-drawn but keeps its strings, so each row still has a text of its own.
  // Without integral height it keeps the exact size the layout gives it and may show part of a row
  // at the bottom.
  const platform::WindowHandle list = ui::MakeChildControl(
      frame, ControlKind::ListBox, "LISTBOX", kGroupWeekList,
      platform::kStyleBorder | platform::kStyleVScroll | platform::kListNotify | platform::kListOwnerDrawFixed | platform::kListHasStrings |
          platform::kListNoIntegralHeight,
      "");
  platform::SetControlFont(list, services::ShellState().fonts.listFont);
  platform::SetListItemHeight(list, children.itemHeight);
  // The class of the pane must already be registered by the caller.
  ui::MakeChildPane(frame, children.paneClass, kGroupWeekPane, platform::kStyleBorder | children.paneStyle);
}

std::string GroupCodeLevel(int group) {
  char text[16] = {};
  model::FormatCodeLevel(model::kGroups, group, text);
  // Cut to 10 before the conversion, where one byte is one character. In UTF-8 an accented letter
  // takes more than one byte, so a later cut could split it.
  return platform::Utf8From1252(std::string(text, 10));
}

// Sets up the canvas for the whole row and leaves it transparent, with the row's colours active
// for the caller's own columns. EndGroupRow has to follow.
void BeginGroupRow(const platform::DrawItemInfo& item, int group, int orderPosition, const GroupRowPlaces& places) {
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  const int left = item.rect.left;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  services::SetSystemColours(canvas, selected ? kGroupRowSelected : kGroupRowPlain);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  // SetElementColours also changes the canvas, so the strip is filled with, and the code written
  // in, the group's colours. A negative result means that it has none. On a selected row it is not
  // called, which keeps the selection in one colour.
  if (!selected && ui::SetElementColours(canvas, model::kGroups, orderPosition, ui::kViewDialogs) >= 0) {
    canvas.FillRect({left, item.rect.top, left + places.colourWidth, item.rect.bottom}, platform::SolidBrush(canvas.BackColour()));
  }
  canvas.SetBackMode(platform::BackMode::Transparent);
  const std::string code = GroupCodeLevel(group);
  platform::Rect abbreviation{left, item.rect.top, left + places.abbreviationRight, item.rect.bottom};
  canvas.DrawText(abbreviation, services::FirstCodePoints(code, 5), kGroupRowText);
  platform::Rect level{left + places.levelLeft, item.rect.top, left + places.levelRight, item.rect.bottom};
  canvas.DrawText(level, code.size() > 5 ? code.substr(5) : std::string(), kGroupRowText);
  // Back from the group's colours to those of the row, so that what the caller draws next matches
  // the background filled at the start.
  services::SetSystemColours(canvas, selected ? kGroupRowSelected : kGroupRowPlain);
}

void EndGroupRow(const platform::DrawItemInfo& item) {
  platform::Canvas& canvas = *item.canvas;
  canvas.SetBackMode(platform::BackMode::Opaque);
  // Drawn last, so that the columns of the row do not cover it.
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect(item.rect);
  services::SetSystemColours(canvas, kGroupRowPlain);
}

// The number comes from the list and the description from `group`, so the caller must pass the
// group of the current row. With no row selected the number is 0.
void ShowChosenGroupFields(platform::WindowHandle frame, int group) {
  const int row = platform::ListCurrent(platform::ChildById(frame, kGroupWeekList));
  platform::SetWindowTitle(platform::ChildById(frame, kGroupWeekNumber), std::to_string(row + 1));
  char text[256] = {};
  model::DescribeElement(group, model::kGroups, text);
  platform::SetWindowTitle(platform::ChildById(frame, kGroupWeekDescription), platform::Utf8From1252(text));
}

// The common way to move the week: it updates the shared position, the scroll bar and the picture
// together. A row beyond the range is limited to it, so row 9 in a range of 5 becomes 5. The range
// must not be negative.
void ScrollGroupWeekTo(platform::WindowHandle pane, int row) {
  ReportGrid& g = CurrentReportGrid();
  row = std::clamp(row, 0, g.verticalRange);
  // Scrolling on at either end changes nothing, and leaving here avoids a needless repaint.
  if (row == g.firstRow) return;
  g.firstRow = row;
  platform::SetScrollBarPosition(pane, platform::ScrollBarKind::Vertical, row);
  platform::InvalidateWindow(pane);
}

void SetGroupWeekRows(platform::WindowHandle pane, int visibleRows, int range) {
  ReportGrid& g = CurrentReportGrid();
  g.visibleRows = visibleRows;
  g.verticalRange = range;
  // When the pane grows the range shrinks, and the first row is pulled back with it: at row 5 with
  // a new range of 3 the week moves to row 3.
  g.firstRow = std::min(g.firstRow, range);
  platform::ScrollBarState bar;
  bar.maximum = range;
  bar.position = g.firstRow;
  platform::SetScrollBar(pane, platform::ScrollBarKind::Vertical, bar);
}

// A true result means that the message is finished and the caller returns 0 for it; the rest stay
// with the pane's own procedure.
bool HandleGroupWeekPaneMessage(const platform::Message& m, const std::function<void(platform::WindowHandle pane)>& layout,
                                const std::function<void(platform::Canvas& canvas, int width)>& paint) {
  const ReportGrid& g = CurrentReportGrid();
  switch (m.id) {
    case platform::Msg::Size: layout(m.window); return true;
    case platform::Msg::Paint: PaintGroupWeek(m.window, paint); return true;
    case platform::Msg::VScroll: OnWeekScroll(m); return true;
    case platform::Msg::MouseWheel:
      ScrollGroupWeekTo(m.window, ui::WheelScrolledPosition(m.wheelDelta, g.firstRow, g.verticalRange));
      return true;
    default: return false;
  }
}

namespace {

// Commands reach the frame, so the pane is looked up by its id. The ends of the range need no test
// here.
void ScrollWeekBy(platform::WindowHandle frame, int step) {
  ScrollGroupWeekTo(platform::ChildById(frame, kGroupWeekPane), CurrentReportGrid().firstRow + step);
}

using GroupWeekHandler = void (*)(platform::WindowHandle frame, int id);
constexpr services::CommandHandler<GroupWeekHandler> kGroupWeekCommands[] = {
    {kWeekUpCommand, [](platform::WindowHandle frame, int) { ScrollWeekBy(frame, -1); }},
    {kWeekDownCommand, [](platform::WindowHandle frame, int) { ScrollWeekBy(frame, 1); }},
    {1059, [](platform::WindowHandle, int) { platform::PostMsg(services::ShellState().mainWindow, ReportCloseMessage()); }},
    {services::kHelpCommand, [](platform::WindowHandle frame, int) { services::ShowContextHelp(frame); }},
    {999, [](platform::WindowHandle, int id) { services::PostMainWindowCommand(id); }},
};

}  // namespace

bool HandleGroupWeekCommand(const platform::Message& m) {
  // The notices of the list arrive as commands with its id. They all count as handled, though only
  // a new selection repaints the week, and that paint is where a window can refresh its header
  // fields.
  if (m.commandId == kGroupWeekList) {
    if (m.notifyCode == platform::notify::kListSelChange) platform::InvalidateWindow(platform::ChildById(m.window, kGroupWeekPane));
    return true;
  }
  return services::RunCommandHandler(kGroupWeekCommands, m.commandId, m.window, m.commandId);
}

// Looks in the table alone, so the id of the list, handled separately above, is not reported as a
// command.
bool GroupWeekCommandBuilt(int id) { return services::FindCommandHandler(kGroupWeekCommands, id) != nullptr; }

}  // namespace reports
