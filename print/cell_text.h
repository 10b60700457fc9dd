#pragma once
// The items of an element inside a printed timetable cell: each item as wide
// as its kind's width in the timetable print options, going on to the next
// line of the cell when it does not fit the rest of the line, drawn only
// inside the window of lines the cell row shows on this page, or handed to
// the writer of a file that is not printed (an HTML page, a dBASE table).
#include <array>
#include <string>

namespace print {

// The parts of a timetable cell that stand on lines of their own before and
// after its classes.
enum class CellPart { kTimes, kMark, kNoteReference };

// Where the texts of a cell go instead of the printer page.
class CellTextSink {
 public:
  virtual ~CellTextSink() = default;
  // A part of the cell written in the sink's own form; false when the sink
  // takes it as a plain text on a new line.
  virtual bool CellPartText(CellPart /*part*/, const std::string& /*text*/) { return false; }
  // The cell's next text starts a new line.
  virtual void LineBreak() = 0;
  // A plain text (code page 1252).
  virtual void PlainText(const std::string& text) = 0;
  // An item as DrawCellElementText takes it; returns the next offset.
  virtual int ElementText(int itemKind, int element, int offset, int number) = 0;
  // True for a table field, which takes only the cell's mark and classes:
  // no times, no note references, and every subject even when it repeats
  // the one before.
  virtual bool TakesContentsOnly() const { return false; }
};

// The cell row being laid out (printer pixels, lines of the cell).
struct CellTextLayout {
  int gridLeft = 0;                 // left of the grid's first column
  int columnWidth = 0;              // pixels per column
  int cellWidth = 0;                // characters per cell
  int rowTop = 0;                   // top of the row's first shown line
  int windowStart = -1;             // lines drawn: above the start ...
  int windowEnd = 0;                // ... and below the end
  int line = 0;                     // the current line of the cell
  int lines = 0;                    // the largest line count met
  std::array<int, 4> itemWidths{};  // characters of each element kind's items
  bool centredInLine = false;       // items vertically centred in their line (listings)
  CellTextSink* sink = nullptr;     // set: the texts go there, nothing is drawn
};

// The text of an item: the element's text at the width, or with a number a
// group's level label or the many-subjects label and the number (code page
// 1252).
std::string CellElementText(int itemKind, int element, int width, int number);
// Whether the cell's texts go to a table field (the sink takes contents only).
bool WritesContentsOnly(const CellTextLayout& layout);
// The cell's next line begins.
void NextCellLine(CellTextLayout& layout);
// A plain text (code page 1252) at an offset of the cell's current line.
void DrawCellPlainText(const CellTextLayout& layout, int column, int offset, const std::string& text);

// One item of a kind (0-3 the element kinds, 4-7 their display numbers) of
// the element at the offset (characters) of the cell in the column; with a
// number, a group item shows its level label and a subject item the
// optional-subject label and the number. Returns the offset of the next
// item.
int DrawCellElementText(CellTextLayout& cell, int column, int itemKind, int element, int offset, int number);

}  // namespace print
