// The highlight of an element cell of the blocks or units list: the
// elements the cell shares with the cursor's item while "Resaltar elementos
// comunes cursor" is on, else the cells named by the criteria of the
// selection when the kind's colour scheme asks for it.
#include "ui/cell_highlight.h"

#include "model/model.h"
#include "model/selection/cell_highlight.h"
#include "services/program_preferences.h"
#include "ui/colour_schemes.h"

namespace ui {
namespace {

constexpr int kHighlightUnitsListKind = 6;
// One byte holds "Resaltar elementos comunes cursor" of both lists.
constexpr int kCommonElementsOption = 178;
constexpr int kUnitsCommonBit = 0x01;
constexpr int kBlocksCommonBit = 0x02;
constexpr int kSchemePairBits = 0x0C;

bool CommonMode(int listKind) {
  const int bit = listKind == kHighlightUnitsListKind ? kUnitsCommonBit : kBlocksCommonBit;
  return services::pref::AnyBit(kCommonElementsOption, bit);
}

}  // namespace

int HighlightCellByCriteria(int setting, int kind, int element, const std::uint8_t* entry, platform::Canvas& canvas,
                            const platform::Rect& rect, int listKind, int item, const std::uint8_t* criteria,
                            int cursorItem) {
  if (kind < model::kSubjects || kind > model::kTeachers) return -1;
  const bool common = cursorItem != 0 && CommonMode(listKind);
  if (!common && (setting & kCriteriaHighlightBit) == 0) return -1;
  const model::ListCell cell{kind, element, entry, item};
  const bool named = common ? model::CellCommonWithCursorItem(cell, listKind, cursorItem)
                            : model::CriteriaNameCell(criteria, cell, listKind);
  if (!named) return -1;
  const int back = SetKindColours(canvas, (setting & kSchemePairBits) >> 2, kViewAlways);
  if (back >= 0) canvas.FillRect(rect, CurrentColourBrush());
  return back;
}

}  // namespace ui
