/*
 * Picks the colour table index of each cell in a painted timetable row or grid. Of tries the fixed
 * rules in order (break, period type, teacher, column marks) and falls back on Lookup, which
 * remembers keys, so the order in which cells are asked decides their colours. The cursor and the
 * reference clusters are applied last, over the colour found. SetReference and MarkTeacherColumns
 * therefore have to run before Of is asked about the cells.
 */
#include "views/cell_colours.h"

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "ui/colour_schemes.h"
#include "views/editor_options.h"
#include "views/editor_state.h"

namespace views {
namespace {

constexpr int kBreakKey = -7;
constexpr int kCursorColour = 0;
constexpr int kCursorTextSlot = 15;  // the colour table's text colour

// The teacher of the unit's first class (0 none).
int FirstTeacher(int unit) {
  int teacher = 0;
  // Returning false ends the walk at the first entry; a unit without entries leaves the teacher at
  // 0.
  model::ForEachEntry(model::EntriesOfUnitOrBlock(unit, 6), [&](model::ConstWords, const model::UnpackedUnitEntry& u) {
    teacher = u.teacher;
    return false;
  });
  return teacher;
}

}  // namespace

platform::ColourRef TableColour(int index) { return ui::ColourTableEntry(ui::SelectedColourTable(), index); }

platform::ColourRef CellTextColour(int colour, bool cursor) {
  return cursor || colour == kCursorColour ? ui::ColourValue(kCursorTextSlot) : 0;
}

bool IsBreakPeriod(int period) { return model::Parameters()[model::kPeriodLabel2Offset + period] == '-'; }

int CellColours::Lookup(int key) {
  // The search starts past the two reference slots. Otherwise a cluster held there would get
  // colour 0 or 1 here, ahead of the cursor rules in Of.
  for (std::size_t i = 2; i < keys.size(); ++i) {
    if (keys[i] == key) return colours[i];
  }
  const int colour = next;
  // The cycle has 56 colours, 8 to 63, so the 57th new key gets colour 8 again.
  next = next >= kLastColour ? kFirstCountedColour : next + 1;
  keys.push_back(key);
  colours.push_back(colour);
  return colour;
}

void CellColours::SetReference(int slot, int unit) { keys[static_cast<std::size_t>(slot)] = model::UnitClusterNumber(unit); }

void CellColours::MarkTeacherColumns(int teacher) {
  // Without this scheme bit columnMarks is left as it is; while it is empty, Of skips the mark
  // rule.
  if ((CellColourMode() & kColourModeColumnMarks) == 0) return;
  columnMarks.assign(static_cast<std::size_t>(model::CellsPerWeek()), 0);
  model::MarkTeacherColumnCells(teacher, columnMarks.data());
}

int CellColours::Of(int value, int cell, int period, bool isCursor, int& key) {
  const int mode = CellColourMode();
  int colour = -1;
  key = value;
  const int unit = value > 0 ? value : 0;
  const bool periodTypeTeacher = teacher && (mode & kColourModeTeacherPeriodType) != 0;
  if (IsBreakPeriod(period) && !(periodTypeTeacher && unit != 0)) {
    colour = kBreakColour;
    key = kBreakKey;
  } else if (unit != 0 && ordinary && periodTypeTeacher) {
    colour = kFirstCountedColour + model::FirstEarlierPeriodChar(period);
  } else if (unit != 0 && ordinary && (kind == model::kGroups || kind == model::kRooms) &&
             (mode & (kColourModeTeacher | kColourModeTeacherLevel)) != 0) {
    const int first = FirstTeacher(unit);
    if ((mode & kColourModeTeacher) != 0) {
      // The order position wraps after 56 teachers: position 60 gives 8 + 4 = 12.
      colour = kFirstCountedColour + model::OrderPositionOf(model::kTeachers, first) % kTeacherColours;
    } else {
      // A low six-bit value of 5 gives 8 + 6 = 14; a unit without a teacher takes 8.
      colour = first == 0 ? kFirstCountedColour
                          : kFirstCountedColour + ((model::ElementRecordAt(model::kTeachers, first)[144] & 0x3F) + 1) % kTeacherColours;
    }
  } else if (value == 0 && !columnMarks.empty() && (columnMarks[static_cast<std::size_t>(cell)] & 1) != 0) {
    colour = columnMarks[static_cast<std::size_t>(cell)];
    key = -colour;
  }
  if (colour < 0) {
    // Units are keyed by cluster, so the units of one cluster share a colour.
    const int clusterKey = unit != 0 && ordinary ? model::UnitClusterNumber(unit) : value;
    colour = Lookup(clusterKey);
    key = clusterKey;
  }
  const bool keepCursor = (mode & kColourModeKeepCursor) != 0;
  if (isCursor) {
    // Saved before the cursor colour replaces it, since the command that edits the cursor's colour
    // needs the slot underneath.
    Editor().cursorUnderlyingColour = colour;
    if (!keepCursor) colour = 0;
  } else if (unit != 0 && ordinary) {
    const int cluster = model::UnitClusterNumber(unit);
    if (cluster == keys[0] && !keepCursor) colour = 0;
    else if (cluster == keys[1]) colour = 1;
  }
  return colour;
}

}  // namespace views
