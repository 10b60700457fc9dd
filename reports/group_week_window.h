#pragma once
// What the windows of a group list beside the week of the chosen group
// share (the assignment of teachers to groups and the possibilities of the
// groups): the list and the week pane made in the frame with the header
// fields, the list's rows begun in the group's colours with its abbreviation
// and level, the chosen group's number and description over the week, the
// week scrolled by period rows, and the commands they answer alike.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/canvas.h"
#include "platform/message.h"
#include "platform/types.h"

namespace reports {

constexpr int kGroupWeekPane = 24;
constexpr int kGroupWeekList = 25;
constexpr int kGroupWeekLabel = 99;
constexpr int kGroupWeekNumber = 102;
constexpr int kGroupWeekLegend = 103;
constexpr int kGroupWeekDescription = 104;

// The children made alike: "Grupos" (99), the number field (102), the
// legend (103) with the text of `legend`, the description field (104), the
// owner-drawn list (25) in the list font with rows `itemHeight` high, and
// the week pane (24) of `paneClass` with `paneStyle` besides its border.
struct GroupWeekChildren {
  int legend = 0;
  const char* paneClass = "";
  std::uint32_t paneStyle = 0;
  int itemHeight = 1;
};
void CreateGroupWeekChildren(platform::WindowHandle frame, const GroupWeekChildren& children);

// The first 10 characters of the group's abbreviation and level.
std::string GroupCodeLevel(int group);

// The start of a list row of the group: filled in the selection or window
// colours, unselected its first `colourWidth` pixels in the group's colours
// (by its display position) when it has any, the abbreviation (5
// characters) from the left up to `abbreviationRight` and the level from
// `levelLeft` to `levelRight`, transparent; then the row's colours again.
struct GroupRowPlaces {
  int colourWidth = 0;
  int abbreviationRight = 0;
  int levelLeft = 0;
  int levelRight = 0;
};
void BeginGroupRow(const platform::DrawItemInfo& item, int group, int orderPosition, const GroupRowPlaces& places);
// The row's end: opaque again, the focus rectangle, the window colours.
void EndGroupRow(const platform::DrawItemInfo& item);

// The chosen row's number (from 1) and the group's description in the
// fields over the week.
void ShowChosenGroupFields(platform::WindowHandle frame, int group);

// The week pane scrolled by period rows over the report grid's first row,
// visible rows and vertical range: moved to a row (clamped), and the rows
// that fit with the range of the first row.
void ScrollGroupWeekTo(platform::WindowHandle pane, int row);
void SetGroupWeekRows(platform::WindowHandle pane, int visibleRows, int range);
// The pane's messages: a new size lays it out, the paint draws the week over
// the pane's client width, the scroll bar and the wheel scroll the rows.
// False for any other.
bool HandleGroupWeekPaneMessage(const platform::Message& m, const std::function<void(platform::WindowHandle pane)>& layout,
                                const std::function<void(platform::Canvas& canvas, int width)>& paint);

// The commands answered alike: a new list selection repaints the week,
// Alt+Up and Alt+Down (903, 904) scroll it a row, "Salir" (1059) closes the
// main window, help (1161) opens the window's own topic and the notes (999)
// go to the main window. False for any other.
bool HandleGroupWeekCommand(const platform::Message& m);
// Whether a command is one of them.
bool GroupWeekCommandBuilt(int id);

}  // namespace reports
