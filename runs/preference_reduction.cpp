/*
 * Lowers the count of unmet preferences by taking units of chosen teachers, groups and rooms out
 * of the timetable and searching for places again. The run asks for the elements, builds its
 * tables and then repeats sweeps until one changes nothing or no longer lowers the total. The
 * take-out functions get a shared work record whose refill callback leads back to
 * RefillAndKeepBest. Snapshot 0 carries the kept timetable between these steps; it is filled
 * before the first sweep and written to the units at the end, also after a stop.
 */
#include "runs/preference_reduction.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "files/files.h"
#include "files/run_parameter_block.h"
#include "files/run_parameter_fields.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/msgbox.h"
#include "runs/place_change_command.h"
#include "runs/place_change_panel.h"
#include "runs/place_change_search.h"
#include "runs/place_change_state.h"
#include "runs/placing_order_moves.h"
#include "runs/preference_take_outs.h"
#include "runs/refill_frame.h"
#include "runs/refill_panel.h"
#include "runs/refill_run.h"
#include "runs/result_files.h"
#include "runs/run_controls.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "runs/run_poll.h"
#include "runs/run_shorthands.h"
#include "runs/runs.h"
#include "runs/unplaced_marks.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "services/polling.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "setup/setup.h"
#include "ui/element_selection.h"

namespace runs {
namespace {

constexpr int kReducePreferencesCommand = 1133;
constexpr int kReductionUndo = 61;
constexpr int kReductionVariant = 1;
constexpr int kNormalLevel = 1;
constexpr int kStrChooseTeachers = 765;
constexpr int kStrChooseGroups = 4227;
constexpr int kStrChooseRooms = 4959;
constexpr int kStrNothingLeft = 4939;
constexpr int kConsidered = 3;  // "Cuándo se considera": always
constexpr const char* kReductionBestName = "hor_minf.tod";

// The day-limit words set to "always" while their box is chosen.
struct DayLimitBox {
  std::uint32_t bit;
  model::ConditionWord word;
};
// KeptSettings stores its old values under the same index as this table, so a new row is saved and
// put back without further code.
constexpr std::array<DayLimitBox, 4> kDayLimitBoxes{{
    {kReduceMinPerDay, model::kWordMinClassesPerDayRespect},
    {kReduceMaxPerDay, model::kWordMaxClassesPerDayRespect},
    {kReduceMaxMorning, model::kWordMaxMorningClassesRespect},
    {kReduceMaxAfternoon, model::kWordMaxAfternoonClassesRespect},
}};

// Words 32, 33, 36 and 37 and "Quitar sólo a unidades difíciles", which the
// run changes and puts back on every path.
class KeptSettings {
 public:
  KeptSettings() : onlyDifficult_(files::RunInt8(files::RunByte::RemoveOnlyForDifficult)) {
    for (std::size_t i = 0; i < kDayLimitBoxes.size(); ++i) words_[i] = model::Condition(kDayLimitBoxes[i].word);
    // The old value was read in the initializer list, before this line overwrites it.
    files::SetRunByte(files::RunParameterSet(), files::RunByte::RemoveOnlyForDifficult, 0);
  }
  ~KeptSettings() {
    for (std::size_t i = 0; i < kDayLimitBoxes.size(); ++i) model::SetCondition(kDayLimitBoxes[i].word, words_[i]);
    files::SetRunByte(files::RunParameterSet(), files::RunByte::RemoveOnlyForDifficult, onlyDifficult_);
  }
  // A copy would put the settings back a second time, at the end of its own life.
  KeptSettings(const KeptSettings&) = delete;
  KeptSettings& operator=(const KeptSettings&) = delete;

 private:
  int onlyDifficult_;
  std::array<int, kDayLimitBoxes.size()> words_{};
};

// The elements chosen of each kind (bit 1 of their selection mark).
struct ChosenElements {
  std::vector<bool> teachers;
  std::vector<bool> groups;
  std::vector<bool> rooms;
};

std::vector<bool> ChosenMarks(int kind) {
  // The mark array is shared by the kinds and cleared for each dialog, so the choice has to be
  // copied out before the next one opens.
  const std::uint8_t* marks = model::ElementMarkArray();
  std::vector<bool> chosen(static_cast<std::size_t>(model::ElementCountOfKind(kind)), false);
  for (std::size_t e = 0; e < chosen.size(); ++e) chosen[e] = (marks[e] & ui::kMarkChosen) != 0;
  return chosen;
}

// Offers only the elements the test accepts; false when cancelled.
template <typename Offered>
bool Choose(int kind, int title, Offered offered, std::vector<bool>& chosen) {
  std::uint8_t* marks = model::ElementMarkArray();
  // Clears the whole array, not just this kind's entries, because the loop below writes only as
  // many marks as the kind has elements.
  std::fill(marks, marks + model::kElementMarkArraySize, 0);
  for (int e = 0; e < model::ElementCountOfKind(kind); ++e) marks[e] = offered(e) ? ui::kMarkOffered : 0;
  // A negative answer counts as cancelled and leaves the chosen list untouched.
  if (ui::RunHazSelImpresion(services::ShellState().mainWindow, services::LoadResString(title), ui::kKeepMarks, kind) < 0) {
    return false;
  }
  chosen = ChosenMarks(kind);
  return true;
}

// Asks for teachers, then groups, then rooms, and stops at the first cancelled dialog. A kind
// without a box in the mask is not asked for and its list stays empty. Either of the two room
// boxes is enough for the room dialog.
bool ChooseElements(std::uint32_t mask, ChosenElements& c) {
  if ((mask & kReduceTeacherBits) != 0 &&
      !Choose(model::kTeachers, kStrChooseTeachers, [](int t) { return t > 0; }, c.teachers)) {
    return false;
  }
  if ((mask & kReduceMultipleGroups) != 0 &&
      !Choose(model::kGroups, kStrChooseGroups, [](int g) { return model::IsMultipleGroup(g) != 0; }, c.groups)) {
    return false;
  }
  return (mask & (kReduceMultipleRooms | kReduceRoomsToo)) == 0 ||
         Choose(model::kRooms, kStrChooseRooms, [](int r) { return model::GetRoomMaxClasses(r) != 0; }, c.rooms);
}

bool IsChosen(const std::vector<bool>& chosen, int e) {
  // The bounds test makes an empty list, of a kind that was not asked for, mean that nothing is
  // chosen.
  return e >= 0 && static_cast<std::size_t>(e) < chosen.size() && chosen[static_cast<std::size_t>(e)];
}

// The total of the unmet preferences of every kind the report shows.
int UnmetTotal() {
  const setup::UnmetPreferenceCounts counts = setup::CountUnmetPreferenceKinds();
  return std::accumulate(counts.begin(), counts.end(), 0);
}

struct ReductionRun {
  std::uint32_t mask = 0;
  ChosenElements chosen;
  std::vector<std::uint8_t> scratch;
  int column = 0;
  int lastTeacher = 1;
  ReductionWork work;
};

// The teacher part of a sweep: for each block size, each chosen teacher
// from the one after the last worked, each chosen box.
void SweepTeachers(ReductionRun& r) {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  if ((r.mask & kReduceTeacherBits) == 0 || teachers < 2) return;
  const model::DerivedDayTables& days = model::DayTables();
  const bool byBlocks = (r.mask & (kReduceFullDays | kReduceFreeMornings | kReduceFreeAfternoons)) != 0;
  // Only the full-day and free half-day boxes depend on a block size. With 6 morning and 4
  // afternoon periods the levels run from 1 to 6; without these boxes one pass at level 1 is
  // enough.
  const int levels = byBlocks ? std::max({days.morningPeriodCount, days.afternoonPeriodCount, 1}) : 1;
  for (int n = 1; n <= levels; ++n) {
    r.work.level = n;
    for (int visit = 1; visit < teachers; ++visit) {
      // Cycles through 1 to teachers - 1 and never gives 0, which the dialog does not offer
      // either. With 5 elements, 3 leads to 4 and 4 leads back to 1, so the visits of one level
      // reach each teacher once.
      r.lastTeacher = r.lastTeacher % (teachers - 1) + 1;
      const int t = r.lastTeacher;
      if (!IsChosen(r.chosen.teachers, t)) continue;
      ShowWorkedTeacher(t);
      for (int box = 0; box < kTeacherBoxes; ++box) {
        if ((r.mask & TeacherBoxBit(box)) == 0) continue;
        PollOrStop();
        ApplyTeacherBox(box, t, r.work);
      }
    }
  }
}

// The groups and rooms part: each chosen element from a random one.
template <typename Reduce>
void SweepElements(int kind, const std::vector<bool>& chosen, Reduce reduce) {
  const int count = model::ElementCountOfKind(kind);
  if (count <= 0) return;
  const int start = services::RandomBelow(count);
  for (int i = 0; i < count; ++i) {
    // Wraps round so that each element gets its turn: 5 elements from start 3 give 3, 4, 0, 1, 2.
    const int e = (start + i) % count;
    if (!IsChosen(chosen, e)) continue;
    PollOrStop();
    reduce(e);
  }
}

// Sweeps while they take something out and lower the unmet preferences:
// a class that can only go back to the cell it left would otherwise be
// taken out and put back for ever.
void Sweep(ReductionRun& r) {
  // Taken before the first sweep, so that sweep too must bring the total down for another to
  // follow.
  int lowest = UnmetTotal();
  for (;;) {
    r.work.changed = false;
    SweepTeachers(r);
    if (r.mask & kReduceMultipleGroups) {
      SweepElements(model::kGroups, r.chosen.groups, [&](int g) { ReduceMultipleGroupExcess(g, r.work); });
    }
    if (r.mask & (kReduceMultipleRooms | kReduceRoomsToo)) {
      SweepElements(model::kRooms, r.chosen.rooms, [&](int room) { ReduceMultipleRoomExcess(room, r.work); });
    }
    if (!r.work.changed) return;
    const int total = UnmetTotal();
    // An equal total ends the loop as well: from 12, totals of 9 and 9 stop it after the second
    // sweep. Since the bound falls strictly from sweep to sweep, the loop cannot go round for
    // ever.
    if (total >= lowest) return;
    lowest = total;
  }
}

void PrepareReduction(ReductionRun& r) {
  generator::RunState& run = generator::Run();
  ClearUnplacedMarksOfValidUnits();
  SaveStepSnapshot();
  run.placingPhase = kReductionVariant;
  run.placingLevel = kNormalLevel;
  ClearPendingMove();
  PlaceChangeState& s = PlaceChange();
  s.counters.fill(0);
  s.passCode = 0;
  s.phaseName = kStrPhasePlaceChange;
  run.repairedTeacher = -1;
  model::MarkDataModified();
  generator::ResetGapMinima();
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  // A random teacher from 1 to teachers - 1. SweepTeachers steps on before it uses the value, so
  // work begins with the one after. With fewer than two elements no random number is drawn.
  r.lastTeacher = teachers > 1 ? 1 + services::RandomBelow(teachers - 1) : 1;
  // Must come before any take-out: RefillAndKeepBest may restore this snapshot and FinishReduction
  // reads it even when the run is stopped at once.
  generator::SaveTimetableSnapshot(0);
  r.work.targets = ReductionTargets();
  r.work.mask = r.mask;
  // Captures the run by reference because the column is only set later, when the panel is painted.
  // The run record must therefore stay in place for as long as the callback is used.
  r.work.refill = [&r] { return RefillAndKeepBest(r.column, r.scratch); };
}

void WriteBest() {
  const std::string name = FreeResultName(ResultFolder(), kReductionBestName, false);
  if (!name.empty()) WriteKeptTimetable(0, name);
}

// The best timetable into the units, the counts of the working tables
// afresh and the report of the preferences before and after.
void FinishReduction(const setup::UnmetPreferenceCounts& before, bool writeBest) {
  ClearUnplacedMarksOfValidUnits();
  // The units get their placements from snapshot 0 first; the working timetable is loaded and the
  // occupancy recounted after that, and the report comes last so that it follows the final state.
  FinishRunWritePlacements(model::GetTimetableSnapshot(0), 0);
  model::LoadWorkingTimetable();
  model::RecountTeacherGroupOccupancy();
  model::CheckGroupRoomOccupancy();
  if (writeBest) WriteBest();
  setup::RunPrefReduc(before);
}

}  // namespace

std::uint32_t ReductionMask() {
  return services::ReadU32(files::RunArea(files::kPreferenceAreaOffset).data() + files::kPreferenceMaskOffset);
}

int RefillAndKeepBest(int column, std::vector<std::uint8_t>& scratch) {
  // Sets unplacedCount and firstPending, which the search below takes as arguments, so it has to
  // run first.
  CountUnplacedToEnd();
  SearchResult out;
  const int result = PonerCambiarSearch(generator::Run().unplacedCount, generator::Run().firstPending, column, scratch, out);
  // A positive result gives up what the search left and goes back to the kept timetable.
  if (result > 0) generator::RestoreTimetableSnapshot(0);
  // A result of 0 keeps the new timetable. A pending save request also saves and returns here, and
  // is cleared so that it counts once; after a positive result what it saves is the timetable just
  // restored.
  if (result == 0 || (Controls().runRequests & kRequestSaveMinima) != 0) {
    generator::SaveTimetableSnapshot(0);
    Controls().runRequests &= ~kRequestSaveMinima;
    return result;
  }
  // Otherwise the timetable is shaken and saved in that state, so a later restore returns to the
  // shaken one.
  ShakeTimetable();
  generator::SaveTimetableSnapshot(0);
  return result;
}

void ReducePreferencesRun() {
  model::TakeUndoSnapshot(kReductionUndo, 0);
  RefillFrame frame;
  // Built before the first return, so its destructor puts the settings back however the run ends.
  // Locals go in reverse order: the tables and the swapped parameter set are gone before it
  // writes.
  KeptSettings kept;
  generator::RunState& run = generator::Run();
  services::ShellState().currentCommandId = kReducePreferencesCommand;
  if (CheckMaximumDepth() != platform::kAnswerYes) return;
  const int phase = setup::RunPideIndefPre();
  if (phase == setup::kSaveCancelled) return;
  ReductionRun r;
  r.mask = ReductionMask();
  // Only the words whose box is chosen are changed, and this happens before the placement tables
  // are built and the unmet preferences counted.
  for (const DayLimitBox& box : kDayLimitBoxes) {
    if (r.mask & box.bit) model::SetCondition(box.word, kConsidered);
  }
  if (!ChooseElements(r.mask, r.chosen)) return;
  SwappedRunSet swapped(files::kPreferenceAreaOffset);
  services::SeedRandom();
  PlaceChange().routineLine = kRefillRoutineLine;
  services::ShellState().programFlags |= services::kProgramFlagRun;
  if (model::BuildPlacementTables(kRunBuildKind, kRefillBuildFlags) != 0) return;
  RunTables tables;
  LeaveEditorAndClearGapMode();
  // The starting point for the closing report, counted before any unit is taken out.
  const setup::UnmetPreferenceCounts before = setup::CountUnmetPreferenceKinds();
  run.attemptsLimit = 1;
  if (!PrepareRunTables() || PrepareIntermediateFileFolder(false) == 0) return;
  r.scratch.assign(static_cast<std::size_t>(model::Working().units + 1), 0);
  run.phases[kReductionSwitch] = phase;
  PrepareReduction(r);
  // A stop skips the notice and drops the pending move, but then joins the normal path, so what
  // was reached up to then is still written and reported.
  try {
    SetRunMode(kRunReducePreferences);
    r.column = PaintRunPanel();
    Sweep(r);
    services::ShowNoticeById(kStrNothingLeft);
  } catch (const services::RunStopped&) {
    ClearPendingMove();
  }
  // Reads the switch in the run state and not the local answer, so the value it holds at the end
  // decides whether the file is written.
  FinishReduction(before, run.phases[kReductionSwitch] == setup::kSaveMinima);
}

}  // namespace runs
