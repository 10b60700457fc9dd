#pragma once
// What a "Probar horario" run hands the dialogs that show its findings and
// ask its questions: the problem of a message, the finding about groups and
// the front end of the dialogs, which the run calls and the set-up windows
// (or a test) provide.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "setup/trial_findings.h"

namespace setup {

// The kinds of the items a problem message lists besides those of
// trial_findings.h (0..3 the element kinds, 6 units, -1 none): 4 blocks.
constexpr int kListBlocks = 4;
// List modes: the elements (or units) marked, or the text with the
// condition's value.
constexpr int kListMarked = -2;
constexpr int kListValue = -1;

// One finding, as the trial problem message shows it.
struct TrialProblem {
  int titleId = 0;        // the title's string, or 0 when `title` holds it
  std::string title;
  int textId = 0;         // the text's string, or 0 when `text` holds it
  std::string text;
  int listMode = kListMarked;
  char substitute = '1';  // replaces each '1' of title and text
  int messageCode = -1;   // the layout, or the condition whose value is shown
  int listKind = kListNone;
  // The units listed when the list kind is units; for a list of subjects,
  // the unit each marked subject was found in.
  std::vector<int> units;
};

// A finding about groups as the group reports word it (a, b, d, count,
// code, e, f), with the list of groups some of them print: consecutive
// groups, or a count byte and records of three (group, partner, shared
// classes); 255 ends the list.
constexpr std::uint8_t kNoGroupListed = 255;
struct GroupFinding {
  int a = 0, b = 0, d = 0, count = 0, code = 0, e = -1, f = -1;
  std::vector<std::uint8_t> groups;
};

// The dialogs of the trial; InstallTrialDialogs puts the set-up windows' in
// place, tests put scripted ones.
struct TrialFrontEnd {
  // The stages, resume point and options ("&Comenzar", "C&ontinuar",
  // "&Siguiente" give 1 and up, "Cancelar" below 1); may restrict the
  // element stages to the selection to place.
  std::function<int(bool* onlySelection)> chooseStages;
  // The modeless problem message and its local loop: below 0 stops.
  std::function<int(const TrialProblem&)> showProblem;
  // "Parece imposible " about the stage and step in hand: true to keep the
  // current timetable.
  std::function<bool(int stage, int step)> askKeepTimetable;
  // The subjects marked in the element marks with their preferences
  // (caption 0: the meetings not fixed, else the caption's string): below 1
  // stops.
  std::function<int(int captionId)> reviewSubjectPreferences;
  // The blocks modified after their units were generated: 0 stops. Optional:
  // the step is passed over while no viewer is in place.
  std::function<int()> reviewModifiedBlocks;
  // The units sharing a teacher and a group that are not incompatible, after
  // the checks of blocks and units: below 0 stops. Optional like the above.
  std::function<int()> reviewSameTeacherPairs;
  // The preference totals' check: nonzero when some cell has fewer teachers
  // free than groups. Optional like the above.
  std::function<int()> countCellsShortOfTeachers;
  // A finding about groups: nonzero stops.
  std::function<int(const GroupFinding&)> showGroupProblem;
  // A finding about a set of diversification groups (number, element,
  // count and code in a, b, d and code): nonzero stops.
  std::function<int(const GroupFinding&)> showPreCheckProblem;
  // The unit-preference window of a kind (1..3) and its local loop:
  // nonzero stops.
  std::function<int(int kind)> showUnitPreferences;
};
TrialFrontEnd& TrialDialogs();

}  // namespace setup
