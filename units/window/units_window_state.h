#pragma once
// The state of the units window ProgHorUni, one struct for the one window:
// its handles, the view of its list pane, the pending two-unit operation,
// the info fields and the tip and drag state. It lives while the window is
// open; the parked selection and the view words travel in the model.
#include <array>
#include <cstdint>
#include <string>

#include "platform/types.h"
#include "ui/list_pane.h"
#include "units/fix_type_dialog.h"
#include "units/links/unit_item_removal.h"

namespace units {

constexpr const char* kUnitsWindowClass = "ProgHorUni";
constexpr const char* kUnitsPaneClass = "ProgHorUniLis";
constexpr const char* kUnitsDragLabelClass = "ProgHorUniCas";  // the label of a dragged element
constexpr int kPaneId = 25;
constexpr int kDragLabelId = 1000;  // inside the pane
constexpr int kStatusBarId = 26001;
constexpr int kToolBarId = 25011;
constexpr int kPlacementRecord = 9;     // WindowPositionTable
constexpr int kOpenUnitsCommand = 1109;
constexpr int kPromptTimerId = 10;
constexpr int kPromptTimerMs = 1000;
constexpr int kToolBarHeight = 28;
constexpr int kInfoFieldCount = 25;  // fields 0 to 24
constexpr int kNoPendingMode = -1;

// ProgramPreferences bytes the window reads.
namespace pref {
constexpr int kContextMenus = 66;       // bit 7
constexpr int kChosenCellsFixCode = 75;  // bits 0-1: 0 none, 1 f, 2 F, 3 J
constexpr int kHideRelations = 81;      // bit 0
constexpr int kHideRooms = 82;          // bit 0
constexpr int kGroupsAtEnd = 83;        // bit 0
constexpr int kGoToOptions = 84;        // bit 0 unit number, bit 1 select all
constexpr int kNoFixedRoomQuestion = 90;  // bit 3
constexpr int kMouseShape = 93;
constexpr int kToolBarShown = 96;
constexpr int kToolBarTips = 97;
constexpr int kColourSchemes = 163;     // + kind
constexpr int kCommonElements = 178;    // bit 0
constexpr int kUnitHighlights = 179;    // bit 3 fixed valid units, bit 5 levels
constexpr int kInitialFixCode = 264;
constexpr int kColumnWidth = 332;       // 16-bit pixels
constexpr int kRowHeight = 334;         // 16-bit pixels
}  // namespace pref

// The fix codes of UnitRelationRecord word 0 (its high byte), with J
// (kFixJ) from units/fix_type_dialog.h.
constexpr int kFixNone = 0;
constexpr int kFixLower = kFixLowerF;
constexpr int kFixUpper = kFixUpperF;

// Values the window's files share.
constexpr int kSelectionModified = 6;  // ModifiedFlags bits 1 and 2: the criteria changed
constexpr int kUnitsChanged = 0x3FB;   // ModifiedFlags: units changed
constexpr int kCodeErrorUnits = 63;    // the criterion of the units with errors
constexpr int kListKindUnits = 6;
constexpr int kPendingMove = 6;        // the pending operation that moves or copies an element
constexpr int kContextMenusBit = 0x80;
constexpr int kTipWidthCharacters = 30;
constexpr int kStrUnits = 537;              // "Unidades"
constexpr int kCodeSelectedOfKind = 80;     // + kind: the units of the selected elements
constexpr int kLevelsBit = 0x20;            // of pref::kUnitHighlights: "Pintar niveles"
constexpr int kCmdHorizontalLastUnit = 1442;

struct InfoField {
  platform::Rect rect;
  bool enabled = false;
};

// The counts of the cursor row's walk (field 16).
struct CursorRowCounts {
  int teachersAtCursor = 0;
  int groupsAtCursor = 0;
  int teachers = 0;
  int groups = 0;
};

// Its character measures are those of the info area's font; its drag, an
// element dragged over the list.
struct UnitsWindowState : ui::ListWindowState {
  platform::WindowHandle toolBar = platform::kNoWindow;
  int lastPointedUnit = 0;
  // The two-unit operation waiting for its second unit.
  int pendingUnit = 0;
  int pendingMode = kNoPendingMode;
  int movedKind = -1;
  int movedValue = -1;
  ItemRecord movedClass;  // the class the moved element was picked from
  bool promptTimerRunning = false;
  bool promptBlink = false;
  int placementFixCode = kFixNone;
  bool checkOnClose = false;
  int rememberedUnitCount = 0;
  int statusTextId = 0;
  std::array<InfoField, kInfoFieldCount> fields{};
  std::array<std::string, kInfoFieldCount> fieldTexts{};
  std::array<bool, kInfoFieldCount> fieldShown{};
  bool capacityAlert = false;  // the hours of the free-cell balance do not fit
  int toolBarTop = 0;     // the info area's first line
  // The explanation of an info field waiting to show, as its number + 1
  // (0: none; bit 16: shown).
  int tipField = 0;
  std::uint32_t tipTicks = 0;
  platform::Point tipPoint;
  CursorRowCounts counts;
};

UnitsWindowState& UnitsWindow();

}  // namespace units
