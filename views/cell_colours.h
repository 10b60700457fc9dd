#pragma once
// The colours of the cells of one painted timetable row or grid: the marks
// and the free cells have fixed colours, a period without classes colour 7,
// units the colour of their cluster (or of their period type, teacher or
// teacher type by the form's cell colour scheme), new values the next colour
// of the cycle 8..63; cells of the cursor unit's cluster take the cursor
// colour.
#include <cstdint>
#include <vector>

#include "platform/canvas.h"

namespace views {

constexpr int kFreeColour = 6;
constexpr int kBreakColour = 7;
// The colours handed out in turn to the keys met, and the share of them
// that tells teachers apart.
constexpr int kFirstCountedColour = 8;
constexpr int kLastColour = 63;
constexpr int kTeacherColours = 56;

struct CellColours {
  int kind = 0;
  bool ordinary = true;  // the row shows units, not counts
  bool teacher = false;  // a teacher other than "no teacher"
  std::vector<std::uint8_t> columnMarks;  // the teacher column marks, when the scheme uses them
  // Positions 0 and 1 the reference clusters (cursor colour 0, colour 1),
  // then the fixed keys -4..0 with colours 2..6, then every key met.
  std::vector<int> keys = {-6, -5, -4, -3, -2, -1, 0};
  std::vector<int> colours = {0, 1, 2, 3, 4, 5, kFreeColour};
  int next = 8;

  // The colour of a new key is the next of the cycle; a key met keeps its colour.
  int Lookup(int key);
  // The cluster of `unit` takes reference colour 0 or 1.
  void SetReference(int slot, int unit);
  // Fills columnMarks when the scheme colours free cells by them.
  void MarkTeacherColumns(int teacher);
  // The colour index of a cell of the value (unit > 0, 0 free, mark < 0);
  // key receives what the cell is keyed by. The cursor cell's own colour is
  // kept as the cursor's underlying colour.
  int Of(int value, int cell, int period, bool isCursor, int& key);
};

// An entry of the colour table the painters use.
platform::ColourRef TableColour(int index);
// The text colour on a cell painted in a colour of the table: the cursor's
// own text colour on the cursor cell and on the cursor's background, which
// the other classes of the cursor unit's cluster share, so that the classes
// marked with it stay readable; black on every other colour.
platform::ColourRef CellTextColour(int colour, bool cursor);
// A period whose second label is "-" has no classes.
bool IsBreakPeriod(int period);

}  // namespace views
