#pragma once
// What a "Probar horario" run keeps while it works: the trial state that
// decides what a stop asks, the step the stages resume from, the kind and
// code of the problem message, the unit marks its lists show and the
// front end that shows the dialogs. Stages report a stop by returning
// kTrialStop.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace runs {

constexpr int kTrialGoOn = 0;
constexpr int kTrialStop = -1;

// The trial state: checks, a unit cluster or failed placement in hand (a
// stop asks whether to keep the timetable), or the counts of an element of
// the element stages made (2 and up: 4 a teacher's days cannot take its
// classes under the daily maximum, 5 its classes cannot cover the daily
// minimum).
constexpr int kTrialChecking = 0;
constexpr int kTrialPlacing = 1;
constexpr int kTrialElementCounted = 2;
constexpr int kTrialDayMaximaShort = 4;
constexpr int kTrialDayMinimaShort = 5;

// The kinds of the items a problem message lists: 0..3 the element kinds,
// 4 blocks, 6 units, -1 none.
constexpr int kListNothing = -1;
constexpr int kListBlocks = 4;
constexpr int kListUnits = 6;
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
  int listKind = kListNothing;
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

// The dialogs of the trial; the set-up windows put theirs in place.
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

struct TrialRun {
  int state = kTrialChecking;
  int stage = 0;
  int step = 0;
  int resumeStep = 0;
  int messageCode = -1;
  int listKind = kListNothing;
  bool onlySelection = false;
  bool openPreferenceTotals = false;
  // The unit-preference window has been shown in the stage in hand.
  bool unitPreferencesShown = false;
  // The step "Parece imposible " names when the stop asks: an element's
  // position, a unit cluster's position or the packed groups of a set.
  int inHandStep = 0;
  // Per unit from 1: 1 under analysis, 2 listed by the current message.
  std::vector<std::uint8_t> unitMarks;
};

// Shows a finding with the run's message code and list kind; below 0 stops.
int ShowTrialProblem(const TrialRun& run, TrialProblem problem);
// The text with the first "(" followed by the low 16 bits of n and the
// second by the high ones, as the findings give their two numbers.
std::string WithParenthesisNumbers(const std::string& text, int n);

// The step in hand of the run's stage: shown on the panel and kept as the
// point where the next trial resumes.
void ShowTrialStep(TrialRun& run, int step);

}  // namespace runs
