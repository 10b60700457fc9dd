// The first stage of "Probar horario": the initial conditions. Cells with
// fewer available teachers than groups, periods that overlap in time
// without being declared incompatible, and periods that look like recess
// periods without being marked as such.
#include <string>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/records/period_incompatibilities.h"
#include "model/records/period_time_text.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "runs/trial_stages.h"
#include "services/fixed_texts.h"
#include "services/message_boxes.h"

namespace runs {
namespace {

constexpr int kStrFewerTeachers = 17415;
constexpr int kStrOverlapping = 17416;
constexpr int kStrLookLikeRecess = 17417;
constexpr int kStrContinue = 118;
constexpr int kLongestList = 450;
constexpr int kFreeMark = 0;

enum Check { kPreferenceTotals, kOverlappingPeriods, kRecessPeriods };

// A list of lines under its header; once a line break brings the text to
// its longest, "..." ends it.
struct LineList {
  explicit LineList(int headerId) : text(services::LoadResString(headerId)) {}
  bool Append(const std::string& line) {
    text += '\n';
    any = true;
    if (services::CodePointCount(text) >= kLongestList) {
      text += "...";
      return false;
    }
    text += line;
    return true;
  }
  std::string text;
  bool any = false;
};

// Asks to go on when anything was listed.
bool GoOnWith(const LineList& list) {
  return !list.any ||
         services::AskYesNoWithLines(kStrContinue, services::kStyleQuestion | services::kStyleSecondDefault, 0,
                                     list.text) == platform::kAnswerYes;
}

bool Overlap(int i, int j) {
  return model::PeriodStartMinute(i) < model::PeriodEndMinute(j) &&
         model::PeriodStartMinute(j) < model::PeriodEndMinute(i);
}

// The period's description line: number, label, times and hour types.
std::string DescriptionLine(int p) { return platform::Utf8From1252(model::FormatPeriodLine(p, p)); }

LineList OverlappingPeriods() {
  const int periods = model::PeriodsPerDay();
  LineList list(kStrOverlapping);
  for (int i = 0; i < periods; ++i) {
    if (!model::PeriodHasTimeRange(i)) continue;
    for (int j = i + 1; j < periods; ++j) {
      if (!model::PeriodHasTimeRange(j) || !Overlap(i, j) || model::IsInNonSimultaneousSet(i, j) != 0) continue;
      if (!list.Append(DescriptionLine(i) + " y " + DescriptionLine(j))) return list;
    }
  }
  return list;
}

// The groups of the valid units with a class of a subject that is not
// complementary, leaving out multiple and fictitious groups.
std::vector<int> ConcernedGroups() {
  const int groups = model::ElementCountOfKind(model::kGroups);
  std::vector<bool> concerned(static_cast<std::size_t>(groups), false);
  for (int u = 1; u <= model::Working().units; ++u) {
    if (model::IsUnitInvalid(u) != 0 || (model::UnitRunFlagsInWorkingTimetable(u) & model::kRunNonMeetingSubject) == 0) {
      continue;
    }
    model::ForEachUnitGroup(u, [&](model::ConstWords, int g) {
      if (g >= 0 && g < groups) concerned[g] = true;
    });
  }
  std::vector<int> list;
  for (int g = 0; g < groups; ++g) {
    if (concerned[g] && model::IsRealGroup(g)) list.push_back(g);
  }
  return list;
}

bool FreeOnSomeDay(int group, int period) {
  const std::uint8_t* grid = model::AvailabilityGrid(model::GroupRecord(group));
  for (int d = 0; d < model::DayCount(); ++d) {
    if (model::GetGridMark(grid, d, period) == kFreeMark) return true;
  }
  return false;
}

// A free period of the group before p and one after p, within p's half.
bool FreeAroundInHalf(int group, int p) {
  const int afternoon = model::DayTables().firstAfternoonPeriod - 1;
  const bool morning = model::DayTables().dayHalfCount < 2 || p < afternoon;
  const int first = morning ? 0 : afternoon;
  const int last = morning && model::DayTables().dayHalfCount >= 2 ? afternoon - 1 : model::PeriodsPerDay() - 1;
  bool before = false, after = false;
  for (int q = first; q < p && !before; ++q) before = FreeOnSomeDay(group, q);
  for (int q = p + 1; q <= last && !after; ++q) after = FreeOnSomeDay(group, q);
  return before && after;
}

LineList RecessLookingPeriods() {
  const std::vector<int> groups = ConcernedGroups();
  LineList list(kStrLookLikeRecess);
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    if (model::IsNoClassPeriod(p)) continue;
    bool freeSomewhere = false, around = false;
    for (const int g : groups) {
      freeSomewhere = freeSomewhere || FreeOnSomeDay(g, p);
      around = around || FreeAroundInHalf(g, p);
    }
    if (freeSomewhere || !around) continue;
    if (!list.Append(model::FormatPeriodTimeText(p))) return list;
  }
  return list;
}

}  // namespace

int CheckInitialConditions(TrialRun& run) {
  for (const Check check : {kPreferenceTotals, kOverlappingPeriods, kRecessPeriods}) {
    if (check < run.resumeStep) continue;
    ShowTrialStep(run, check);
    bool goOn = true;
    switch (check) {
      case kPreferenceTotals:
        if (const auto& count = setup::TrialDialogs().countCellsShortOfTeachers;
            count && count() != 0 && services::AskContinueById(kStrFewerTeachers, ' ') != platform::kAnswerYes) {
          run.openPreferenceTotals = true;
          goOn = false;
        }
        break;
      case kOverlappingPeriods: goOn = GoOnWith(OverlappingPeriods()); break;
      case kRecessPeriods: goOn = GoOnWith(RecessLookingPeriods()); break;
    }
    if (!goOn) return kTrialStop;
  }
  return kTrialGoOn;
}

}  // namespace runs
