// The second units window ProgHorUni2: its making, showing and hiding, the
// view words kept in the header, the info area and title, and the second
// selection's criteria and history.
#include "units/window/second_units_window.h"

#include <algorithm>

#include "model/model.h"
#include "model/records/list_cursors.h"
#include "model/records/model_header.h"
#include "model/model.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "services/work_window.h"
#include "ui/selection_kind_dialog.h"
#include "units/second_list_state.h"
#include "units/window/units_window.h"

namespace units {
namespace {

// Runs the window from one shown flag: toggling flips it, ShowSecondUnitsWindow applies it to the
// menu tick and the frame, and a failed rebuild clears it and applies it again. Changes of the
// selection go through ReapplySecondUnitSelection, which rebuilds the list, then refreshes scroll
// ranges, info area and pane. The cursor survives a rebuild because the current unit is kept in
// the model's list cursor and looked up again in the new list.
void CheckSecondToggleItem() {
  const platform::WindowHandle units = UnitsWindow().window;
  if (units == platform::kNoWindow) return;
  platform::CheckMenuItem(platform::WindowMenu(units), platform::MenuItemRef::Id(kToggleSecondUnitsCommand),
                          SecondUnitsWindowShown());
}

bool MakeSecondUnitsWindow() {
  UnitsWindowState& w = SecondUnitsWindow();
  if (w.window != platform::kNoWindow) return true;
  SecondSelectionHistory();
  SecondListView& s = SecondUnitsView();
  // The view's hooks are filled before the frame is made, so that messages sent while it is being
  // made already find them.
  s.list = &model::EditableSecondUnitSelectionList();
  s.rebuild = [] { ReapplySecondUnitSelection(); };
  s.currentNumber = [] { return model::ListCursorOf(model::kCountUnits) + 1; };
  s.takeCurrentNumber = [](int unit) {
    // Numbers outside the units are ignored: with 120 units, 120 is stored as 119, while 0 and 121
    // change nothing.
    if (unit >= 1 && unit <= model::UnitCount()) model::SetListCursorOf(model::kCountUnits, unit - 1);
  };
  s.repaint = [] {
    PaintSecondInfoArea();
    RepaintSecondUnitsPane();
  };
  const platform::MenuHandle menu = platform::LoadMenuResource(kSecondUnitsMenu);
  const platform::WindowHandle window = services::CreateSideFrame(
      kSecondUnitsWindowClass, services::LoadResString(kStrSecondUnits), kSecondPlacementRecord, menu);
  return window != platform::kNoWindow;
}

}  // namespace

UnitsWindowState& SecondUnitsWindow() {
  static UnitsWindowState state;
  return state;
}

SecondListView& SecondUnitsView() { return SecondListViewOf(kSecondUnitsList); }

bool SecondUnitsWindowShown() { return (services::ShellState().programFlags & kSecondShownFlag) != 0; }

void ToggleSecondUnitsWindow(int) {
  // Without a frame the flag stays as it was.
  if (!MakeSecondUnitsWindow()) return;
  services::ShellState().programFlags ^= kSecondShownFlag;
  ShowSecondUnitsWindow();
}

void ShowSecondUnitsWindow() {
  UnitsWindowState& w = SecondUnitsWindow();
  if (w.window == platform::kNoWindow) return;
  CheckSecondToggleItem();
  if (!SecondUnitsWindowShown()) {
    HideSecondListWindow(kSecondUnitsList);
    return;
  }
  SetCurrentSecondListKind(kSecondUnitsList);
  // On 0 the failed rebuild has already cleared the flag and hidden the window through a nested
  // call, so nothing may be shown here.
  if (ReapplySecondUnitSelection() == 0) return;
  PushSecondSelectionHistory();
  // Put back after the rebuild, which places the cursor itself and would override the saved view.
  RestoreSecondListView(kSecondUnitsList);
  services::ShowWorkFrameAtPlacement(w.window, kSecondPlacementRecord);
  PaintSecondInfoArea();
  RepaintSecondUnitsPane();
}

bool RebuildSecondListKeepCursor() {
  if (model::RebuildSecondUnitList() == nullptr) return false;
  SecondListView& s = SecondUnitsView();
  s.columnTotal = model::SecondUnitSelectionTotals().listWidth;
  SetSecondListScrollRanges(kSecondUnitsList);
  ui::ListViewState& v = s.view;
  const model::SelectionList& list = model::SecondUnitSelectionList();
  if (list.count == 0) {
    // A cursor row of -1 means no cursor.
    v.cursorRow = -1;
    v.firstRow = 0;
    return true;
  }
  const int current = model::ListCursorOf(model::kCountUnits) + 1;
  // A result past the end is cut to the last row: 10 becomes 9 in a list of 10.
  const int at = std::min(model::FindInSelectionList(model::kSortUnitList, current, list.items, SecondState()),
                          list.count - 1);
  ui::PlaceListCursorOnRow(v, at, list.count);
  return true;
}

int ReapplySecondUnitSelection() {
  if (!RebuildSecondListKeepCursor()) {
    // Clearing the flag first ends the recursion: the call below then takes the hiding branch
    // instead of reapplying again.
    services::ShellState().programFlags &= ~static_cast<std::uint32_t>(kSecondShownFlag);
    ShowSecondUnitsWindow();
    return 0;
  }
  // Set again, because the rebuild set the ranges before it placed the cursor, which may have
  // scrolled the view.
  SetSecondListScrollRanges(kSecondUnitsList);
  PaintSecondInfoArea();
  RepaintSecondUnitsPane();
  return 1;
}

void PaintSecondInfoArea() {
  UnitsWindowState& w = SecondUnitsWindow();
  if (w.window == platform::kNoWindow) return;
  PaintSelectionInfoFields(w, model::SecondUnitSelectionList(), model::SecondUnitSelectionTotals(), SecondState());
  ShowSecondCursorPosition();
  SetSecondUnitsTitle();
}

void SetSecondUnitsTitle() {
  const UnitsWindowState& w = SecondUnitsWindow();
  if (w.window == platform::kNoWindow) return;
  platform::SetWindowTitle(w.window, services::LoadResString(kStrSecondUnits) + model::DescribeUnitSelection(SecondState()));
}

void StoreCursorInSecondHistory() { UpdateSecondHistoryCursor(kSecondUnitsList); }

void AddSecondUnitCriterion(int mode, int code, std::int32_t value) {
  AddSecondCriterion(kSecondUnitsList, mode, code, value);
}

}  // namespace units
