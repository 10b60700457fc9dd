#pragma once
// The painting of the timetable view: one element's week, or the free
// elements of every cell, laid out as the printed timetable. The same routine
// serves the hit test of a right click (View().hitTest): it then draws nothing
// and records the coloured cell under the point.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "views/view_state.h"

namespace views {

constexpr int kNoColour = 255;
// The width of the row labels, in characters.
constexpr int kLabelChars = 8;

// Paints the view on the canvas (in the child's logical coordinates) and
// returns the number of lines used.
int PaintTimetableView(platform::Canvas& canvas);

// Sets bit 1 of the period flags of the periods the element's table shows;
// returns their number, also stored as the periods shown.
int MarkShownPeriods(int kind, int element);

// The working data of one paint.
struct PaintRun {
  PaintRun(platform::Canvas& c, TimetableViewState& state);

  platform::Canvas& canvas;
  TimetableViewState& v;
  int kind = 0;
  bool free = false;
  int cellWidth = 14;
  int teacherCode = 3;  // 7: teachers written as their number
  bool colouring = false;
  bool draw = false;    // false in the measure pass of a row
  std::vector<std::uint8_t> shownKinds;   // per element: bit 0 written as a subject, bit 2 as a teacher
  std::vector<int> subjectHours;          // per subject: hours in the teacher's table
  std::vector<int> content;               // per cell: the value colours follow
  std::vector<std::uint8_t> colour;       // per cell: colour index, kNoColour none
  std::vector<std::uint8_t> teacherMarks; // per cell: MarkTeacherColumnCells
  std::vector<std::vector<int>> unitsAt;  // per cell: the valid units placed there
  std::vector<int> noteCounts;            // per cell + 1: the element's notes
  int nextColour = 8;
  int line = 0;       // the current line of the view
  // Row and cell state, in characters and lines.
  int rowTop = 0;
  int rowLines = 2;
  int cellX = 0;
  int cellLine = 0;
  int cellCount = 0;  // entries or elements found in the cell

  // Drawing at a position in characters and lines, scrolled; nothing in
  // the hit test.
  int X(int chars) const { return v.leftMargin + (chars - v.scrollX) * v.charWidth; }
  int Y(int lines) const { return v.topMargin + (lines - v.scrollY) * v.lineHeight; }
  void Text(int chars, int lines, const std::string& cp1252);
  void Line(int x1, int y1, int x2, int y2);
};

// The colour of a content value: the fixed ones (-6..0 and -7), then that
// of the first earlier cell with the same value (colour 7 only when
// reuseBreaks), else the next new colour (8 to 63, then 8 again).
int ColourOfContent(PaintRun& run, int cell, int value, bool reuseBreaks);
// The element text of a cell (kind codes 0-3 the text, 4 and above the
// display position in brackets) at position x of the current line; wraps
// to the next line when it does not fit. Returns the next position.
int DrawCellElementText(PaintRun& run, int kindCode, int element, int x, int unit);
// The lines of the cell at (day, period), in the measure or the draw pass.
void PaintCellContent(PaintRun& run, int day, int period);
// The header lines and the column labels.
void PaintViewHeader(PaintRun& run);
// The lists after the table: notes, subject totals and footnotes.
void PaintViewLists(PaintRun& run);

}  // namespace views
