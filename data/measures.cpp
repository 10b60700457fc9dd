/*
 * Reads the shell's and list's current font sizes, none below 1, on each call.
 */
#include "data/measures.h"

#include <algorithm>

#include "services/shell_state.h"
#include "ui/element_list.h"

namespace data {

Measures CurrentMeasures() {
  const auto& fonts = services::ShellState().fonts;
  Measures m;
  m.cw = std::max(fonts.fixedCharWidth, 1);
  m.ch = std::max(fonts.fixedLineHeight, 1);
  m.fw = std::max(fonts.boldCharWidth, 1);
  m.fh = std::max(fonts.boldLineHeight, 1);
  m.lw = std::max(ui::ElementLists().charWidth, 1);
  m.lch = std::max(ui::ElementLists().textHeight, 1);
  // One and a half fixed lines, at least the bold height: 16 gives 24.
  m.lh = std::max(12 * m.ch / 8, m.fh);
  return m;
}

}  // namespace data
