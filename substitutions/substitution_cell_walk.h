#pragma once
// How a row of the substitutions list is cut into cells: the date, the
// absent teacher (or the excursion's group) and the type, then for every
// period shown the subject of the class, the substitute (or whether the
// excursion's group is away), the room and the groups of the class, as the
// view flags choose. The window, its commands, the prints and the searches
// all read what lies under a column through this walk.
#include <cstdint>
#include <string>

#include "model/model.h"

namespace substitutions {

enum CellKind {
  kCellSubject = 0,
  kCellGroup = 1,
  kCellRoom = 2,
  kCellSubstitute = 3,
  kCellDate = 4,
  kCellAbsent = 5,
  kCellType = 6,
  kCellExcursionGroup = 7,
  kCellExcursionPeriod = 8,
  kCellNone = 9,
};

// The view flags: which columns a period shows (ProgramPreferences byte 13,
// bits 4-6 the highlights of the pane).
constexpr int kViewSubjects = 0x01;
constexpr int kViewGroups = 0x02;
constexpr int kViewRooms = 0x04;
constexpr int kViewPeriodsWithoutClass = 0x08;
constexpr int kHighlightOtherLevel = 0x10;
constexpr int kHighlightOtherType = 0x20;
constexpr int kHighlightNeedingSubject = 0x40;
int SubstitutionViewFlags();

constexpr int kNoElement = 1024;

struct SubstitutionCell {
  int kind = kCellNone;
  int subject = kNoElement;
  int group = kNoElement;
  int room = kNoElement;
  int teacher = kNoElement;  // the substitute (or the excursion class's teacher)
  std::uint32_t date = 0;
  int absent = kNoElement;   // the absent teacher or the excursion's group
  int unit = 0;
  int period = -1;
  int type = 0;
  int periodWord = 0;             // substitute and excursion period cells
  model::Words word = nullptr;    // where the cell's value lives in the record
  model::ConstWords entry = nullptr;  // the class's UnitEntry
};

// The cell of a record at a column (kind 9 for no record, or past the end
// of the row with the last period).
SubstitutionCell SubstitutionCellAt(int record, int column);
// The number of cells of a record's row.
int SubstitutionRowLength(int record);

// "Hora 3 (c): 10:00-11:00"; only "Hora" for a period outside the day.
// UTF-8.
std::string FormatPeriodText(int period);
// "c) 9:00-10:00": the period's label and its start and end times (code
// page 1252); blanks for a period outside the day.
std::string FormatPeriodTimes(int period);

// The most groups one unit entry lists, at least 1: the list's columns are
// (this + 4) per period plus 3.
int MaxGroupsPerEntry();

}  // namespace substitutions
