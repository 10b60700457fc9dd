#pragma once
// What the shared element lists, row painters, colour schemes and choosers
// need from the layers above the shell services (the model and the files).
// The start-up registers these; an unregistered link reads as "no elements",
// blank texts and a failed file access.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/types.h"

namespace ui {

// The two columns of an element row, as code page 1252 bytes: the
// abbreviation (or the name) and the 5-character level or type text.
struct ElementRowParts {
  std::string first;
  std::string level;
};

struct ElementListLinks {
  // Number of elements of a kind 0..3.
  std::function<int(int kind)> count;
  // The element shown at a display position.
  std::function<int(int kind, int position)> elementAt;
  // The row texts of an element; names: the name in place of the abbreviation.
  std::function<ElementRowParts(int kind, int element, bool names)> rowParts;
  // The element's description (one or more lines), code page 1252.
  std::function<std::string(int kind, int element)> describe;
  // The element's level (low six bits of its level byte).
  std::function<int(int kind, int element)> level;
  // The sort group of the element at a position (colour by sort fields).
  std::function<int(int kind, int position, const std::uint8_t* association)> sortedPosition;
  // The kind's hand-order byte of the model header (bit 7: hand order).
  std::function<int(int kind)> kindOrderByte;
  // The element's byte of the shared element mark array.
  std::function<int(int element)> elementMark;
  // The 800-byte list layout table of the open timetable.
  std::function<std::span<std::uint8_t>()> layoutTable;
  // Keeps the list font's record in the timetable's header.
  std::function<void(std::span<const std::uint8_t> fontRecord)> storeListFont;
  // Marks the environment of the timetable modified.
  std::function<void()> environmentModified;
  // The search of an element by text (from the position after start): the
  // position found, -1 when cancelled or nothing matched.
  std::function<int(platform::WindowHandle dialog, int kind, int start)> findInElementList;
  // The element of a row of the cross-totals window (list ids 111 to 114).
  std::function<int(int listId, int position)> crossTotalsRowOrder;
  // The settings file, read and written at an offset.
  std::function<bool(std::int64_t offset, std::span<std::uint8_t> bytes)> readSettings;
  std::function<bool(std::int64_t offset, std::span<const std::uint8_t> bytes)> writeSettings;
  // Days of the week, periods per day, the afternoon's first period (from
  // 1, 0 none), the period labels of the left (0) and right (1) side.
  std::function<int()> dayCount;
  std::function<int()> periodsPerDay;
  std::function<int()> afternoonStart;
  std::function<char(int side, int period)> periodLabel;
  // ---- The element chooser.
  // The display position of an element.
  std::function<int(int kind, int element)> positionOf;
  // The one-line description of an element, code page 1252.
  std::function<std::string(int kind, int element)> describeShort;
  // The add (element -1) or edit dialog of an element: the element added or
  // edited, -1 when nothing changed.
  std::function<int(platform::WindowHandle owner, int kind, int element)> openElementDialog;
  // The sort keys dialog of a kind: true when the order changed.
  std::function<bool(platform::WindowHandle owner, int kind)> editSortKeys;
  // Keeps and puts back a kind's sort keys and order around the chooser.
  std::function<void(int kind)> saveKindOrder;
  std::function<void(int kind)> restoreKindOrder;
  // True when the element already stands in the block.
  std::function<bool(int block, int kind, int element)> blockHasElement;
  // Shows or hides the notes editor (F12).
  std::function<void()> toggleNotesEditor;
  // A column of the cross-totals table drawn with a thick line.
  std::function<bool(int column)> crossTotalsThickColumn;
};

ElementListLinks& ElementLinks();

// The count and order links with their answers when unregistered: no
// elements, and each position showing the element of that number.
int LinkedElementCount(int kind);
int LinkedElementAt(int kind, int position);

}  // namespace ui
