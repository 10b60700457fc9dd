#pragma once
// What a "Probar horario" run keeps while it works: the trial state that
// decides what a stop asks, the step the stages resume from, the kind and
// code of the problem message and the unit marks its lists show; the
// dialogs are the set-up's front end. Stages report a stop by returning
// kTrialStop.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "setup/trial_front_end.h"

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

struct TrialRun {
  int state = kTrialChecking;
  int stage = 0;
  int step = 0;
  int resumeStep = 0;
  int messageCode = -1;
  int listKind = setup::kListNone;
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
int ShowTrialProblem(const TrialRun& run, setup::TrialProblem problem);

// The step in hand of the run's stage: shown on the panel and kept as the
// point where the next trial resumes.
void ShowTrialStep(TrialRun& run, int step);

}  // namespace runs
