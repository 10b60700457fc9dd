/*
 * Builds the texts that describe a room and draws them as columns measured in character widths
 * (cw). The model writes its texts in code page 1252 and they are converted to UTF-8 before they
 * reach the canvas. Columns have fixed widths whether or not their text is drawn, so the rows of a
 * list stay aligned.
 */
#include "units/dialogs/room_row_texts.h"

#include <algorithm>
#include <array>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/text1252.h"

namespace units {
namespace {

constexpr unsigned kRoomRowText = platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

// A column is cut at the right edge of the row, and one that starts beyond that edge is not drawn.
void RowColumn(platform::Canvas& canvas, const platform::Rect& rect, int left, int right, const std::string& text) {
  platform::Rect cell{left, rect.top, std::min(right, rect.right), rect.bottom};
  if (cell.right > cell.left) canvas.DrawText(cell, text, kRoomRowText);
}

// Abbreviation at x and its level or type text six characters further.
int DrawCodeLevel(platform::Canvas& canvas, const platform::Rect& rect, int x, int room, int cw) {
  const std::string code = CodeLevelText(model::kRooms, room);
  RowColumn(canvas, rect, x, x + 6 * cw, code.substr(0, 5));
  // The size test matters because substr throws when the start lies beyond the end of the string.
  RowColumn(canvas, rect, x + 6 * cw, x + 12 * cw, code.size() > 5 ? code.substr(5) : std::string());
  return x + 12 * cw;
}

}  // namespace

std::string ElementDescriptionText(int kind, int element) {
  std::array<char, 512> text{};
  model::DescribeElement(element, kind, text.data());
  return platform::Utf8From1252(text.data());
}

std::string CodeLevelText(int kind, int element) {
  std::array<char, 16> text{};
  model::FormatCodeLevel(kind, element, text.data());
  // The explicit length takes both five-character fields whole, blanks included.
  return platform::Utf8From1252(std::string(text.data(), 10));
}

std::string ClassTotalText(int kind, int element) {
  model::ElementTotals totals;
  model::CountElementTotals(kind, element, &totals, 0, nullptr);
  std::array<char, 96> text{};
  const std::string count = std::to_string(totals.values[0]);
  // The zeroed array ends the copied digits with a null, which gives AppendShiftCountsText a
  // proper string to extend.
  std::copy(count.begin(), count.end(), text.begin());
  model::AppendShiftCountsText(text.data(), &totals.values[4]);
  return platform::Utf8From1252(text.data());
}

void DrawRoomSummary(platform::Canvas& canvas, const platform::Rect& rect, int room, int cw) {
  int x = DrawCodeLevel(canvas, rect, rect.left, room, cw);
  const int ring = model::CountEquivalentRoomRing(room);
  if (model::NextEquivalentRoom(room) != 0 && ring > 1) RowColumn(canvas, rect, x, x + 4 * cw, "E" + std::to_string(ring));
  // The step is taken even when no "E" text was drawn, so the totals start at the same place in
  // each row.
  x += 4 * cw;
  RowColumn(canvas, rect, x, rect.right, ClassTotalText(model::kRooms, room));
}

void DrawAssociatedMultipleRoom(platform::Canvas& canvas, const platform::Rect& rect, int multiple, int cw) {
  int x = rect.left;
  RowColumn(canvas, rect, x, x + 6 * cw, "AM" + std::to_string(model::GetRoomMaxClasses(multiple)));
  DrawCodeLevel(canvas, rect, x + 6 * cw, multiple, cw);
  // 6 widths for "AM", 12 for code and level and 4 left blank make 22; with cw = 8 the total
  // starts 176 to the right of the row's left edge.
  RowColumn(canvas, rect, x + 22 * cw, rect.right, ClassTotalText(model::kRooms, multiple));
}

}  // namespace units
