#pragma once
// The state of the distribution window ProgHorReparto and the ids of its
// children, shared by the files of the window.
#include <array>
#include <cstdint>

#include "model/model.h"
#include "platform/types.h"

namespace departments {

inline constexpr const char* kDistributionClass = "ProgHorReparto";
inline constexpr const char* kFloatingCellClass = "ProgRepCas";
inline constexpr const char* kDistributionContextMenu = "MenuContextoReparto";
inline constexpr int kOpenDistributionCommand = 2503;
inline constexpr int kDistributionPlacementRecord = 40;
inline constexpr int kDistributionWindowKind = 40;  // "Reparto por departamentos" in the undo list

// Children.
inline constexpr int kPickList = 1;
inline constexpr int kDepartmentGrid = 26;
inline constexpr int kNoDepartmentGrid = 28;
inline constexpr int kForeignList = 30;
inline constexpr int kTeacherGrid = 32;
inline constexpr int kDepartmentNotes = 102;
inline constexpr int kTeacherNotes = 103;
inline constexpr int kSubjectStatic = 300;
inline constexpr int kTeacherStatic = 301;
inline constexpr int kDepartmentNotesCaption = 302;
inline constexpr int kTeacherNotesCaption = 303;
inline constexpr int kMoveStatic = 304;
inline constexpr int kUpperLeftBar = 93;
inline constexpr int kUpperRightBar = 94;
inline constexpr int kLowerBar = 98;
inline constexpr int kHorizontalBar = 99;
inline constexpr int kFloatingCell = 1000;
inline constexpr int kStatusBar = 26001;
inline constexpr int kAutoScrollTimer = 7;
// The text colour on the department colours.
inline constexpr platform::ColourRef kBlackText = 0;

// The grid lists in the order the commands count them: 26, 28, 32, 30; each
// has its scroll bar under it (id + 1).
enum GridIndex : int { kGrid26 = 0, kGrid28 = 1, kGrid32 = 2, kGrid30 = 3, kGridCount = 4 };
inline constexpr std::array<int, kGridCount> kGridIds = {kDepartmentGrid, kNoDepartmentGrid, kTeacherGrid, kForeignList};
int GridIndexOfId(int id);  // -1 for other ids

// Row keys of the lists.
inline constexpr int kLevelRowBase = 512;
inline constexpr int kHeadingRowBase = 600;
inline constexpr int kTotalRowBase = 700;
inline constexpr int kTeachersTotalRowBase = 800;
inline constexpr int kPickTotalRow = 63;
inline constexpr int kForeignHeadingRow = 4096;
inline constexpr int kForeignTotalRow = 4097;

// ProgramPreferences of the window.
inline constexpr int kPrefBars = 308;         // 4 x 16-bit: horizontal y, upper-right x, lower x, upper-left x
inline constexpr int kPrefListSizes = 380;    // 9 x 16-bit
inline constexpr int kPrefViewBits = 85;      // bit 3 no notes, 4/5 data colours, 6-7 colour table
inline constexpr int kPrefOrderBits = 74;     // bit 4 list 30 in data order, bit 7 no "Sobran" highlight
inline constexpr int kPrefCombinedBits = 189;  // bit 7 combined view
inline constexpr int kPrefMoveBits = 116;     // bit 2 the pending move takes all copies
inline constexpr std::uint8_t kNoNotesBit = 0x08;
inline constexpr std::uint8_t kSubjectDataColoursBit = 0x10;
inline constexpr std::uint8_t kTeacherDataColoursBit = 0x20;
inline constexpr std::uint8_t kDataOrderBit = 0x10;
inline constexpr std::uint8_t kNoSurplusHighlightBit = 0x80;
inline constexpr std::uint8_t kCombinedViewBit = 0x80;
inline constexpr std::uint8_t kMoveAllBit = 0x04;

// Bars by their place in kPrefBars.
enum BarIndex : int { kBarHorizontal = 0, kBarUpperRight = 1, kBarLower = 2, kBarUpperLeft = 3 };

struct GridView {
  int firstColumn = 0;
  int cursorColumn = 0;
  int visibleColumns = 1;
  int rangeEnd = 0;
};

struct DistributionWindowState {
  platform::WindowHandle window = platform::kNoWindow;
  platform::WindowHandle pickList = platform::kNoWindow;
  std::array<platform::WindowHandle, kGridCount> grids{};
  std::array<platform::WindowHandle, kGridCount> scrollBars{};
  std::array<platform::WindowHandle, 2> noteBoxes{};
  platform::WindowHandle statusBar = platform::kNoWindow;
  platform::WindowHandle floatingCell = platform::kNoWindow;
  platform::MenuHandle contextMenu = platform::kNoMenu;
  int statusHeight = 0;
  std::array<int, 4> bars{};
  std::array<GridView, kGridCount> views{};
  model::DistributionScratch scratch;
  int selectedDepartments = 0;
  int lastSelectedItem = -1;
  int currentSubject = -1;
  int currentTeacher = -1;
  // The pair waiting for its destination (-1 none) and the pair a drag may
  // take up (index + 1, 0 none) with the press point.
  int moveSource = -1;
  int pendingDrag = 0;
  platform::Point dragStart;
  int autoScrollDirection = 0;
  int autoScrollGrid = -1;
  platform::Point dragPointer;  // screen; where the last move of a drag left the pointer
  bool tipClick = false;
  // The note boxes show the notes of these keys (-1: none).
  std::array<int, 2> noteOwner{-1, -1};
  std::array<int, 2> noteItem{-1, -1};
};

DistributionWindowState& DistributionWindow();

// HighlightedDepartment: -1 none, else the department in bits 0-6 and in
// bit 7 the involved subjects first. Kept until the program ends.
int& HighlightedDepartment();

// Measures of the window font: average character width and height.
int CharWidth();
int CharHeight();

// The preference bits of the view.
bool CombinedView();
bool NoteBoxesHidden();
int BackgroundTable();

// The list of a child id.
platform::WindowHandle DistributionChild(int id);

}  // namespace departments
