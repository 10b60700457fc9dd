// The preference grid of the element dialog: one cell per day and period
// with the element's mark (" ", "?", "!", "N") or, on a blank cell of a
// multiple group, its count of classes; keys and clicks set them.
#include <algorithm>

#include "editors/editor_state.h"
#include "editors/element_dialog.h"
#include "editors/field_helpers.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "ui/preference_cells.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kStrPref = 664;  // "Pref.:"

ui::CellGrid& PreferenceGrid() { return ElementDialog().grid; }

ui::PreferenceCells Cells() {
  ui::PreferenceCells cells;
  cells.marks = model::AvailabilityGrid(ElementDialogRecord());
  cells.multiple = ElementDialog().kind == model::kGroups ? model::GroupMultiple(ElementDialogRecord()) : 0;
  cells.kind = ElementDialog().kind;
  const int extra = model::ExtraRecordOfMultipleGroup(ElementDialog().kind, Editors().elementDialogIndex);
  if (extra >= 0) cells.counts = model::ElementRecordAt(model::kGroups, extra);
  return cells;
}

void GridEdited() {
  MarkModified();
  ui::RepaintCellGrid(PreferenceGrid());
}

// Every blank cell's count one up or down, within the multiple value.
void StepAllCounts(int step) {
  const ui::PreferenceCells cells = Cells();
  if (cells.multiple <= 0) return;
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < model::PeriodsPerDay(); ++p) {
      if (ui::PreferenceCellState(cells, d, p) != model::kMarkBlank) continue;
      const int count = ui::PreferenceCellCount(cells, d, p);
      const int c = std::clamp(count + step, 0, std::min(cells.multiple, ui::kMaxCellCount));
      if (c != count) ui::SetPreferenceCount(cells, d, p, c);
    }
  }
  GridEdited();
}

// Beside the letters of every preference grid, this one takes a digit as the
// count of the cursor cell.
bool OnLetter(int key, bool ctrl) {
  if (key >= '0' && key <= '9') {
    ui::SetPreferenceCount(Cells(), PreferenceGrid().cursorDay, ui::CursorPeriod(PreferenceGrid()), key - '0');
  } else if (!ui::PreferenceGridLetter(PreferenceGrid(), Cells(), key, ctrl)) {
    return false;
  }
  GridEdited();
  return true;
}

bool OnKey(const Message& m) {
  const bool ctrl = (m.modifiers & platform::mod::kControl) != 0;
  if (ui::MoveCellGridCursorByKey(PreferenceGrid(), m.key)) return true;
  switch (m.key) {
    case platform::key::kSpace:
      ui::StepPreferenceCell(Cells(), PreferenceGrid().cursorDay, ui::CursorPeriod(PreferenceGrid()), ctrl);
      GridEdited();
      return true;
    case platform::key::kAdd: StepAllCounts(1); return true;
    case platform::key::kSubtract: StepAllCounts(-1); return true;
    default: break;
  }
  if (m.key >= platform::key::kNumpad0 && m.key <= platform::key::kNumpad0 + 9) {
    return OnLetter('0' + m.key - platform::key::kNumpad0, ctrl);
  }
  if ((m.key >= 'A' && m.key <= 'Z') || (m.key >= '0' && m.key <= '9')) return OnLetter(m.key, ctrl);
  return false;
}

// "?" and "!" come as characters.
bool OnCharacter(const Message& m) {
  if (m.character == '?') return OnLetter('I', false);
  if (m.character == '!') {
    ui::SetPreferenceMark(Cells(), PreferenceGrid().cursorDay, ui::CursorPeriod(PreferenceGrid()), model::kMarkBang);
    GridEdited();
    return true;
  }
  return false;
}

// The grid's keys, before the list box sees them.
bool GridKeys(Message& m) {
  if (m.id == platform::Msg::KeyDown) return OnKey(m);
  if (m.id == platform::Msg::Char) return OnCharacter(m);
  return false;
}

}  // namespace

void PrepareElementGrid(WindowHandle dialog) { ui::PrepareCellGrid(PreferenceGrid(), dialog, GridKeys); }

void ClickElementGrid(bool twice) {
  ui::MoveCellGridCursorToPointer(PreferenceGrid());
  if (twice) StepElementGridCell(platform::IsKeyHeld(platform::key::kControl));
}

void DrawElementGrid(const platform::DrawItemInfo& item) {
  const ui::PreferenceCells cells = Cells();
  ui::PaintCellGrid(item, PreferenceGrid(), services::LoadResString(kStrPref),
                    [&cells](int day, int period) { return ui::PreferenceCellLook(cells, day, period); });
}

void ScrollElementGrid(const Message& m) { ui::ScrollCellGrid(PreferenceGrid(), m); }

void StepElementGridCell(bool back) {
  ui::StepPreferenceCell(Cells(), PreferenceGrid().cursorDay, ui::CursorPeriod(PreferenceGrid()), back);
  GridEdited();
}

}  // namespace editors
