#pragma once
// The state of the blocks window ProgHorBlo, one struct for the one window:
// its handles, the view of its list pane, the two-block operation it waits
// for, the element being moved, the header fields, and the tip, drag and
// splitter state. It is reset each time the window opens; the parked list
// state travels in the model's header, the preferences in the settings file.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"
#include "ui/list_pane.h"

namespace blocks {

constexpr const char* kBlocksWindowClass = "ProgHorBlo";
constexpr const char* kBlocksPaneClass = "ProgHorBloLis";
constexpr const char* kSplitterClass = "ProgHorIDDesplaz";
constexpr const char* kDragLabelClass = "ProgDatCas";
constexpr const char* kContextMenuName = "MenuContextoBloques";
constexpr int kPaneId = 25;
constexpr int kSideListId = 5;
constexpr int kSplitterId = 99;
constexpr int kDragLabelId = 1000;
constexpr int kStatusBarId = 26001;
constexpr int kToolBarId = 25011;
constexpr int kPlacementRecord = 6;  // WindowPositionTable
constexpr int kOpenBlocksCommand = 1106;
constexpr int kBlocksHoverKind = 4;   // the hover tips' window kind
constexpr int kPromptTimerId = 10;
constexpr int kPromptTimerMs = 1000;
constexpr int kToolBarHeight = 28;
constexpr int kSplitterWidth = 4;
constexpr int kListKindBlocks = 4;
constexpr int kFieldCount = 29;  // header fields 0 to 28
constexpr int kPromptField = 18;   // the marks share their place with the prompt
constexpr int kAssignmentField = 19;  // the teacher being assigned classes
constexpr int kBalanceField = 21;     // "BPF:"

// ProgramPreferences bytes the window reads.
namespace pref {
constexpr int kContextMenus = 66;     // bit 4: the blocks window has its context menu
constexpr int kGeneratedHighlight = 75;  // bit 2
constexpr int kHideIncompatibles = 81;  // bit 1
constexpr int kHideRooms = 82;        // bit 0
constexpr int kGroupsAtEnd = 83;      // bit 0
constexpr int kHoverFollowsMouse = 93;
constexpr int kToolBarShown = 94;
constexpr int kToolBarTips = 95;
constexpr int kRoomChaining = 119;     // bit 3 on to the next entry without room, bit 4 its room chooser opens
constexpr int kMarkChoice = 157;      // the last choice of the mark dialogs
constexpr int kColourSchemes = 159;   // + kind: bit 7 criteria highlight, bits 2-3 colour pair
constexpr int kCommonElements = 178;  // bit 1
constexpr int kBlockOptions = 179;    // bit 1 no notice of highlighted errors, bit 2 warning not repeated, bit 4 paint levels
constexpr int kPossibleErrorHighlight = 180;  // the possible errors the list highlights
constexpr int kSideList = 265;        // bits 0-2: kind + 1
constexpr int kSplitter = 266;        // 16-bit pixels
constexpr int kColumnWidth = 328;     // 16-bit pixels
constexpr int kRowHeight = 330;       // 16-bit pixels
}  // namespace pref
constexpr int kContextMenusBit = 0x10;
constexpr int kGeneratedHighlightBit = 0x04;
constexpr int kHideIncompatiblesBit = 0x02;
constexpr int kCommonElementsBit = 0x02;
constexpr int kWarningOnceBit = 0x04;
constexpr int kNoHighlightedNoticesBit = 0x02;
constexpr int kLevelsBit = 0x10;
constexpr int kSideListBits = 0x07;
constexpr int kChainToNextRoomBit = 0x08;
constexpr int kChainOpensChooserBit = 0x10;

// The two-block operations (PairOperation).
constexpr int kPairIncompatible = 0;
constexpr int kPairRemoveIncompatible = 3;
constexpr int kPairJoin = 5;
constexpr int kPairMove = 6;
constexpr int kSideListPairBlock = 0xFFFF;  // pairBlock of an element dragged out of the side list

// Values the window's files share.
constexpr int kSelectionModified = 6;  // ModifiedFlags: criteria, views, sizes
constexpr int kCodeErrorBlocks = 63;   // the criterion of the blocks with errors
constexpr int kCodeMarkedElements = 80;  // + kind: the blocks of the elements with a selection mark
constexpr int kCmdSideList = 2574;     // "Ver ventana datos...": + 4096 x kind
constexpr int kSideListLayout = 174;   // + kind: the element-list layout of the side list
constexpr int kElementField = 12;      // the header field of the cursor's element
constexpr int kStrBlocks = 536;        // "Bloques"
constexpr int kStrShowRooms = 182;     // "Pulse Ctr+F2 para ver aulas ..."

// The kinds of cell of a block row (BlockFieldKind).
enum BlockFieldKind : int {
  kFieldSubject = 0,
  kFieldGroup = 1,
  kFieldRoom = 2,
  kFieldTeacher = 3,
  kFieldHeader = 4,
  kFieldIncompatible = 6,
  kFieldEnd = 7,
  kNoCursorCell = -10,
};

// Its character measures are those of the window font; its drag, an
// element dragged over the list pane.
struct BlocksWindowState : ui::ListWindowState {
  platform::WindowHandle sideList = platform::kNoWindow;
  platform::WindowHandle splitter = platform::kNoWindow;
  platform::WindowHandle toolBar = platform::kNoWindow;
  // The two-block operation waiting for its second block.
  int pairBlock = 0;
  int pairOperation = kPairIncompatible;
  int moveKind = -1;
  int moveElement = -1;
  int moveWordOffset = 0;
  int assignTeacher = -1;
  int assignByGroups = 0;
  bool checkOnClose = false;
  bool blinkTimerOn = false;
  bool blinkPhase = false;
  std::string promptText;  // the pending operation's prompt while it blinks
  int statusTextId = 0;
  int hoverCell = 0;
  std::uint32_t hoverTicks = 0;
  platform::Point hoverPoint;
  bool dragArmed = false;
  int blockCountAtOpen = 0;
  int splitterX = 0;
  // Header fields: rectangles laid out on every resize, texts as last set.
  std::array<platform::Rect, kFieldCount> fields{};
  std::array<std::string, kFieldCount> fieldTexts{};
  bool balanceAlert = false;  // the hours of "BPF:" do not fit
  platform::Rect assignLabel;
  bool assignLine = true;     // "Asignar Pr.: " is drawn (the second list has none)
  int toolBarTop = 0;
  // The side list's totals: eight counters per element of its kind.
  std::vector<std::array<std::int16_t, 8>> sideTotals;
  // A drag out of the side list: its press point and the item pressed.
  bool sidePressed = false;
  platform::Point sidePress;
  int sidePressItem = -1;
};

BlocksWindowState& BlocksWindow();
// The header fields and handles of the second blocks list (its view is the
// second list's own).
BlocksWindowState& SecondBlocksWindow();

}  // namespace blocks
