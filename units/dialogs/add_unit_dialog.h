#pragma once
// "AnadeUnidad" (or "AnadeUnidad1"): a unit built entry by entry (subject,
// teacher, groups) and added as a unit number chosen by the caller.
#include <vector>

#include "platform/types.h"
#include "ui/entry_build_lists.h"

namespace units {

// The unit being built, kept across a change of the dialog's layout: its
// words as they go into the unit (header, then per entry the room word,
// subject, teacher and groups, 0xFFFF between entries), the state (0 a
// subject expected, 3 a teacher expected, 1 the entry has its teacher) and
// the number the unit will receive.
using UnitBuildLine = ui::ChosenElement;
struct UnitBuild {
  std::vector<int> words;
  std::vector<UnitBuildLine> lines;  // one per chosen element
  int state = 0;
  int insertNumber = 1;
};
UnitBuild& CurrentUnitBuild();

constexpr int kBuildEmpty = ui::kBuildExpectSubject;
constexpr int kBuildHasTeacher = ui::kBuildExpectGroups;
constexpr int kBuildNeedsTeacher = ui::kBuildExpectTeacher;

// Appends a chosen element to the build: a subject (opening a new entry),
// a teacher or a group. False, after error 246 (a teacher already in the
// unit) or 189 (the unit would reach 8,001 bytes), or for a teacher or
// group chosen before any subject.
bool AddToUnitBuild(UnitBuild& build, int kind, int element);
// "Suprimir último": the last chosen element leaves the build.
void RemoveLastFromUnitBuild(UnitBuild& build);
// Stores the built unit as unit `insertNumber`, after undo snapshot 114.
// The new unit's number, or 0 when it could not be added.
int StoreBuiltUnit(const UnitBuild& build);

// Runs the dialog over the owner with the build emptied and the number
// given; -2 when the user left with "Salir", else the result of the last
// addition that ended it.
int RunAddUnitDialog(platform::WindowHandle owner, int insertNumber);

}  // namespace units
