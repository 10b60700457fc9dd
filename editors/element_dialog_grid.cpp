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

ElementDialogState& D() { return ElementDialog(); }
ui::CellGrid& Grid() { return D().grid; }
model::Record Record() { return model::ElementRecordAt(D().kind, Editors().elementDialogIndex); }

ui::PreferenceCells Cells() {
  ui::PreferenceCells cells;
  cells.marks = model::AvailabilityGrid(Record());
  cells.multiple = D().kind == model::kGroups ? model::GroupMultiple(Record()) : 0;
  cells.kind = D().kind;
  const int extra = model::ExtraRecordOfMultipleGroup(D().kind, Editors().elementDialogIndex);
  if (extra >= 0) cells.counts = model::ElementRecordAt(model::kGroups, extra);
  return cells;
}

void Edited() {
  MarkModified();
  ui::RepaintCellGrid(Grid());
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
  Edited();
}

// Beside the letters of every preference grid, this one takes a digit as the
// count of the cursor cell.
bool OnLetter(int key, bool ctrl) {
  if (key >= '0' && key <= '9') {
    ui::SetPreferenceCount(Cells(), Grid().cursorDay, ui::CursorPeriod(Grid()), key - '0');
  } else if (!ui::PreferenceGridLetter(Grid(), Cells(), key, ctrl)) {
    return false;
  }
  Edited();
  return true;
}

bool OnKey(const Message& m) {
  const bool ctrl = (m.modifiers & platform::mod::kControl) != 0;
  if (ui::MoveCellGridCursorByKey(Grid(), m.key)) return true;
  switch (m.key) {
    case platform::key::kSpace:
      ui::StepPreferenceCell(Cells(), Grid().cursorDay, ui::CursorPeriod(Grid()), ctrl);
      Edited();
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
    ui::SetPreferenceMark(Cells(), Grid().cursorDay, ui::CursorPeriod(Grid()), model::kMarkBang);
    Edited();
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

void PrepareElementGrid(WindowHandle dialog) { ui::PrepareCellGrid(Grid(), dialog, GridKeys); }

void ClickElementGrid(bool twice) {
  ui::MoveCellGridCursorToPointer(Grid());
  if (twice) StepElementGridCell(platform::IsKeyHeld(platform::key::kControl));
}

void DrawElementGrid(const platform::DrawItemInfo& item) {
  const ui::PreferenceCells cells = Cells();
  ui::PaintCellGrid(item, Grid(), services::LoadResString(kStrPref),
                    [&cells](int day, int period) { return ui::PreferenceCellLook(cells, day, period); });
}

void ScrollElementGrid(const Message& m) { ui::ScrollCellGrid(Grid(), m); }

void StepElementGridCell(bool back) {
  ui::StepPreferenceCell(Cells(), Grid().cursorDay, ui::CursorPeriod(Grid()), back);
  Edited();
}

}  // namespace editors
