// The element preference grid dialog over work copies of the element's
// marks and counts.
#include "ui/element_preference_grid.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "model/model.h"
#include "model/fields/free_cells.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/preference_cells.h"
#include "ui/string_ids.h"

namespace ui {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kPreferenceLayoutButton = 110;
constexpr int kAcceptButton = 111;
constexpr int kStrPref = 664;  // "Pref.:"

// One static instance outlives the dialog window, which lets the caller read or store the copies
// after the grid has closed. The next run overwrites it.
struct GridDialog {
  ElementPreferenceWork work;
  CellGrid grid;
  int kind = 0;
  int element = 0;
  bool switchLayout = false;
};

GridDialog& G() {
  static GridDialog state;
  return state;
}

// The pointers lead straight into the work copies, so stepping a cell edits them and leaves the
// model alone. Null counts tell the cell functions that the element has no count grid.
PreferenceCells Cells() {
  GridDialog& g = G();
  PreferenceCells cells;
  cells.marks = g.work.marks.data();
  cells.counts = g.work.hasCounts ? g.work.counts.data() : nullptr;
  cells.multiple = g.work.multiple;
  cells.kind = g.kind;
  return cells;
}

bool LargePreferenceGrid() { return (services::ShellState().programFlags & services::kStateLargePreferenceGrid) != 0; }

// The counts of a multiple group lie in a further group record; a negative index means there is
// none and gives null.
std::uint8_t* CountRecord(int kind, int element) {
  const int extra = model::ExtraRecordOfMultipleGroup(kind, element);
  return extra < 0 ? nullptr : model::ElementRecordAt(model::kGroups, extra);
}

// Compares with the live record, so a change that was undone by hand counts as no change. The
// counts take part when they were copied at the start and their record can still be found.
bool WorkDiffers() {
  const GridDialog& g = G();
  const model::Record record = model::ElementRecordAt(g.kind, g.element);
  if (std::memcmp(g.work.marks.data(), model::AvailabilityGrid(record), g.work.marks.size()) != 0) return true;
  const std::uint8_t* counts = CountRecord(g.kind, g.element);
  return g.work.hasCounts && counts != nullptr && std::memcmp(g.work.counts.data(), counts, g.work.counts.size()) != 0;
}

bool OnPreferenceGridKey(Message& m) {
  if (m.id != platform::Msg::KeyDown) return false;
  CellGrid& grid = G().grid;
  const bool ctrl = (m.modifiers & platform::mod::kControl) != 0;
  // Cursor keys come first and return without the repaint below, which serves the keys that change
  // marks.
  if (MoveCellGridCursorByKey(grid, m.key)) return true;
  if (m.key == platform::key::kSpace) {
    StepPreferenceCell(Cells(), grid.cursorDay, CursorPeriod(grid), ctrl);
  } else if (m.key == platform::key::kDecimal || m.key == platform::key::kOemPeriod) {
    // The full stop starts the grid again: all blank, "N" in the no-class cells.
    std::fill(G().work.marks.begin(), G().work.marks.end(), 0);
    model::BlockOrClearInvalidCells(G().work.marks.data(), 0);
  } else if (m.key < 'A' || m.key > 'Z' || !PreferenceGridLetter(grid, Cells(), m.key, ctrl)) {
    // A false result leaves the key to the caller's further handling; it covers other keys and
    // letters that the grid does not accept.
    return false;
  }
  RepaintCellGrid(grid);
  return true;
}

std::intptr_t OnCreatePreferenceGrid(WindowHandle dialog) {
  GridDialog& g = G();
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  char description[100] = {};
  model::DescribeElement(g.element, g.kind, description);
  platform::SetDialogCaption(dialog, platform::Utf8From1252(description));
  PrepareCellGrid(g.grid, dialog, OnPreferenceGridKey);
  platform::FocusItem(dialog, kCellGridList);
  return 0;
}

void OnPreferenceGridNotify(const Message& m) {
  if (m.notifyCode != platform::notify::kListSelChange && m.notifyCode != platform::notify::kListDoubleClick) return;
  CellGrid& grid = G().grid;
  // When the pointer gives no cell, a double-click must not step the cell where the cursor
  // happened to stand.
  if (!MoveCellGridCursorToPointer(grid)) return;
  if (m.notifyCode == platform::notify::kListDoubleClick) {
    StepPreferenceCell(Cells(), grid.cursorDay, CursorPeriod(grid), platform::IsKeyHeld(platform::key::kControl));
    RepaintCellGrid(grid);
  }
}

// The closing value drives the loop in RunElementPreferenceGrid: 1 accepts, -1 cancels and 0 goes
// with a layout switch. Enter also leaves closedWithEnter set, so the caller can tell it from the
// accept button.
std::intptr_t OnCommandPreferenceGrid(WindowHandle dialog, const Message& m) {
  switch (m.commandId) {
    case kCellGridList: OnPreferenceGridNotify(m); return 1;
    case 1:  // Enter
      G().work.closedWithEnter = true;
      platform::EndDialog(dialog, 1);
      return 1;
    case kAcceptButton: platform::EndDialog(dialog, 1); return 1;
    case 2: platform::EndDialog(dialog, -1); return 1;
    case kPreferenceLayoutButton:
      // The flag is flipped before closing because the loop reads it to choose the template of the
      // next round.
      services::ShellState().programFlags ^= services::kStateLargePreferenceGrid;
      G().switchLayout = true;
      platform::EndDialog(dialog, 0);
      return 1;
    default: return 0;
  }
}

std::intptr_t ElijaPrefAgapDlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreatePreferenceGrid(m.window);
    case platform::Msg::Command: return OnCommandPreferenceGrid(m.window, m);
    case platform::Msg::DrawItem: {
      if (m.drawItem == nullptr || m.drawItem->controlId != kCellGridList) return 0;
      const PreferenceCells cells = Cells();
      const model::ConstRecord record = model::ElementRecordAt(G().kind, G().element);
      // The abbreviation is taken by its fixed length, so no terminating zero is needed in the
      // record.
      const std::string heading = services::LoadResString(kStrPref) + " " +
                                  platform::Utf8From1252(std::string_view(
                                      reinterpret_cast<const char*>(model::Abbreviation(record)), model::kAbbreviationLength));
      PaintCellGrid(*m.drawItem, G().grid, heading,
                    [&cells](int day, int period) { return PreferenceCellLook(cells, day, period); });
      return 1;
    }
    case platform::Msg::VScroll: ScrollCellGrid(G().grid, m); return 1;
    default: return 0;
  }
}

}  // namespace

const ElementPreferenceWork& ElementPreferenceGridWork() { return G().work; }

int RunElementPreferenceGrid(WindowHandle owner, int kind, int element) {
  GridDialog& g = G();
  // Clears the copies and flags of the previous run; without this hasCounts could stay set for an
  // element that has no counts.
  g = GridDialog{};
  g.kind = kind;
  g.element = element;
  const model::ConstRecord record = model::ElementRecordAt(kind, element);
  std::memcpy(g.work.marks.data(), model::AvailabilityGrid(record), g.work.marks.size());
  if (const std::uint8_t* counts = CountRecord(kind, element); counts != nullptr) {
    std::memcpy(g.work.counts.data(), counts, g.work.counts.size());
    g.work.hasCounts = true;
  }
  g.work.multiple = kind == model::kGroups ? model::GroupMultiple(record) : 0;
  int result = 0;
  // The copies are filled before the loop and not inside it, so edits made in one layout are still
  // there when the other one opens.
  do {
    g.switchLayout = false;
    result = services::RunDialogInModalLevel(LargePreferenceGrid() ? "ElijaPrefAgap1" : "ElijaPrefAgap0", owner,
                                             ElijaPrefAgapDlgProc);
  } while (g.switchLayout);
  const bool changed = WorkDiffers();
  if (result == 1) return changed ? 1 : 0;
  // The question appears just for a cancel with real changes. Answering No turns the cancel into
  // an accept with changes, while any other answer drops the copies.
  if (changed && services::AskYesNoById(kStrAbandonChanges, services::kStyleQuestion | services::kStyleSecondDefault) ==
                     platform::kAnswerNo) {
    return 1;
  }
  return -1;
}

// Call it after a run for the same element: the copies belong to the last run and the arguments
// merely choose where they are written.
void StoreElementPreferenceGrid(int kind, int element) {
  const ElementPreferenceWork& work = G().work;
  std::memcpy(model::AvailabilityGrid(model::ElementRecordAt(kind, element)), work.marks.data(), work.marks.size());
  // hasCounts guards against writing the zeroed default copy over a count record that was not read
  // at the start.
  if (std::uint8_t* counts = CountRecord(kind, element); counts != nullptr && work.hasCounts) {
    std::memcpy(counts, work.counts.data(), work.counts.size());
  }
}

}  // namespace ui
