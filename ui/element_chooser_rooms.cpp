/*
 * Supplies a room list with two extra columns at the right end of each row, one for a group and
 * one for a number of hours. RoomChoiceExtraWidth gives the width that measuring, filling and
 * painting have to share, so that the columns do not cover the element's own part. RoomChoiceHours
 * counts once for all rooms; its caller keeps the result and passes one value to DrawRoomChoiceRow
 * for each row.
 */
#include "ui/element_chooser_rooms.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/text1252.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/list_drawing.h"
#include "ui/owner_draw.h"

namespace ui {
namespace {

constexpr int kGroupColumn = 6;   // characters of the group's abbreviation
constexpr int kHoursColumn = 4;


// The group's abbreviation in the group's own colours.
void DrawOwnerGroup(platform::Canvas& canvas, const platform::Rect& rect, int group) {
  // The colours are looked up by position in the display order, not by group number.
  const int position = model::OrderPositionOf(model::kGroups, group);
  if (SetElementColours(canvas, model::kGroups, position, kViewAlways) >= 0 && HasCurrentColourBrush()) {
    canvas.FillRect(rect, CurrentColourBrush());
  }
  platform::Rect inner{rect.left + ListCharWidth() / 2, rect.top, rect.right, rect.bottom};
  canvas.SetBackMode(platform::BackMode::Transparent);
  canvas.DrawText(inner, platform::Utf8From1252(ElementAbbreviation(model::kGroups, group)), kRowTextFlags);
  // Undoes the text mode and colours, because the hours are drawn next on the same canvas.
  canvas.SetBackMode(platform::BackMode::Opaque);
  services::SetSystemColours(canvas, 0);
}

}  // namespace

int RoomChoiceExtraWidth() { return (kGroupColumn + kHoursColumn) * ListCharWidth(); }

std::vector<int> RoomChoiceHours() {
  std::vector<int> hours(static_cast<std::size_t>(model::ElementCountOfKind(model::kRooms)), 0);
  for (std::size_t room = 0; room < hours.size(); ++room) {
    model::ElementTotals totals;
    model::CountElementTotalsInBlocks(model::kRooms, static_cast<int>(room), &totals, 0, nullptr);
    hours[room] = totals.values[0];
  }
  return hours;
}

void DrawRoomChoiceRow(const platform::DrawItemInfo& item, int colourState, int rowWord, int hours) {
  const int extra = RoomChoiceExtraWidth();
  DrawElementItem(item, model::kRooms, colourState, kViewDialogs, rowWord, extra);
  // A row past the last room gets the plain element row only.
  if (item.canvas == nullptr || item.item < 0 || item.item >= model::ElementCountOfKind(model::kRooms)) return;
  platform::Canvas& canvas = *item.canvas;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  const platform::Rect& r = item.rect;
  // With characters 8 wide and a right edge at 400, the group spans 320 to 368 and the hours end
  // at 396.
  const int hoursLeft = r.right - kHoursColumn * ListCharWidth();
  const int room = model::ElementAtOrderPosition(model::kRooms, item.item);
  const int group = model::RoomLinkOf(room, model::kRooms);
  // A room without a valid group leaves that column as it is; its hours are still drawn.
  if (group != model::kNoRoomLink && group >= 0 && group < model::ElementCountOfKind(model::kGroups)) {
    DrawOwnerGroup(canvas, {r.right - extra, r.top, hoursLeft, r.bottom}, group);
  }
  DrawNumberRight(canvas, {hoursLeft, r.top, r.right - ListCharWidth() / 2, r.bottom}, static_cast<std::uint32_t>(std::max(hours, 0)));
}

}  // namespace ui
