#pragma once
// The popup ProgPreferencias that the views show next to the pointer: the
// preference marks of an element beside its timetable, the merged marks of
// the elements of a block or unit, or the undesired situations found in a
// teacher's timetable. Any key, command, click elsewhere or loss of focus
// hides it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/message.h"
#include "platform/types.h"

namespace ui {

constexpr const char* kPreferencesPopupClass = "ProgPreferencias";

// What the popup shows.
constexpr int kPopupBlock = 4;
constexpr int kPopupUndesired = 5;
constexpr int kPopupUnit = 6;
constexpr int kPopupUnitList = 100;

struct PreferencesPopupState {
  platform::WindowHandle window = platform::kNoWindow;
  int displayKind = 0;    // 0-3 an element of that kind, or one of the kinds above
  int shownItem = 0;      // element index; block or unit number; situation mask; list rows
  int teacher = 0;        // kPopupUndesired: whose situations
  int periodScroll = 0;   // first period row shown
  int listScroll = 0;     // kPopupUnitList: first list row shown
  int visibleRows = 1;
  int shownRows = 1;
  int listRowsVisible = 1;
  int topMargin = 0;
  std::vector<std::string> listLines;  // kPopupUnitList: the rows, shownItem of them
};
PreferencesPopupState& PreferencesPopup();

// Creates the hidden popup (45 average characters of the main screen font
// wide, 30 lines high) and keeps its handle.
platform::WindowHandle CreatePreferencesPopup();
std::intptr_t ProgPreferenciasWndProc(const platform::Message& message);
// Moves the popup to (0, 0) with no size and hides it.
void HideTipWindow();

// Shows the popup topmost at the rectangle (screen coordinates) with the
// rows of a list under the caption, scrolled to its first row.
void ShowPopupList(const platform::Rect& screenRect, std::string_view caption, std::vector<std::string> lines);

// Shows the popup topmost with the preference marks of an element beside
// its timetable, its top left corner at the point (screen coordinates).
void ShowElementPopup(int kind, int element, platform::Point screen);

// Shows the popup topmost, centred over the work window (or over a second
// list window while it is the active list), with an element of the kind
// (unit 0; the element's colour record chosen) or, for kind kPopupBlock or
// kPopupUnit, with the merged marks of that block or unit; a number beyond
// the blocks or units does nothing.
void SelectCurrentElement(int kind, int element, int unit);

// Paints the merged marks of the shown block or unit (display kinds 4 and 6).
void PaintBlockUnitPreferences(platform::Canvas& canvas);

// Raises each byte of a per-cell buffer to the element's availability mark
// in that cell where the mark is higher.
void MergeElementMarks(std::uint8_t* cells, int element, int kind);
// 1 when an element's timetable shows no unit total: any subject, teacher 0,
// a multiple group, room 0 or a multiple room.
int OmitsUnitTotal(int kind, int index);

}  // namespace ui
