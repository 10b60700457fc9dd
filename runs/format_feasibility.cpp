/*
 * Tests whether the units of one group, teacher or room can be spread over the days of the week in
 * the formats they ask for. Each unit is first tied to a representative group; then every pass
 * gathers the units whose group takes part into format records, compares their total with the
 * class cells available, tries the quick rules and finally searches the days. Trouble is put to
 * the user: Yes goes on with the next pass, No ends the check with 1. The passes share the unit
 * marks in scratch_, while the records are built anew each time.
 */
#include "runs/format_feasibility.h"

#include <string>
#include <utility>

#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/os.h"
#include "platform/text1252.h"
#include "runs/conflict_set.h"
#include "runs/element_findings.h"
#include "runs/format_records.h"
#include "runs/format_search.h"
#include "runs/run_poll.h"
#include "runs/run_shorthands.h"
#include "services/busy_loop.h"
#include "services/message_boxes.h"
#include "setup/setup.h"

namespace runs {
namespace {

constexpr int kPasses = 5;
constexpr int kAllGroupsPass = 4;
constexpr int kStrUnitNumber = 878;      // "Núm.unidad"
constexpr int kStrTooManyUnits = 17470;
constexpr int kStrImpossible = 17471;
constexpr int kStrSeemsImpossible = 17472;
constexpr int kStrBecomesSelection = 17473;
constexpr int kStrTooManyIncompatible = 17474;
constexpr int kStrFirstPassSuffix = 17480;
constexpr int kStrTestCancelled = 17411;
// Any answer but Yes counts as No, and No is the default button.
bool Continue(const std::string& text) {
  return services::AskYesNoWithLines(services::kStrContinue, services::kStyleQuestion | services::kStyleSecondDefault,
                                     0, text) == platform::kAnswerYes;
}

// What one element's check works with.
class FormatCheck {
 public:
  // The group classes are kept by reference and must outlive the object. A representative of -1
  // means that the unit has no group for this element.
  FormatCheck(int kind, int element, const std::vector<std::uint8_t>& groupClasses, FormatPoll poll)
      : kind_(kind), element_(element), classes_(groupClasses), poll_(std::move(poll)),
        groups_(model::ElementCountOfKind(model::kGroups)), units_(model::UnitCount()),
        oneShift_(model::DayTables().dayHalfCount < 2),
        scratch_(static_cast<std::size_t>(units_ + 1), 0),
        representative_(static_cast<std::size_t>(units_ + 1), -1) {
    for (int u = 1; u <= units_; ++u) {
      representative_[static_cast<std::size_t>(u)] = RepresentativeGroupOfUnit(u, kind, element);
    }
  }

  // 1 when the user stopped.
  int Run() {
    // Groups, and schools with a single half day, need no split by half days, so one pass takes in
    // every unit.
    const int passes = kind_ == model::kGroups || oneShift_ ? 1 : kPasses;
    for (pass_ = 0; pass_ < passes; ++pass_) {
      if (kind_ != model::kGroups && !PassAllowed()) continue;
      if (RunPass() == kStop) return 1;
    }
    return 0;
  }

 private:
  enum Outcome { kPassed, kStop };

  // The last entry of the vector is read as the mask of all classes present. The test against
  // groups_ in ClassOf keeps an entry behind the groups from being taken for one of them.
  int AllClasses() const { return classes_.empty() ? 0 : classes_.back(); }
  int ClassOf(int group) const {
    return group >= 0 && group < groups_ && static_cast<std::size_t>(group) < classes_.size()
               ? classes_[static_cast<std::size_t>(group)]
               : 0;
  }

  // Rooms and teachers look at the units by the half days of their groups.
  bool PassAllowed() const {
    // With morning and both-halves groups but no afternoon ones, passes 0, 2 and 4 run, and 1 and
    // 3 are left out.
    const int all = AllClasses();
    switch (pass_) {
      case 0: return (all & kMorningGroups) != 0;
      case 1: return (all & kAfternoonGroups) != 0;
      case 2: return (all & kMorningGroups) != 0 && (all & kBothHalvesGroups) != 0;
      case 3: return (all & kAfternoonGroups) != 0 && (all & kBothHalvesGroups) != 0;
      default: return true;
    }
  }

  // Passes 0 and 1 want a group of exactly that half day, while 2 and 3 also let in the groups
  // that use both halves. A group of class 0 takes part only in the last pass.
  bool TakesPart(int group) const {
    if (kind_ == model::kGroups || pass_ == kAllGroupsPass || oneShift_) return true;
    if (group >= groups_) return false;
    const int c = ClassOf(group);
    switch (pass_) {
      case 0: return c == kMorningGroups;
      case 1: return c == kAfternoonGroups;
      case 2: return (c & (kMorningGroups | kBothHalvesGroups)) != 0;
      default: return (c & (kAfternoonGroups | kBothHalvesGroups)) != 0;
    }
  }

  // Units already tested in an earlier pass are not counted again.
  bool SkipsCounting(int classMask) const {
    // The mask holds the classes of the units gathered in this pass. If pass 2 found morning
    // groups alone, it holds the same units as pass 0 and would only repeat its questions.
    if (kind_ == model::kGroups) return false;
    if (pass_ == 2) return classMask == kMorningGroups;
    if (pass_ == 3) return classMask == kAfternoonGroups;
    if (pass_ == kAllGroupsPass) return classMask == kMorningGroups || classMask == kAfternoonGroups;
    return false;
  }

  void MarkUnits() {
    for (int u = 1; u <= units_; ++u) {
      std::uint8_t& s = scratch_[static_cast<std::size_t>(u)];
      if (pass_ == 0) {
        s = representative_[static_cast<std::size_t>(u)] != -1 ? kUnitNamesElement : kUnitInRecord;
      } else {
        s = static_cast<std::uint8_t>(s & ~kUnitInRecord);
      }
    }
  }

  // kPassed also covers trouble that the user chose to ignore; the rest of that pass is then left
  // untested.
  Outcome RunPass() {
    records_.clear();
    ClassDayGrid grid{};
    int units = 0;
    int classMask = 0;
    MarkUnits();
    // A group offers its own class cells, marked once here. For a teacher or room the grid grows
    // in the loop with the cells of each group that takes part, so units outside the pass add no
    // capacity.
    if (kind_ == model::kGroups) MarkClassCellsOfGroup(element_, grid);
    const int cells = model::CellsPerWeek();
    for (int u = 1; u <= units_; ++u) {
      std::uint8_t& s = scratch_[static_cast<std::size_t>(u)];
      if ((s & (kUnitNamesElement | kUnitInRecord)) != kUnitNamesElement) continue;
      s |= kUnitInRecord;
      const int g = representative_[static_cast<std::size_t>(u)];
      if (!TakesPart(g)) continue;
      // With 30 cells in the week, 30 records are held and the next unit that takes part ends the
      // pass.
      if (static_cast<int>(records_.size()) == cells) return TooManyUnits();
      if (kind_ != model::kGroups) MarkClassCellsOfGroup(g, grid);
      FormatRecord record{};
      const int total = BuildFormatRecord(u, scratch_, record);
      // A negative total means that no record could be made for this unit, so the question names
      // the unit and not the element.
      if (total < 0) return Continue(UnitText(u)) ? kPassed : kStop;
      SortPartsDescending(record);
      record[kFormatTotalByte] = static_cast<std::uint8_t>(total);
      records_.push_back(record);
      units += total;
      classMask |= ClassOf(g);
    }
    if (SkipsCounting(classMask)) return kPassed;
    const FormatWeek week = WeekOf(grid);
    // This must come before the filling below, where a negative difference would turn into a huge
    // count.
    if (week.Total() < units) return TooManyUnits();
    // Free cells are filled with records of a single one, so that the records add up to the
    // capacity exactly: 27 taken of 30 cells gives 3 fillers.
    FormatRecord filler{};
    filler[0] = 1;
    records_.insert(records_.end(), static_cast<std::size_t>(week.Total() - units), filler);
    // Taken before the rules are tried, so their time counts towards the start handed to the
    // search.
    const std::uint32_t start = platform::TickCount();
    // A broken rule supplies a reason to show; the search can only say that nothing fits, hence
    // the 0 below.
    if (const int reason = BrokenFormatRule(records_, week); reason != 0) return Impossible(reason);
    switch (SearchFormatDays(records_, week, start, poll_)) {
      case FormatVerdict::kFits: return kPassed;
      case FormatVerdict::kImpossible: return Impossible(0);
      // Running out of time proves nothing, so the text says only that it seems impossible.
      case FormatVerdict::kTimeUp: return Refused(kStrSeemsImpossible, 0);
      case FormatVerdict::kStopped: return kStop;
    }
    return kPassed;
  }

  FormatWeek WeekOf(const ClassDayGrid& grid) const {
    FormatWeek week;
    week.days = model::DayCount();
    const int periods = model::PeriodsPerDay();
    for (int d = 0; d < week.days; ++d) {
      for (int p = 0; p < periods; ++p) {
        week.capacity[static_cast<std::size_t>(d)] += grid[static_cast<std::size_t>(d)][static_cast<std::size_t>(p)];
      }
    }
    return week;
  }

  // Passes 0 to 3 add their own text, taken in order from kStrFirstPassSuffix, to tell which half
  // days were looked at. The pass over all groups adds none.
  std::string Prefix() const {
    char line[128] = {};
    model::DescribeElementLine(element_, kind_, line);
    std::string text = Text(kStrElementOfKind + kind_) + platform::Utf8From1252(line);
    if (kind_ != model::kGroups && !oneShift_ && pass_ < kAllGroupsPass) text += Text(kStrFirstPassSuffix + pass_);
    return text;
  }

  static std::string UnitText(int unit) {
    return Text(kStrUnitNumber) + ":" + std::to_string(unit) + "\n" + Text(kStrTooManyIncompatible);
  }

  Outcome TooManyUnits() const { return Continue(Prefix() + "\n" + Text(kStrTooManyUnits)) ? kPassed : kStop; }

  Outcome Impossible(int reason) const { return Refused(kStrImpossible, reason); }

  // The element cannot be placed as its formats stand: No leaves it as the
  // only selection to place.
  Outcome Refused(int verdict, int reason) const {
    std::string text = Prefix() + "\n" + Text(verdict);
    if (reason != 0) text += "\n" + Text(reason);
    text += "\n" + Text(kStrBecomesSelection);
    if (Continue(text)) return kPassed;
    model::Model().modifiedFlags |= kSelectionModified;
    // The old selection is cleared before the element is added; the other way round the element
    // would be lost with it.
    setup::SaveAndClearPlacingSelection();
    model::SetElementInPlacingSelection(kind_, element_, true);
    return kStop;
  }

  // The order of these members matters: scratch_ and representative_ are sized from units_, which
  // must be initialised before them.
  const int kind_;
  const int element_;
  const std::vector<std::uint8_t>& classes_;
  const FormatPoll poll_;
  const int groups_;
  const int units_;
  const bool oneShift_;
  int pass_ = 0;
  FormatScratch scratch_;
  std::vector<int> representative_;
  std::vector<FormatRecord> records_;
};

// Element 0 is left out for rooms and teachers but not for groups. Multiple groups and rooms with
// a maximum of classes set are not checked either.
bool IsChecked(int kind, int element) {
  switch (kind) {
    case model::kGroups: return model::IsMultipleGroup(element) == 0;
    case model::kRooms: return element != 0 && model::GetRoomMaxClasses(element) == 0;
    case model::kTeachers: return element != 0;
    default: return false;
  }
}

}  // namespace

// The poll returns true to stop the search. Inside a run it also redraws the clock and obeys the
// run's own poll; outside one it keeps the window's messages moving and tells the user that the
// test was cancelled.
FormatPoll FormatCheckPoll(int inRun) {
  if (inRun == kFormatCheckInRun) {
    return [] {
      DrawTrialRunClock();
      return PollGeneratorRun() != 0;
    };
  }
  return [] {
    if (services::PumpMessagesWhileBusy() == 0) return false;
    services::ShowNoticeById(kStrTestCancelled);
    return true;
  };
}

int CheckElementFormats(int kind, int element, const std::vector<std::uint8_t>& groupClasses, int inRun) {
  return CheckElementFormatsPolled(kind, element, groupClasses, FormatCheckPoll(inRun));
}

// An element that is not checked gives 0, the same as one that passed.
int CheckElementFormatsPolled(int kind, int element, const std::vector<std::uint8_t>& groupClasses, FormatPoll poll) {
  if (!IsChecked(kind, element)) return 0;
  return FormatCheck(kind, element, groupClasses, std::move(poll)).Run();
}

}  // namespace runs
