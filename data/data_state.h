#pragma once
// The state of the one data window and of its element list pane, shared by
// the files of the window.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace data {

// Child ids of the window.
constexpr int kGridPaneId = 1;
constexpr int kListPaneId = 125;
// The single-element window's second week grid (in the list's place): the
// element's timetable, scrolled with the editing grid.
constexpr int kSecondGridPaneId = 125;
constexpr int kCodeButtonId = 129;
constexpr int kSelectionTextId = 200;
constexpr int kCursorTextId = 201;
constexpr int kSortTextId = 203;
constexpr int kEndTimeTextId = 204;
constexpr int kAbbreviationTextId = 205;
constexpr int kStartTimeTextId = 206;
constexpr int kLastStatusTextId = 207;
constexpr std::uint8_t kEqualFieldMark = 0x80;
constexpr int kSpinBarOffset = 300;
constexpr int kDragCaptionId = 1000;
constexpr int kStatusBarId = 26001;
constexpr int kFirstPeriodButtonId = 500;
constexpr int kFirstDayButtonId = 550;
constexpr int kFirstAfternoonButtonId = 560;

// The data window's settings among the program preferences (byte offsets).
constexpr int kContextMenuPreference = 66;     // 16-bit word, bit k: right click opens the context menu
constexpr int kAddModePreference = 76;         // + kind: 0 none, 1 "Arrastre", 2 "Patrón"
constexpr int kMouseCursorPreference = 93;     // non-zero: the cursor changes over explained parts
constexpr int kShowTimetablePreference = 122;  // bit k: "Ver horario"
constexpr int kColourPreference = 134;         // + kind: element colour set, timetable colour table
constexpr int kStripesPreference = 169;        // bit 1: "Pinta en franjas el valor de Respetar siempre"
constexpr int kDirectionPreference = 404;      // + kind: direction after an edit

// "Asignaturas", "Grupos", "Aulas", "Profesores": + kind.
constexpr int kStrKindNames = 529;

// Timers.
constexpr int kMoveTimerId = 10;
constexpr int kMoveTimerMs = 1000;

// The explanation regions: 0 title strip, 1 selection count, 2 cursor
// number, 3 sort text, 4-7 the free-cell counts (or period times), 8-12 the
// totals lines.
constexpr int kRegionCount = 13;
constexpr int kMaxFieldCaptions = 72;

struct Region {
  platform::Rect rect;
  bool active = false;
};

// The preference grid's cell record: margins and cell size.
struct GridCells {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct DataWindowState {
  platform::WindowHandle window = platform::kNoWindow;
  platform::WindowHandle statusBar = platform::kNoWindow;
  int kind = 0;
  int openKind = -1;          // the kind of the open window, -1 none
  int currentElement = -1;
  int currentExtraRecord = -1;
  int firstMovable = 0;       // 1 for rooms and teachers
  int fieldCursor = 0;
  int clickedLabelField = -1;  // the field whose label Alt+click chose for its initial condition, -1 none
  int movedElement = -1;      // the element being moved, -1 none
  int selectionCount = 0;     // 0: no selection shown
  int savedSelectionBits = 0; // OR of the selection byte over the kind's elements
  bool returnConsumed = false;
  int returnCommand = 0;      // the command that brings back the window that sent the user here, 0 none
  bool singleElementMode = false;
  bool showTimetable = false;
  bool moveTimerRunning = false;
  bool blink = false;
  bool suppressContextMenu = false;
  int lastHelpId = 0xFFFF;
  int statusBarHeight = 0;
  int recordedCount = 0;      // elements of the kind when the menu state last looked
  bool periodFlag = false;    // the period flag the window last drew with
  // Kept when the window opens again: another window's request for an
  // element and a field, and the input flags (bit k + 1: "Omitir
  // confirmación al añadir" of kind k).
  std::int32_t pendingFieldRequest = -1;
  int inputFlags = 0;
  platform::MenuHandle contextMenu = platform::kNoMenu;

  // Geometry set by the layout.
  std::array<Region, kRegionCount> regions{};
  std::array<platform::Rect, kMaxFieldCaptions> captions{};
  GridCells unscaledCells;
  GridCells cells;
  int gridRows = 1;
  // The preference grid's cursor: its first visible period and the cursor's
  // row below it.
  int gridFirstPeriod = 0;
  int gridCursorRow = 0;
  int gridCursorColumn = 0;
  // The working copies the preference grid pane edits: the current
  // element's AvailabilityGrid and, for a multiple group, the CellCountGrid
  // of its extra record (used while currentExtraRecord is positive).
  std::array<std::uint8_t, 84> paneGrid{};
  std::array<std::uint8_t, 168> paneCounts{};
  // One byte per element of the kind: bit 7 marks the elements that
  // "Seleccionar igual valor actual..." found equal to the current one.
  std::vector<std::uint8_t> equalMarks;

  // Hover: the explanation id remembered (0 none), whether it was shown,
  // and when and where it was remembered.
  int hoverId = 0;
  bool hoverShown = false;
  std::uint32_t hoverTick = 0;
  platform::Point hoverPoint;
};

struct ElementListState {
  int columnWidth = 1;
  int rowHeight = 1;
  int rows = 1;
  int visibleColumns = 1;
  int pageSize = 1;
  int maxFirstColumn = 0;
  int firstColumn = 0;
  int cursorColumn = 0;
  int cursorRow = 0;         // -1: no cursor cell
  bool leftDown = false;
  platform::Point downPoint;
  bool dragging = false;     // the drag caption is shown
  platform::Point grabOffset;
};

DataWindowState& DataWindow();
ElementListState& ListPane();

}  // namespace data
