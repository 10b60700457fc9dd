#pragma once
// What the dialogs that reshape chains and links share: the format text of
// a cluster of units, the short label of a unit, the unit detail list (a row
// of small cells per unit with a cell cursor and its own horizontal scroll
// bar) and the label that follows the pointer while a unit is dragged.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/message.h"
#include "platform/types.h"

namespace units {

constexpr int kCellListScrollBar = 324;
constexpr int kCellDescription = 123;
constexpr int kCellListLayout = 153;
constexpr int kUnitDragLabelId = 1000;
constexpr int kMostClusterUnits = 256;
constexpr int kMostClusterChains = 33;
constexpr const char* kUnitDragLabelClass = "ProgUniCasSegIncDes";

// ---- Format text and labels.

// The cluster of the unit (chains tied by chains, incompatible and split
// links) in collection order, at most 256 units, and its format text: one
// character per chain (its length code, or "c" plus the split-days value
// for a single split unit), at most 33. Returns the number of units.
int ListChainUnits(int unit, std::string& text, std::vector<int>& units);
// The format character of one chain led by the unit.
char ChainCharacter(int unit, int length);

struct ShortLabel {
  std::string text;   // 7 characters (code page 1252)
  int position = -1;  // display position of the first subject; -1 without one
};
// The first subject's abbreviation (5 characters), or "abc/xyz" when a
// later entry has another subject; with numbers, the unit number alone.
ShortLabel ShortUnitLabel(int unit, bool numbers);
// The label in a cell, in its subject's colours (highlight colours under
// the cursor, window colours without a subject).
void DrawShortLabelCell(platform::Canvas& canvas, platform::Rect rect, int unit, bool numbers, bool underCursor);
// The cells of a unit's detail row: number, placement and per entry its
// subject, teacher, room and groups; 1 for an invalid unit.
int CountUnitCells(int unit);

// One letter per unit number for the units given, in their order: units
// with equal entries share a letter; "A".."Z", "a".."z", then a no-break
// space for every later content.
std::vector<std::uint8_t> ContentLetters(const std::vector<int>& units);

// ---- The unit detail list.

// One cell of a row after the unit-number cell. kind -1 is a text cell
// drawn by the dialog (the placement cell, relation cells), 0-3 an element.
struct DetailCell {
  int kind = -1;
  int element = 0;
  std::string text{};       // UTF-8, text cells
  std::string rightText{};  // text cells: right-aligned part
  bool highlightText = false;
  int relatedUnit = 0;      // a relation cell's unit
  // A placement cell: the day at its left, the period `periodAt` half
  // characters further and the text `textAt` half characters in; no day
  // for any other cell.
  std::string day{}, period{};
  int periodAt = 0, textAt = 0;
};
// The placement cell of the detail lists: two zeros, the second 1.5
// characters in, then the dialog's mark 3 characters in.
DetailCell ZeroPlacementCell(std::string mark);
// A placement cell of day and period numbers, the period 2 characters in.
DetailCell DayPeriodCell(int day, int period);

// The cell a detail list last described: its row, the cell cursor and the
// element there (kind -1 for a cell of no element).
struct DescribedCell {
  int row = -1;
  int cursor = -1;
  int kind = -1;
  int element = 0;
  bool operator==(const DescribedCell&) const = default;
};

struct UnitCellList {
  platform::WindowHandle dialog = platform::kNoWindow;
  int listId = 0;
  int firstItem = 0;
  int cursor = 0;           // 0 the number cell, k the (k-1)-th item
  int visible = 1;
  int maximum = 0;          // of the scroll range
  // The dialog's cells of a unit before its entries: the placement cell,
  // and what else it shows there.
  std::function<std::vector<DetailCell>(int unit, int row)> leadingCells;
  // Told when the cursor lands on a relation cell (0 when on another).
  std::function<void(int relatedUnit)> onRelationCell;
  // The controls beside the list, and the record a row's number stands for
  // (a unit's entry list when none is given: a pane of blocks gives theirs).
  int scrollBarId = kCellListScrollBar;
  int descriptionId = kCellDescription;
  std::function<const std::uint8_t*(int number)> record;
  // The number the first cell shows for a row (the row's own number when
  // none is given).
  std::function<int(int number)> numberShown;
  // Whether an element cell of a row is drawn in its kind's mark colours
  // (none: every cell in the element's own colours).
  std::function<bool(int kind, int element, int number)> marked;
  DescribedCell described;
};

// Sets the list up: list font, row height, visible cells (client width less
// the margin, in pitches of 6 characters), the scroll range from the widest
// row and the bar's state, the input of the list.
void SetUpUnitCellList(UnitCellList& list, platform::WindowHandle dialog, int listId, int marginChars, int widest);
platform::WindowHandle CellListWindow(const UnitCellList& list);
void DrawUnitDetailRow(UnitCellList& list, const platform::DrawItemInfo& item, int unit);
// The list's scroll bar (324 unless the list names another).
void ScrollUnitCellList(UnitCellList& list, platform::ScrollCode code, int thumb);
// New first index after a scroll code: one a line, five a page and for the
// end codes, the thumb to its place; clamped to 0..maximum.
int ScrolledIndex(int index, int maximum, platform::ScrollCode code, int thumb);
// The row height of the lists of these dialogs.
int CellListRowHeight();
// The unit a list row holds (its item text is the unit number).
int UnitOfListRow(platform::WindowHandle list, int row);
int ListRowOfUnit(platform::WindowHandle list, int unit);
// Commands 31038 and 31040: the row height of slot 153 changed and set on
// the lists given.
void ChangeCellListRowHeight(platform::WindowHandle dialog, int command, const std::vector<int>& listIds);

// ---- Dragging a unit.

struct UnitDrag {
  int armed = 0;
  platform::Point press;
  platform::WindowHandle label = platform::kNoWindow;
  bool shown = false;
  platform::Point offset;
  std::string text;         // at most 14 characters, code page 1252
  platform::Size size;      // of the painted label
};

bool RegisterUnitDragLabelClass();
// The hidden label, child 1000 of the list or grid units are dragged in.
void CreateUnitDragLabel(UnitDrag& drag, platform::WindowHandle host);
// More than a quarter character away from the press point.
bool DragLeftPressPoint(const UnitDrag& drag, platform::Point at);
// Shows the label at the pointer less the offset and captures the mouse.
void StartUnitDrag(UnitDrag& drag, platform::WindowHandle host, platform::Point at, platform::Size window);
void FollowUnitDrag(const UnitDrag& drag, platform::Point at);
// The button went up: disarmed; true when a label was shown (the caller drops).
bool EndUnitDrag(UnitDrag& drag);

}  // namespace units
