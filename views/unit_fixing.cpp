/*
 * Changes the fix code or the last mark of the cursor unit's chain. Both commands turn away an
 * invalid unit, change the chain in the model, reload the working timetable and only then refresh
 * the views, which would otherwise be drawn from the old state.
 */
#include "views/unit_fixing.h"

#include <cstdlib>
#include <string>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "units/units.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/unit_list.h"

namespace views {
namespace {

constexpr int kToggle = 2;

int CodeOf(int command) {
  switch (command) {
    case 1681: return 128;
    case 1682: return 64;
    // This is 128 and 64 together, so the third code sets both bits. Any command other than the
    // two above ends here.
    default: return 192;
  }
}

// The rows of the unit list that show the unit or its chain are written
// again, with the units' new fix letters.
void RewriteListedFixLetters(int unit) {
  const platform::WindowHandle list = EditorChild(kUnitList);
  if (Editor().unitList == 0 || list == platform::kNoWindow) return;
  const int selected = platform::ListCurrent(list);
  for (int row = 0; row < platform::ListCount(list); ++row) {
    const std::string shown = platform::ListItemText(list, row);
    const int listed = shown.size() > kUnitColumn ? std::atoi(shown.c_str() + kUnitColumn) : 0;
    if (listed != unit && model::AreUnitsInSameChain(unit, listed) == 0) continue;
    std::string text;
    if (FormatUnitListRow(listed, text) < 0) continue;
    // The new row goes in at the same index, so the row count and the loop stay valid.
    platform::ListDeleteItem(list, row);
    platform::ListInsertItem(list, row, platform::Utf8From1252(text));
  }
  // Deleting the selected row can lose the selection, so it is put back by index.
  platform::SetListCurrent(list, selected);
}

}  // namespace

int ToggleCursorUnitFix(int command) {
  const int unit = Editor().cursorUnit;
  if (!model::IsValidUnit(unit)) return 0;
  model::UpdateChainFlagBits(unit, kToggle, CodeOf(command));
  model::LoadWorkingTimetable();
  RewriteListedFixLetters(unit);
  RepaintCursorGrid();
  return 1;
}

void PutCursorUnitLast() {
  const int unit = Editor().cursorUnit;
  if (!model::IsValidUnit(unit)) return;
  units::ToggleChainLastMark(unit);
  model::LoadWorkingTimetable();
  RepaintEditorGrids();
}

}  // namespace views
