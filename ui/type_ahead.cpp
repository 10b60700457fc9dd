/*
 * Finds the element or list cell that a typed character leads to. The character goes through UTF-8
 * to an upper-case code page 1252 byte, which is compared with the first byte of an abbreviation.
 * The searches over display order and over list cells wrap round, while SearchListRows stops at
 * the first or last row. Each returns a position, negative when there is none, and leaves moving
 * the cursor to the caller.
 */
#include "ui/type_ahead.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/text1252.h"

namespace ui {
namespace {

// A code point of the basic plane as UTF-8.
std::string Utf8Of(int c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  // For example U+00F1 gives 0xC3 0xB1: 0xC0 with the upper bits 3, then 0x80 with the lower six
  // bits 0x31.
  if (c < 0x800) return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  return {static_cast<char>(0xE0 | ((c >> 12) & 0x0F)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
          static_cast<char>(0x80 | (c & 0x3F))};
}

// The character as an upper-case code page 1252 byte; 0 when it has none.
unsigned char UpperLetter(int codePoint) {
  // Spaces and control codes match nothing, and Utf8Of encodes three bytes at most, so larger code
  // points stop here.
  if (codePoint <= ' ' || codePoint > 0xFFFF) return 0;
  const std::string letter = platform::Cp1252FromUtf8(Utf8Of(codePoint));
  return letter.size() == 1 ? platform::Upper1252(static_cast<unsigned char>(letter[0])) : 0;
}

constexpr int kDayColumn = 4;

bool CellMatches(const ListCellItem& cell, int kind, int codePoint) {
  if (cell.kind != kind) return false;
  if (kind == kDayColumn) return cell.value == codePoint;
  return ElementStartsWith(kind, cell.value, codePoint);
}

}  // namespace

bool ElementStartsWith(int kind, int element, int codePoint) {
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return false;
  const unsigned char wanted = UpperLetter(codePoint);
  const std::uint8_t* abbreviation = model::Abbreviation(model::ElementRecordAt(kind, element));
  // Without the test for 0, a character that has no byte could match an abbreviation that begins
  // with a zero.
  return wanted != 0 && platform::Upper1252(abbreviation[0]) == wanted;
}

ListCellPosition TypeAheadInList(int codePoint, int kind, bool backwards, int rowCount, ListCellPosition cursor,
                                 const ListRowCells& cellsOfRow) {
  if (rowCount <= 0 || cursor.row < 0) return {};
  // The one step beyond rowCount comes back to the cursor's row and takes it whole, so the cells
  // on the other side of the cursor, and the cursor's own, are tried last.
  for (int step = 0; step <= rowCount; ++step) {
    // The remainder of a negative number is negative, hence the added rowCount: one step back from
    // row 0 of 4 gives -1, then 3.
    const int row = ((cursor.row + (backwards ? -step : step)) % rowCount + rowCount) % rowCount;
    const std::vector<ListCellItem> cells = cellsOfRow(row);
    const int count = static_cast<int>(cells.size());
    if (!backwards) {
      for (int c = step == 0 ? cursor.column + 1 : 0; c < count; ++c) {
        if (CellMatches(cells[static_cast<std::size_t>(c)], kind, codePoint)) return {row, c};
      }
    } else {
      for (int c = (step == 0 ? cursor.column : count) - 1; c >= 0; --c) {
        // The cursor's column may lie beyond the cells of its row; such indexes are passed over.
        if (c < count && CellMatches(cells[static_cast<std::size_t>(c)], kind, codePoint)) return {row, c};
      }
    }
  }
  return {};
}

int NextElementByInitial(int kind, int currentPosition, int codePoint) {
  const int count = model::ElementCountOfKind(kind);
  const unsigned char wanted = UpperLetter(codePoint);
  if (count == 0 || wanted == 0) return -1;
  // Stops before coming full circle, so the starting position itself is not tried.
  for (int i = 1; i < count; ++i) {
    const int p = (std::max(currentPosition, 0) + i) % count;
    const std::uint8_t* abbreviation = model::Abbreviation(model::ElementRecordAt(kind, model::ElementAtOrderPosition(kind, p)));
    if (platform::Upper1252(abbreviation[0]) == wanted) return p;
  }
  return -1;
}

ListCellPosition SearchListRows(int row, int column, bool backwards, int rowCount,
                                const std::function<std::vector<int>(int row)>& columnsOfRow) {
  for (int r = row; r >= 0 && r < rowCount; r += backwards ? -1 : 1) {
    const std::vector<int> columns = columnsOfRow(r);
    if (!backwards) {
      for (int c : columns) {
        // The column limit holds in the starting row alone; in later rows the first column given
        // is taken.
        if (r != row || c > column) return {r, c};
      }
    } else {
      for (auto it = columns.rbegin(); it != columns.rend(); ++it) {
        if (r != row || *it < column) return {r, *it};
      }
    }
  }
  return {};
}

}  // namespace ui
