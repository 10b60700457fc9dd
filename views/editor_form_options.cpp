// The preferences that the editor and its horizontal form keep apart.
#include "services/program_preferences.h"
#include "views/editor_layout.h"
#include "views/editor_options.h"

namespace views {
namespace {

bool HorizontalForm() { return HorizontalLayoutMode() != 0; }
// The line style byte holds both forms: bits 0 to 2 are the editor's, bits 4 to 6 the horizontal
// form's.
int LineStyleShift() { return HorizontalForm() ? 4 : 0; }

}  // namespace

int CellColourModeOffset() { return HorizontalForm() ? kPrefHorizontalCellColourMode : kPrefCellColourMode; }
int CellColourMode() { return services::pref::Byte(CellColourModeOffset()); }

int GridLineStyle() { return (services::pref::Byte(kPrefLineStyle) >> LineStyleShift()) & 7; }

// Replaces only the open form's three bits, so the other form's style and bits 3 and 7 survive.
// With the byte at 0x25 and style 1 in the horizontal form, clearing 0x70 leaves 0x05 and adding
// 0x10 stores 0x15.
void SetGridLineStyle(int style) {
  const int shift = LineStyleShift();
  const int kept = services::pref::Byte(kPrefLineStyle) & ~(7 << shift);
  services::pref::SetByte(kPrefLineStyle, static_cast<std::uint8_t>(kept | ((style & 7) << shift)));
}

std::uint8_t TableTextColoursBit() { return HorizontalForm() ? kHorizontalTableTextColours : kEditorTableTextColours; }

bool ContextMenuOffered() {
  const int bit = HorizontalForm() ? kContextMenuHorizontalBit : kContextMenuEditorBit;
  return (services::pref::Int16(kPrefContextMenus) & bit) != 0;
}

}  // namespace views
