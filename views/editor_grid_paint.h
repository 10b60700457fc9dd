#pragma once
// The painting of the editor's grids: the week of one element with its
// units, marks and counts, the cell colours by unit cluster (or by period
// type, teacher or level), the grid lines with their day digits, period
// labels and the double line before the afternoon; the element's marks
// alone; the captions of the four lists.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/types.h"

namespace views {

enum GridRole { kRoleOther = 0, kRoleActive = 1, kRoleUnitList = 2 };
enum FrameStyle { kFrameNormal = 0, kFrameCursor = 1, kFrameCluster = 3 };
constexpr int kNoClassValue = -4;
constexpr char kEditorMarkCharacters[] = " ?!N-F";

// Paints one element's week into a grid (window is the grid painted, which
// the paint query compares).
void PaintElementGrid(int element, int kind, platform::Canvas& dc, int referenceUnit, int role,
                      platform::WindowHandle window);

struct CellPaint {
  int value = 0;           // > 0 a unit, 0 free, < 0 a mark
  int element = 0;
  int kind = 0;
  platform::Point topLeft; // y < 0: only the cursor cell's side effects
  int frameStyle = kFrameNormal;
  bool cursor = false;
  int cellWidth = 0;
  int cellHeight = 0;
  int colour = -1;         // colour table index, -1 the system colours
  int cell = -1;           // the cell of the week, -1 no possibilities corner
};
void PaintGridCell(platform::Canvas& dc, const CellPaint& cell);
// With no move under way, the abbreviation the cursor cell shows (five
// characters, code page 1252) heads the floating cell text that a move then
// shows after "¿Destino?".
void SetFloatingCellHead(const std::string& abbreviation);
// The cursor unit's code letter, day-spread letters (for the teacher, -1
// none) and break letter in the header boxes 9-13.
void DrawUnitFlagLetters(platform::Canvas& dc, int unit, int teacher);

// Lines and labels of a grid; the period before the double line, or -1.
int DrawGridLines(platform::Canvas& dc, int left, int top, int cellWidth, int cellHeight, int days, int rows,
                  int firstDay, int firstRow, int frameKind, bool flag);
void PaintAvailabilityGrid(int kind, int element, platform::Canvas& dc);
void DrawKindCaptions(platform::Canvas& dc);
// The text a unit shows in an element's cell (code page 1252), and the kind
// of the element it names (-1 when the unit does not hold the element).
int UnitCellText(int unit, int kind, int element, char text[6]);
// The element's mark (0 blank, 1 '?', 2 '!', 3 'N') at a cell.
int ElementMarkAt(int kind, int element, int day, int period);
// The split marker character.
char SplitMarker();
// The abbreviation of an element without its trailing blanks ("S.PR." for
// teacher 0).
std::string ElementAbbreviation(int kind, int element);
// What an element's row holds at a cell: a unit, 0 free, a mark (-1 '?',
// -2 '!', -3 'N'), -4 a no-class cell; a subject's count of classes; a
// multiple room's count less its larger room's.
int ElementCellValue(int kind, int element, int day, int period);
// A one-line text (code page 1252) centred in the rectangle.
void DrawCentred(platform::Canvas& dc, platform::Rect rect, const std::string& cp1252);
// A cell of a count row: the number or the mark centred; the cursor and
// cluster frames; highlighted in the selection colours when asked.
// With lines, a count of 0 or more is written as those lines from the top
// instead (one line centred).
void PaintCountCell(platform::Canvas& dc, platform::Rect rect, int value, int frameStyle, int colour, bool highlighted,
                    const std::vector<std::string>& lines = {});
// What a multiple group's cell with `count` classes shows, at most
// `maxLines` lines, by the group view options: with "Primera asignatura" or
// "Primer profesor unidades", the minimum and/or the count joined by '-'
// (when asked) and then the subject or teacher of each of its classes in
// its rows, a '+' on the last line that fits when more are left; else the
// minimum (with "Mínimo" and an extra cell value) and "-" and the count
// (with "Número"), or the count alone.
std::vector<std::string> MultipleGroupCellLines(int group, int day, int period, int count, int maxLines);
// A teacher's gap time of the week in minutes, at most 99 hours and 59
// minutes; the minutes of each day into dayMinutes (at least 8 values).
int WeekGapMinutes(int teacher, std::uint16_t* dayMinutes);
// Box 6's figure: a teacher's gaps of the week (its day gaps into dayGaps,
// at least 8 bytes; `over` when they exceed its limits), else the teachers
// with an inner gap at the cursor cell.
int ElementGapFigure(int kind, int element, std::uint8_t* dayGaps, bool& over);

}  // namespace views
