/*
 * Draws the rows of owner-drawn code lists and works out the sideways shift of their texts. The
 * caller holds the shift: ScrollCodeListText turns a scroll message into a new offset, ShiftedText
 * cuts a field by it, and DrawCodeListRow places the resulting pieces.
 */
#include "interchange/code_list_drawing.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/text1252.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"

namespace interchange {
namespace {

constexpr int kNormalColours = 0;
constexpr int kSelectedColours = 1;
constexpr int kCodeListPage = 10;

}  // namespace

void MeasureCodeListRow(platform::MeasureItemInfo& item) { item.height = ui::ElementLists().textHeight; }

void DrawCodeListRow(const platform::DrawItemInfo& item, const std::vector<CodeRowText>& texts, bool disabled,
                     int kindColours, int highlight) {
  if (item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  services::SetSystemColours(canvas, selected ? kSelectedColours : kNormalColours);
  if (!selected && kindColours >= 0) ui::SetKindColours(canvas, kindColours, ui::kViewDialogs);
  if (!selected && highlight != kNoHighlight) {
    canvas.SetTextColour(0);
    canvas.SetBackColour(static_cast<std::uint32_t>(highlight));
  }
  // The fill takes whatever background the steps above left on the canvas, so the colours must be
  // settled first.
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  // Set after the other text colours, so grey wins on selected and highlighted rows too.
  if (disabled) canvas.SetTextColour(platform::SystemColour(platform::SysColour::GreyText));
  canvas.SetBackMode(platform::BackMode::Transparent);
  // A width of at least 1 keeps columns apart; at width 8, column 5 starts 40 to the right of the
  // row's edge.
  const int width = std::max(ui::ElementLists().charWidth, 1);
  for (const CodeRowText& piece : texts) {
    platform::Rect rect = item.rect;
    rect.left += piece.column * width;
    if (rect.left < rect.right) canvas.DrawText(rect, platform::Utf8From1252(piece.text), platform::kTextSingleLine | platform::kTextNoPrefix);
  }
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect(item.rect);
}

int ScrollCodeListText(platform::WindowHandle bar, const platform::Message& m, int offset, int longest) {
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: --offset; break;
    case platform::ScrollCode::LineDown: ++offset; break;
    case platform::ScrollCode::PageUp: offset -= kCodeListPage; break;
    case platform::ScrollCode::PageDown: offset += kCodeListPage; break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: offset = m.scrollPosition; break;
    default: break;
  }
  // With a longest shift of 40, a page down from 35 gives 45 and is held at 40.
  offset = std::clamp(offset, 0, longest);
  platform::SetScrollControlPosition(bar, offset);
  return offset;
}

std::string ShiftedText(std::string_view field, int offset) {
  std::string text(field.substr(std::min<std::size_t>(field.size(), static_cast<std::size_t>(std::max(offset, 0)))));
  // For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole text
  // is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace interchange
