#pragma once
// The indicator boxes of the timetable editors (counts and flag letters in
// the middle column and in each grid header) and their tips: a tip shows at
// once on a right click, or after the pointer has rested 700 ms over a box
// while the hover tips are on ("Tooltips cuadros"); it goes 30 s later or as
// soon as the pointer leaves the box.
#include <cstdint>

#include "platform/canvas.h"
#include "platform/types.h"

namespace views {

// The area codes a grid passes: the kind of element it shows.
enum TipAreaCode { kAreaPlain = 0, kAreaGroup = 1, kAreaTeacher = 3, kAreaMultipleGroup = 4, kAreaMultipleRoom = 5 };
// Modes of ShowAreaTip.
enum TipMode { kTipNow = 0, kTipHover = 1, kTipTimerCheck = 2, kTipPointerOnly = 3 };

constexpr int kEditorTipsBit = 0x04;   // bit of the tooltips preference byte
constexpr int kPrefTooltips = 87;
constexpr int kHoverTimer = 2;

// The hover record of the editor window.
struct EditorHoverState {
  bool on = false;               // hover tips on
  std::uint32_t area = 0;        // string id of the area (low 16 bits), kAreaShown once shown
  std::uint32_t tick = 0;        // when it was recorded (or shown)
  platform::Point point;         // where it was recorded
  bool shownByTimer = false;
  int timerId = 0;               // the running hover timer, 0 none
};
constexpr std::uint32_t kAreaShown = 1u << 16;
EditorHoverState& EditorHover();

// The area code and the "real element" flag of a grid of the editor.
int GridAreaCode(platform::WindowHandle grid, int& element, bool& flag);
// The string id of the area under the point (0 none), with the hover logic
// of the mode; a window that is not the editor frame is one of its grids.
int ShowAreaTip(platform::WindowHandle window, int areaCode, int element, platform::Point point, bool flag, int mode);
// The hover timer: every 200 ms while the hover tips are on.
void EditorHoverTimerTick();
// Turns the hover tips of the editor on or off by the mask's bit of the
// tooltips byte (toggle: "Tooltips cuadros" flips it first).
void SetEditorTooltips(int mask, bool toggle);

// Sides of a rectangle with the contrast pen: bit 0 left, 1 bottom, 2 right,
// 3 top.
void DrawBoxSides(platform::Canvas& dc, const platform::Rect& rect, int sides);
// The middle column of the editor window: the move status, boxes 39, 37,
// 0-3 and 32.
void DrawEditorStatusBoxes(platform::Canvas& dc);
// Above the unit list: the selected row's chain length and position, and
// the row number.
void DrawUnitListChainInfo(platform::Canvas& dc);
// The header boxes of one grid; number is the painter's box-6 figure and
// flag its highlight.
void DrawGridHeaderBoxes(platform::Canvas& dc, int kind, int element, int number, bool flag);
// 'I' when two classes of a group or teacher stand in periods its gap-mode
// options make incompatible, else ' '.
char GapModeConflictMark(int kind, int element);
// The frames of the header boxes of one grid of the horizontal form, for
// the element at the kind's position; none with "No ver cuadros".
void DrawHorizontalHeaderFrames(platform::Canvas& dc, int kind);
// "B" in box 7 over a pinned timetable.
void DrawPinnedMark(platform::Canvas& dc);
// Box 32 with the units the move under way would take out.
void DrawJumpCountBox();

}  // namespace views
