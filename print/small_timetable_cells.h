#pragma once
// What a small timetable shows, for the printed sheets and the HTML page:
// which elements get one, its days and periods, the two short lines of a
// cell and the tutor named in its title.
#include <string>
#include <vector>

#include "model/model.h"

namespace print {

constexpr int kSmallAbbreviationChars = 5;
constexpr int kSmallSubjectChars = 2;
constexpr int kSmallOtherChars = 4;
// A group's or teacher's title names its tutor from four days on.
constexpr int kSmallFewestDaysForTutor = 4;

// The display position of the first chosen, printable element from the
// position on (groups with subgroups have none); the element count when none
// is left.
int NextSmallTimetableElement(int kind, int position);
// The chosen days and periods, in order.
std::vector<int> ChosenSmallDays();
std::vector<int> ChosenSmallPeriods();
// The abbreviation with level cut to the characters, without trailing blanks
// (code page 1252).
std::string SmallAbbreviation(int kind, int element, int chars);

// What a cell shows of a unit: for a group, the first class's subject and
// teacher and the second class's subject and teacher (3 characters when more
// follow) with the number of further classes; for a room or teacher, the
// first class's subject and teacher (or room) and the first group with the
// number of further groups.
struct SmallCellLines {
  std::string subject1, other1, subject2, other2, group;
  int otherKind1 = model::kTeachers;
  int otherKind2 = model::kTeachers;
  int digit = 0;  // 0: none
};
SmallCellLines SmallCellLinesOf(int kind, int element, int unit);
// The number of further classes or groups as a cell shows it, "+n", so that
// it cannot be read as part of the name before it.
std::string FurtherCountText(int digit);

// The first tutorship partner of the other kind (the tutor, else one met in a
// tutorship class, else a co-tutor), or -1.
int FirstSmallTutorPartner(int kind, int element);

}  // namespace print
