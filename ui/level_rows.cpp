#include "ui/level_rows.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/text1252.h"
#include "services/system_colours.h"
#include "ui/element_list.h"

namespace ui {
namespace {

constexpr std::size_t kLevelCodeCharacters = 6;  // the code and ":"
constexpr int kLevelNameColumn = 7;

}  // namespace

void DrawLevelLabelRow(const platform::DrawItemInfo& item, int kind) {
  if (item.item < 0 || item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  services::SetSystemColours(canvas, selected ? 1 : 0);
  canvas.FillRect(item.rect, platform::SolidBrush(platform::SystemColour(selected ? platform::SysColour::Highlight
                                                                                   : platform::SysColour::Window)));
  char label[64] = {};
  const std::string text(label, static_cast<std::size_t>(std::max(model::LevelLabelText(kind, item.item, label), 0)));
  const unsigned flags = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
  platform::Rect code = item.rect;
  canvas.DrawText(code, platform::Utf8From1252(text.substr(0, kLevelCodeCharacters)), flags);
  if (text.size() > kLevelCodeCharacters) {
    platform::Rect name = item.rect;
    name.left += kLevelNameColumn * ElementLists().charWidth;
    canvas.DrawText(name, platform::Utf8From1252(text.substr(kLevelCodeCharacters)), flags);
  }
  services::SetSystemColours(canvas, 0);
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect(item.rect);
}

}  // namespace ui
