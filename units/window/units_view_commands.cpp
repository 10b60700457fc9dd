// The view and size commands of the units window: what the rows show, the
// invalid units, the tool bar and tips, the colours of each kind and the
// size of the cells.
#include <algorithm>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/work_tool_bar.h"
#include "ui/colour_dialogs.h"
#include "ui/hover_mode.h"
#include "ui/preferences_popup.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/unit_list_side.h"
#include "units/window/units_geometry.h"
#include "units/window/units_window.h"
#include "platform/menu.h"

namespace units {
namespace {

// The bit lies above the low byte, so joining it to the stored scheme (0 to 255) leaves the scheme
// number intact.
constexpr int kColourInputBit = 0x100;
// The colour commands run on from this id by kind: 1953 - 1951 gives kind 2.
constexpr int kFirstColourCommand = 1951;

// One menu command, the preference byte it changes and the bits it flips in that byte.
struct ViewToggle {
  int command;
  int preference;
  int bit;
};
// Command 1899 flips bit 0x08 of a byte that TogglePaintLevels shares through 0x20, so a flip here
// must leave the other bits alone.
constexpr ViewToggle kToggles[] = {{1901, pref::kHideRooms, 0x01},        {1902, pref::kHideRelations, 0x01},
                                   {1353, pref::kGroupsAtEnd, 0x01},      {1965, pref::kCommonElements, 0x01},
                                   {1899, pref::kUnitHighlights, 0x08},   {1425, pref::kNoFixedRoomQuestion, 0x08}};

// The shown rows and columns follow the cells' new size.
void AfterCellSizeChange() {
  // The order matters: the geometry is put right, the cells are measured, and then the scroll bars
  // are set from the measured view.
  NormaliseUnitsListGeometry();
  MeasureUnitsList();
  UnitsWindowState& w = UnitsWindow();
  ui::UpdateListScrollBars(w.pane, w.view, model::UnitSelectionList().count, model::UnitSelectionTotals().listWidth);
  platform::InvalidateWindow(w.window);
  RepaintUnitsPane();
}

}  // namespace

void SyncUnitListOptions() {
  // The options are copies of three preference bits. A change to those bits does not reach the
  // list until this runs.
  model::UnitListViewOptions& options = model::UnitListOptions();
  options.hideRelations = services::pref::AnyBit(pref::kHideRelations, 1);
  options.hideRooms = services::pref::AnyBit(pref::kHideRooms, 1);
  options.groupsAfterEntries = services::pref::AnyBit(pref::kGroupsAtEnd, 1);
}

void ToggleViewPreference(int id) {
  for (const ViewToggle& t : kToggles) {
    if (t.command == id) services::pref::ToggleBits(t.preference, static_cast<std::uint8_t>(t.bit));
  }
  // The copies must be fresh before the scroll bars and the repaint below, or the pane would
  // follow the old settings.
  SyncUnitListOptions();
  UpdateUnitsMenuChecks();
  UnitsWindowState& w = UnitsWindow();
  ui::UpdateListScrollBars(w.pane, w.view, model::UnitSelectionList().count, model::UnitSelectionTotals().listWidth);
  RepaintUnitsPane();
}

void TogglePaintLevels(int) {
  // Flipped first, because the cell width is fitted to the new state of the bit, read again below.
  services::pref::ToggleBits(pref::kUnitHighlights, kLevelsBit);
  constexpr int kLevelCharacters = 11 / 2;  // whole characters: the units list narrows by 5
  ui::FitCellWidthToLevels(UnitsCellSize(), services::pref::AnyBit(pref::kUnitHighlights, kLevelsBit),
                           kLevelCharacters * ListCharWidth());
  UpdateUnitsMenuChecks();
  AfterCellSizeChange();
}

void RefreshCommand(int) { ReapplyUnitSelection(); }

void SetInvalidUnitsView(int id) {
  // The mask keeps the stored value within 0 to 3; a parameter of 5 would be stored as 1.
  services::pref::SetByte(model::kInvalidUnitsViewPreference, static_cast<std::uint8_t>(platform::CommandParameter(id) & 3));
  UpdateUnitsMenuChecks();
  ReapplyUnitSelection();
}

void ToggleToolBar(int) {
  UnitsWindowState& w = UnitsWindow();
  // Without a tool bar window the command ends before the preference is touched.
  if (w.toolBar == platform::kNoWindow) return;
  services::ToggleWorkToolBar(w.toolBar, pref::kToolBarShown);
  CheckToolBarMenuItems();
  const platform::Rect client = platform::ClientRect(w.window);
  // Showing or hiding the tool bar does not resize the frame, so the layout is run here by hand.
  LayoutUnitsWindow({client.Width(), client.Height()});
  platform::InvalidateWindow(w.window);
}

void ToggleToolBarTips(int) {
  services::ToggleWorkToolBarTips(UnitsWindow().toolBar, pref::kToolBarTips);
  CheckToolBarMenuItems();
}

void ToggleHoverTips(int) { ui::ToggleHoverInfoMode(kUnitsHoverKind, true); }

void ChooseKindColours(int id) {
  const int kind = id - kFirstColourCommand;
  const int old = services::pref::Byte(pref::kColourSchemes + kind);
  const int chosen = ui::RunElijaColorDatos(UnitsWindow().window, kind, old | kColourInputBit);
  // A negative answer means no choice. Otherwise the low byte is the scheme, and picking the
  // scheme already in use writes and repaints nothing.
  if (chosen < 0 || (chosen & 0xFF) == old) return;
  services::pref::SetByte(pref::kColourSchemes + kind, static_cast<std::uint8_t>(chosen & 0xFF));
  RepaintUnitsPane();
}

void ChangeCellSize(int id) {
  if (!ui::StepListCellSize(UnitsCellSize(), id)) return;
  AfterCellSizeChange();
  // Joined to the flags with OR so that marks left by other changes stay. A step that had no
  // effect has already returned.
  model::Model().modifiedFlags |= kSelectionModified;
}

void ShowCursorPreferences(int) { ShowPreferencesOfCursor(UnitsListSide()); }

}  // namespace units
