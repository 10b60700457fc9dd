#pragma once
// The state of the timetable editor ("Ver/Editar horario"): one record that
// lives for the whole run, so that the next opening continues on the kind,
// element, columns, searches and bars the last one ended with; and the
// geometry of its grids.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/canvas.h"
#include "platform/types.h"
#include "platform/window.h"

namespace views {

// Control ids of the editor's children.
enum EditorControl {
  kFirstListControl = 1,     // + kind
  kLeftGrid = 5,
  kRightGrid = 6,
  kUnitPane = 7,
  kUnitList = 8,
  kRemainingButton = 9,
  kPeriodTimesPane = 10,
  kFirstVerticalBar = 95,    // 95..97
  kMovePreviewPane = 98,
  kHorizontalBar = 99,
  kFirstCaptionLabel = 100,  // + kind
  kFloatingCell = 1000,
  kEditorStatusBar = 26001,
};

constexpr int kFirstListLayout = 107;  // + kind: the list layouts of the element lists
constexpr int kEditorCommand = 1143;
constexpr int kEditorPlacementRecord = 15;
// EditorState::edgeFlags: every edge of the cursor cell.
constexpr int kAllEdges = 0x0F;

// Control ids of the horizontal form's own children (the unit strip, the
// unit list, the "Quedan" button, the units pane, the floating cell and the
// status bar keep the editor's ids).
enum HorizontalControl {
  kFirstKindGrid = 1,    // + kind
  kFoundRowGrid = 5,     // the day and period header, a found element or the preference marks
  kColumnScrollBar = 6,
  kFirstGridBar = 99,    // 99..101, under the grids of subjects, groups and rooms
};
constexpr int kHorizontalEditorCommand = 1144;
constexpr int kHorizontalPlacementRecord = 16;
constexpr int kStepSnapshot = 3;
constexpr int kRoomModeFirst = 552;  // move mode of a room assignment (string id of its prompt)
constexpr int kNoElementReference = -11;

// EditorOptionWord bits.
constexpr std::uint32_t kFormatUndoTaken = 1u << 8;     // the undo snapshot of a format-changing move exists
constexpr std::uint32_t kRemoveUnfixedRooms = 1u << 16; // "Quitar aulas no fijas"
constexpr std::uint32_t kNoQuestions = 1u << 30;        // "No preguntar, ni dar mensajes al poner clases"

inline bool MoveUnderWay(int moveMode) { return moveMode > 0 && moveMode < kRoomModeFirst; }

// The kind shown in each list column, left to right, and its inverse.
constexpr std::array<int, 4> kKindOfColumn = {0, 3, 1, 2};  // subjects, teachers, groups, rooms
constexpr std::array<int, 4> kColumnOfKind = {0, 2, 3, 1};

// Sizes of the grids, in pixels: the base values from the fonts and the
// zoomed values of the last layout (which the hit test uses too).
struct EditorGeometry {
  int labelWidth = 0;
  int headerHeight = 0;
  int cellWidth = 0;
  int cellHeight = 0;
  int zoomedLabelWidth = 0;
  int zoomedHeaderHeight = 0;
  int zoomedCellWidth = 0;
  int zoomedCellHeight = 0;
  int zoomedFixedCharWidth = 0;
};

constexpr int kIndicatorBoxCount = 44;

struct EditorState {
  // What is shown.
  int currentKind = 1;
  int currentElement = 0;
  int activeColumn = 2;
  int requestedKind = -1;
  int rememberedElement = -1;
  int rememberedKind = -1;
  int unitToShow = 0;  // left by another window: a unit to go to at opening (negative: from the units window)

  // The second timetable.
  int secondKind = -1;
  int secondElement = 0;
  bool pinned = false;
  int pinnedElement = 0;
  int pinnedKind = 0;
  int searchResultKind = -1;
  std::array<int, 4> searchResultElement = {0, 0, 1, 1};
  int searchPosition = 0;
  int searchDirection = 1;
  int lastSearchCommand = 0;
  int greenRun = 0;  // while the marks question of a search is shown: +-(cell + 1) bounding the highlighted marks

  // Cursor and scrolling.
  int firstDay = 0;
  int cursorColumn = 0;
  int firstRow = 0;
  int cursorRow = 0;
  int cursorDay = 0;
  int cursorPeriod = 0;
  int currentCell = 0;
  int visibleDays = 1;
  int visibleRows = 1;
  int hitRowLimit = 1;
  int cursorUnit = 0;
  int lastCursorUnit = 0;
  int cursorUnderlyingColour = 0;

  // Modes.
  int moveMode = 0;
  int movedUnit = 0;
  int unitList = 0;
  int roomOfRoomMode = 0;
  int fixCodeForPlacements = 1;
  int inconsistentPlacements = 0;
  int unitsThatJumped = -1;
  int unitsThatWillJump = 0;

  // The unit move.
  std::uint32_t optionWord = 0;  // EditorOptionWord: bits below
  int movedLeader = 0;           // the unit the moved chain starts with
  int membersBefore = 0;         // chain members between the leader and the moved unit
  int chainLengthShown = 1;      // rows of the floating cell
  std::array<std::uint16_t, 16> displacedUnits{};  // the first units the last move took out
  int jumpedCursor = 0;          // "Unidad saltada"
  int difficultCursor = 0;       // "Unidad difícil"
  std::vector<std::uint8_t> acceptedFixedMarks;  // per unit: f/F units the user agreed to move
  std::vector<std::uint8_t> formatMoveMarks;     // per unit: chain (1) and related units (2, 3)
  char floatingCellText[10] = "         ";

  // The unit list.
  int unitListOrigin = 0;   // 1696, 1697 or 9
  int unitListCell = 254;   // the cell listed, 254 the units not placed
  int chainStatsA = -1;     // box 37: a-b, hidden when a is -1
  int chainStatsB = 0;
  int pendingListRow = 0;   // the row under a press (index + 1), 0 none
  platform::Point pendingListPoint;
  platform::WindowProcedure unitListProcedure = nullptr;  // the list's own procedure

  // Dragging.
  bool dragPending = false;
  platform::Point dragStart;
  platform::WindowHandle floatingCell = platform::kNoWindow;
  platform::Point grabOffset;
  int edgeFlags = 0;

  int splitY = 0;  // top of the horizontal bar

  // The horizontal form: per kind grid the first visible row (a position in
  // the kind's order) and the visible rows; the pinned kinds (bit k: kind k
  // neither scrolls nor follows the cursor unit).
  std::array<int, 4> firstGridRow{};
  std::array<int, 4> gridRows = {1, 1, 1, 1};
  std::uint8_t pinnedKinds = 0;
  int availableGridHeight = 0;   // below the grids' top, after the column bar
  int gridAreaWidth = 0;         // the grids' width, their scroll bars included
  platform::Rect positionBox;    // grid coordinates: the kind's position + 1

  // Other.
  bool open = false;
  bool closing = false;
  bool painting = false;  // a repaint with the hover cell mark is under way
  std::vector<std::uint8_t> possibilityColours;  // 40 bytes from the settings file
  std::vector<std::uint8_t> scratch;             // 64 bytes
  platform::Pen gridLinePen;
  bool hasGridLinePen = false;
  std::uint8_t savedPreferenceByte = 0;
  bool suppressContextMenu = false;
  int groupCodeMode = -1;
  int gapMinutes = 0;  // "Huecos en minutos"

  // The unit pane.
  int paneFirstItem = 0;
  int paneCursorItem = 0;
  int paneHiddenItems = 0;
  int paneVisibleItems = 2;
  int paneItemKind = -1;   // kind and value of the cursor item, -1 none
  int paneItemValue = 0;

  // The hover cell mark of a right click (the paint query).
  platform::WindowHandle queryWindow = platform::kNoWindow;
  int queryColumn = -1;
  int queryRow = -1;
  bool queryMode = false;
  int queryKey = 0;
  int queryColour = -1;

  // The windows.
  platform::WindowHandle frame = platform::kNoWindow;
  platform::WindowHandle statusBar = platform::kNoWindow;
  int statusBarHeight = 0;
  int stripRowHeight = 0;  // FontLineHeight at opening + 1

  EditorGeometry geometry;
  std::array<platform::Rect, kIndicatorBoxCount> boxes{};
  platform::Rect moveStatusBox;
  platform::Rect unitListCaption;
  std::array<platform::Rect, 4> kindCaptions{};
  platform::Rect gapMinutesBox;  // grid coordinates
};

EditorState& Editor();

// The editor's fonts and measures.
int FontCharWidth();
int FontLineHeight();
int FixedCharWidth();
int FixedLineHeight();
int CaptionHeight();

inline int GridOfColumn(int column) { return column < 2 ? kLeftGrid : kRightGrid; }
// The grid of the cursor: the active column's in the editor, the current
// kind's in the horizontal form.
int ActiveGrid();
inline int OtherGrid() { return ActiveGrid() == kLeftGrid ? kRightGrid : kLeftGrid; }
// The position of the kind's current row in its order (the list cursor of
// the model header).
int ListPosition(int kind);
void SetListPosition(int kind, int position);
// The kind's list position and its list's current row become the element's.
void ShowElementInList(int kind, int element);
platform::WindowHandle EditorChild(int id);

}  // namespace views
