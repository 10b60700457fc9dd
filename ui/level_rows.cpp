/*
 * Fills the level and type lists of a choice dialog and paints the level rows, all from label
 * texts written by the model. A level item holds just one character for type-ahead, so painting
 * asks the model for the whole label again by row number, and row order must stay level order.
 * Labels stay in code page 1252, one byte per character, while they are cut and measured, and turn
 * into UTF-8 when handed to the canvas or list.
 */
#include "ui/level_rows.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "platform/text1252.h"
#include "services/system_colours.h"
#include "ui/element_list.h"

namespace ui {
namespace {

constexpr std::size_t kLevelCodeCharacters = 6;  // the code and ":"
constexpr int kLevelNameColumn = 7;
constexpr int kLevelColumnChars = 45;
constexpr int kTypeColumnChars = 40;

// The label texts of the kind (code page 1252).
std::string LevelLabel(int kind, int level) {
  char text[64];
  // A negative length counts as 0; converted to size_t it would ask for an enormous string.
  return std::string(text, static_cast<std::size_t>(std::max(model::LevelLabelText(kind, level, text), 0)));
}
std::string TypeLabel(int kind, int type) {
  char text[64];
  return std::string(text, static_cast<std::size_t>(std::max(model::TypeLabelText(kind, type, text), 0)));
}

// A column of `chars` widths, or of the widest text and a blank when two of
// those fit the list's inside; never ending inside the list.
int TypeColumnWidth(platform::WindowHandle list, std::size_t widest, int chars, int unit) {
  const int inside = platform::ClientRect(list).Width();
  // With unit 8 and a widest text of 20 characters a column needs 21 * 8 = 168 pixels. An inside
  // of 340 holds two (336), so 168 is used; an inside of 330 doesn't, and the larger of 40 * 8 =
  // 320 and 330 makes one column fill the list.
  const int narrow = (static_cast<int>(widest) + 1) * unit;
  if (2 * narrow <= inside) return narrow;
  return std::max(chars * unit, inside);
}

}  // namespace

void DrawLevelLabelRow(const platform::DrawItemInfo& item, int kind) {
  // An owner-drawn list with no rows can ask for item -1 to be painted, which is no level.
  if (item.item < 0 || item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  services::SetSystemColours(canvas, selected ? 1 : 0);
  canvas.FillRect(item.rect, platform::SolidBrush(platform::SystemColour(selected ? platform::SysColour::Highlight
                                                                                   : platform::SysColour::Window)));
  const std::string text = LevelLabel(kind, item.item);
  const unsigned flags = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
  platform::Rect code = item.rect;
  canvas.DrawText(code, platform::Utf8From1252(text.substr(0, kLevelCodeCharacters)), flags);
  // substr throws when its start lies past the end, so a label shorter than the code part must not
  // reach the second draw.
  if (text.size() > kLevelCodeCharacters) {
    platform::Rect name = item.rect;
    name.left += kLevelNameColumn * ElementLists().charWidth;
    canvas.DrawText(name, platform::Utf8From1252(text.substr(kLevelCodeCharacters)), flags);
  }
  services::SetSystemColours(canvas, 0);
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect(item.rect);
}

void FillLevelAndTypeLists(platform::WindowHandle levels, platform::WindowHandle types, int kind, int unit) {
  platform::SetListColumnWidth(levels, kLevelColumnChars * unit);
  for (int level = 0; level < kLevelRows; ++level) {
    const std::string text = LevelLabel(kind, level);
    // An empty label still adds a row, keeping row number and level equal.
    platform::ListAddItem(levels, text.empty() ? std::string(" ") : platform::Utf8From1252(text.substr(0, 1)));
  }
  std::size_t widest = 0;
  for (int type = 0; type < kTypeRows; ++type) {
    const std::string text = TypeLabel(kind, type);
    widest = std::max(widest, text.size());
    platform::ListAddItem(types, platform::Utf8From1252(text));
  }
  platform::SetListColumnWidth(types, TypeColumnWidth(types, widest, kTypeColumnChars, unit));
}

}  // namespace ui
