/*
 * Places one unit by letting a teacher lose a preference, either by giving up a "?" cell or by
 * loosening one limit for the length of an attempt. The entry points share the global run state
 * and the working timetable: a teacher, a kind and a cell are chosen, the obstacle is lifted,
 * PlaceFreed tries the unit, and a failed attempt is undone from a snapshot. kStepSnapshot must
 * therefore match the timetable before a limit is loosened. The quick removal ends in the
 * teacher-by-teacher removal, and the exchange calls that removal twice.
 */
#include "runs/preference_removal.h"

#include <array>
#include <cstdint>
#include <string>

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/period_time_text.h"
#include "model/working/generation_prep.h"
#include "platform/text1252.h"
#include "runs/change_search.h"
#include "runs/dialog_ids.h"
#include "runs/group_free_cell.h"
#include "runs/placing_moves.h"
#include "runs/run_frame.h"
#include "runs/run_poll.h"
#include "runs/run_shorthands.h"
#include "runs/shifting_search.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "services/polling.h"
#include "services/random.h"

namespace runs {
namespace {

// Bit k lets the quick removal relax kind k. Bit 0 also keeps the "?" kind out of the teacher walk
// and suppresses the question before a mark goes.
constexpr int kQuickKindsWord = 29;     // "P - Quitar preferencias no aleatoriamente: "
constexpr int kNotConsideredWord = 51;  // "P - No considerar para profesores: "
constexpr int kQuestionMarksWord = 53;  // "P - Máximo número permitido de ? a quitar: "
constexpr int kQuestionMarksLostWord = 135;
constexpr int kFollowingMarks = 0x40;   // "Permitir quitar ? seguidas (s)"
constexpr int kAskBeforeRemoving = 0x80;  // "Preguntar antes de quitar ? a un profesor(P)"
constexpr int kMaxPreferencesCondition = 75;  // "Mx.Pref"
constexpr int kOwnAllowancesByte = 212;
constexpr int kQuestionMark = -1;
constexpr int kStrRemoveQuestionMark = 16901;
constexpr int kStrDay = 518;
constexpr int kStrFirstDay = 521;
constexpr int kAskStyle = 0x120;
constexpr int kYes = 6;

// Slot 0 is no teacher, so the wrap goes to 1. With a count of 4 and a start of 2, three steps
// visit 3, 1, 2, each teacher once.
int NextTeacher(int t) { return t + 1 >= TeacherCount() ? 1 : t + 1; }
int WorkingSnapshot() { return ParameterWordAt(kDepthWord) + 7; }
std::int16_t& TeacherCell(int teacher, int cell) { return model::GetElementTimetableRow(model::kTeachers, teacher)[cell]; }

// The placer of the removal strategies: the shifting search or the retries.
int Placer(int unit, int j, int withShift) {
  return withShift != 0 ? ChangeSearchOfUnit(unit, j, 1) : PlaceWithRetries(unit, j);
}

// A random free cell first, then the placer.
int PlaceFreed(int unit, int withShift) {
  if (PlaceAtRandomCell(unit, model::kNoCell, 3, 0) >= 0) return 1;
  return Placer(unit, 0, withShift);
}

bool QuestionKindOpen() {
  return (ParameterWordAt(kQuestionMarksLostWord) & 0x0F) < (ParameterWordAt(kQuestionMarksWord) & 0x0F) && !(ParameterWordAt(kNotConsideredWord) & 1);
}

// The teacher's own allowance of a kind (all ones when "Mx.Pref" is not considered).
int OwnAllowance(int teacher, int kind) {
  if (model::IsTeacherConditionIgnored(kMaxPreferencesCondition) != 0) return 0x0F;
  const std::uint32_t own = services::ReadU32(model::ElementRecordAt(model::kTeachers, teacher) + kOwnAllowancesByte);
  // Kind 0 has four bits and the others three each: kind 1 reads bits 4 to 6, kind 9 bits 28 to
  // 30.
  return kind == 0 ? static_cast<int>(own & 0x0F) : static_cast<int>(own >> (3 * kind + 1) & 7);
}

// The counter of a kind 1..9 in the working timetable, and whether it is a
// maximum (raised to loosen it) or a minimum (lowered).
struct KindCounter {
  std::uint8_t* value = nullptr;
  bool maximum = false;
};

// Needs a kind from 1 up. Each group covers three kinds: kind 4 gives group 1 and index 0, its
// maximum, while kind 6 gives index 2 and so the minimum at 2 * teacher + 1 of the same group.
KindCounter CounterOf(int teacher, int kind) {
  model::BaseTables& b = model::Working().base;
  const int group = kind <= 3 ? 0 : kind <= 6 ? 1 : 2;
  const int index = kind <= 3 ? kind - 1 : (kind - 1) % 3;  // 0 the maximum, 1 and 2 the minima
  if (index == 0) return {&b.teacherWholeDayLimit[group][teacher], true};
  return {&b.teacherHalfDayLimits[group][2 * teacher + index - 1], false};
}

// Kinds 5, 6, 8 and 9 need the first (1) or last (2) period of a half day.
bool PeriodFitsKind(int kind, int cell) {
  if (kind != 5 && kind != 6 && kind != 8 && kind != 9) return true;
  const int wanted = kind == 5 || kind == 8 ? 1 : 2;
  return model::DayTables().periodBandClass[cell % model::PeriodsPerDay()] == wanted;
}

// kFailed lets the walk go on to the next cell, kind or teacher; kPlaced and kStop end it, kStop
// through an exception.
enum class Outcome { kPlaced, kFailed, kStop };

// Kind 0 at cell c: the "?" is taken away for the time of the attempt.
Outcome TryQuestionMark(int unit, int withShift, int teacher, int c, const std::uint8_t* counts) {
  if (TeacherCell(teacher, c) != kQuestionMark) return Outcome::kFailed;
  const int periods = model::PeriodsPerDay();
  // The mark may go when its own test returns 1, or when following marks are permitted and the sum
  // stays under the level: 1 lost and 2 counted in the half day pass a level of 4 but not of 3.
  const bool central = generator::TestTeacherCellMark(teacher, c) == 1;
  const bool following = (ParameterWordAt(kQuestionMarksWord) & kFollowingMarks) &&
                         counts[0] + generator::CountTeacherHalfDayCells(teacher, c / periods, c % periods) <
                             generator::GetOptionLevel(0);
  if (!central && !following) return Outcome::kFailed;
  // The cell is emptied before the save, so the snapshot holds 0 there. After a restore the mark
  // has to be written back separately.
  TeacherCell(teacher, c) = 0;
  generator::SaveTimetableSnapshot(WorkingSnapshot());
  ResetStepCounters(1);
  int result = PlaceFreed(unit, withShift);
  const bool tookCell = TeacherCell(teacher, c) != 0;
  if (!tookCell) TeacherCell(teacher, c) = kQuestionMark;
  int answer = kYes;
  // Asks only when the placing really used the cell, since otherwise the mark is already back. Any
  // answer but yes turns the success into a failure, so the restore below undoes it.
  if (tookCell && result > 0 && (ParameterWordAt(kQuestionMarksWord) & kAskBeforeRemoving) && !(ParameterWordAt(kQuestionMarksLostWord) & 0x0F) &&
      !(ParameterWordAt(kNotConsideredWord) & 1) && !(ParameterWordAt(kQuickKindsWord) & 1)) {
    answer = services::AskYesNoCancelWithLines(kStrRemoveQuestionMark, kAskStyle, 0, QuestionMarkRemovalText(teacher, c));
    if (answer != kYes) result = 0;
  }
  if (result > 0) return Outcome::kPlaced;
  // The order matters: restore, put the mark back, then save the step snapshot, so that a later
  // TryKind that fails returns to a timetable that still has the mark.
  generator::RestoreTimetableSnapshot(WorkingSnapshot());
  TeacherCell(teacher, c) = kQuestionMark;
  generator::SaveTimetableSnapshot(kStepSnapshot);
  return answer == kCancel ? Outcome::kStop : Outcome::kFailed;
}

// Kinds 1..9 at cell c: the teacher's counter is loosened for the attempt.
Outcome TryKind(int unit, int withShift, int teacher, int kind, int c, const std::uint8_t* counts) {
  if (TeacherCell(teacher, c) != 0 || !PeriodFitsKind(kind, c)) return Outcome::kFailed;
  const KindCounter counter = CounterOf(teacher, kind);
  // The limit moves by one more than the teacher has already lost: with 1 lost, a maximum of 3
  // becomes 5 and a minimum of 2 becomes 0. A minimum that is not above the count stays as it is.
  const int amount = counts[kind] + 1;
  int change = 0;
  if (counter.maximum) {
    change = amount;
  } else if (*counter.value > counts[kind]) {
    change = -std::min<int>(amount, *counter.value);
  }
  *counter.value = static_cast<std::uint8_t>(*counter.value + change);
  ResetStepCounters(1);
  const int result = PlaceFreed(unit, withShift);
  *counter.value = static_cast<std::uint8_t>(*counter.value - change);
  // The limit already has its old value again, so a placed class stays while the limit reads as
  // before.
  if (result > 0) return Outcome::kPlaced;
  generator::RestoreTimetableSnapshot(kStepSnapshot);
  return Outcome::kFailed;
}

// Tries the kind over the cells where the unit's groups are free.
Outcome TryKindOverWeek(int unit, int withShift, int teacher, int kind, const std::uint8_t* counts) {
  const int s = services::RandomBelow(Cells());
  int c = s;
  while (true) {
    PollOrStop();
    c = FindGroupFreeCell(unit, c, CyclicDistance(s, c));
    if (c == 255) return Outcome::kFailed;
    const Outcome o = kind == 0 ? TryQuestionMark(unit, withShift, teacher, c, counts)
                                : TryKind(unit, withShift, teacher, kind, c, counts);
    if (o != Outcome::kFailed) return o;
    c = c + 1 == Cells() ? 0 : c + 1;
    if (c == s) return Outcome::kFailed;
  }
}

Outcome TryTeacher(int unit, int withShift, int teacher, int pass) {
  std::array<std::uint8_t, generator::kRemovedPreferenceBytes> counts{};
  // An exact match, not a bound: a teacher with 1 loss is passed over in pass 0 and tried in pass
  // 1.
  if (generator::CountRemovedPreferences(teacher, counts.data(), true) != pass) return Outcome::kFailed;
  int k = services::RandomBelow(generator::kPreferenceKinds);
  for (int i = 0; i < generator::kPreferenceKinds; ++i) {
    k = k + 1 == generator::kPreferenceKinds ? 0 : k + 1;
    // The quick removal takes the "?" kind: the walk goes on from kind 1.
    if (k == 0 && (ParameterWordAt(kQuickKindsWord) & 1)) k = 1;
    const int kind = k;
    if (kind == 0 && !QuestionKindOpen()) continue;
    // The count must be under both the run's level and the teacher's own allowance: with 1 lost, a
    // level of 3 and an allowance of 1, the kind is skipped.
    if (counts[kind] >= generator::GetOptionLevel(kind) || counts[kind] >= OwnAllowance(teacher, kind)) continue;
    const Outcome o = TryKindOverWeek(unit, withShift, teacher, kind, counts.data());
    if (o != Outcome::kFailed) return o;
  }
  return Outcome::kFailed;
}

}  // namespace

std::string QuestionMarkRemovalText(int teacher, int cell) {
  char text[256] = {};
  model::DescribeElement(teacher, model::kTeachers, text);
  const int periods = model::PeriodsPerDay();
  return platform::Utf8From1252(text) + "\n" + services::LoadResString(kStrDay) + ": " +
         services::LoadResString(kStrFirstDay + cell / periods) + "\n" + model::FormatPeriodNumberText(cell % periods);
}

// An allowance of 2 tries the teachers with no loss, then those with 1, and none with 2. A named
// onlyTeacher is visited once, in pass 0, and the call ends. The attempts reset the step counters
// with 1, so each exit from the passes resets them with the placing level.
int PlaceByRemovingTeacherPreferences(int unit, int withShift, int teacherToSkip, int onlyTeacher) {
  generator::RunState& run = generator::Run();
  const int level = run.placingLevel;
  const int allowance = run.maxPreferencesToRemove;
  if (allowance == 0 || TeacherCount() < 2) return 0;
  generator::SaveTimetableSnapshot(kStepSnapshot);
  for (int pass = 0; pass < allowance; ++pass) {
    int t = services::RandomBelow(TeacherCount() - 1);
    for (int i = 0; i < TeacherCount() - 1; ++i) {
      PollOrStop();
      t = onlyTeacher != 0 ? onlyTeacher : NextTeacher(t);
      if (t != teacherToSkip) {
        const Outcome o = TryTeacher(unit, withShift, t, pass);
        if (o == Outcome::kStop) {
          ResetStepCounters(level);
          throw services::RunStopped{};
        }
        if (o == Outcome::kPlaced) {
          ResetStepCounters(level);
          return 1;
        }
      }
      if (onlyTeacher != 0) {
        ResetStepCounters(level);
        return 0;
      }
    }
  }
  ResetStepCounters(level);
  return 0;
}

// Relaxes a kind through the run state instead of changing one teacher's limit. quickRemoval stays
// set during the closing teacher-by-teacher try too, and is cleared before each return.
int PlaceByQuickPreferenceRemoval(int unit, int withShift) {
  generator::RunState& run = generator::Run();
  run.quickRemoval = true;
  if (run.maxPreferencesToRemove == 0) {
    run.quickRemoval = false;
    return 0;
  }
  for (int k = 0; k < generator::kPreferenceKinds; ++k) {
    if (!(ParameterWordAt(kQuickKindsWord) >> k & 1) || generator::GetOptionLevel(k) == 0) continue;
    run.relaxedKind = 1 << k;
    generator::SaveTimetableSnapshot(kStepSnapshot);
    for (int j = 0; j < 2; ++j) {
      // Renewed for each of the two rounds, which differ in the j given to the placer.
      run.relaxCredit = 1;
      const int result = PlaceAtRandomCell(unit, model::kNoCell, 3, 0) >= 0 ? 1 : Placer(unit, j, withShift);
      if (result > 0) {
        run.relaxedKind = 0;
        run.quickRemoval = false;
        return result;
      }
      generator::RestoreTimetableSnapshot(kStepSnapshot);
    }
    run.relaxedKind = 0;
  }
  const int result = PlaceByRemovingTeacherPreferences(unit, withShift, 0, 0);
  run.quickRemoval = false;
  return result;
}

int ExchangeLostQuestionMark(int unit, int withShift) {
  const int allowed = ParameterWordAt(kQuestionMarksWord) & 0x0F;
  if (allowed == 0 || (ParameterWordAt(kQuestionMarksLostWord) & 0x0F) != 0 || (ParameterWordAt(kNotConsideredWord) & 1) || TeacherCount() < 2) return 0;
  const int c = FindGroupFreeCell(unit, services::RandomBelow(Cells()), Cells());
  if (c == 255) return 0;
  generator::RunState& run = generator::Run();
  int t = services::RandomBelow(TeacherCount() - 1);
  for (int i = 0; i < TeacherCount() - 1; ++i) {
    t = NextTeacher(t);
    if (TeacherCell(t, c) != kQuestionMark) continue;
    // The unit of the k-th of t's marked cells that holds a class.
    const int k = services::RandomBelow(allowed);
    const std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(model::kTeachers, t));
    const int periods = model::PeriodsPerDay();
    int count = 0;
    int candidate = 0;
    for (int cell = 0; cell < Cells(); ++cell) {
      const int held = TeacherCell(t, cell);
      if (model::GetGridMark(grid, cell / periods, cell % periods) == 0 || held <= 0) continue;
      // Cells with any grid mark count, numbered from 0: with 2 allowed and k = 1, the second
      // class held on such a cell becomes the candidate.
      if (count++ == k) candidate = held;
    }
    if (count != allowed || candidate == 0 ||
        (model::UnitRunFlagsInWorkingTimetable(candidate) & model::kRunFixCode)) {
      continue;
    }
    int out = candidate;
    const int oldCell = generator::RemoveUnit(out);
    SetPendingMove(out, oldCell);
    // Saved with the class already out, so failed attempts come back to this state and the old
    // cell can take the class again.
    generator::SaveTimetableSnapshot(kStepSnapshot);
    if (PlaceByRemovingTeacherPreferences(out, withShift, t, 0) > 0) {
      ClearPendingMove();
      // From here the moved class keeps its new place, whatever the second placing returns.
      generator::SaveTimetableSnapshot(kStepSnapshot);
      return PlaceByRemovingTeacherPreferences(unit, withShift, 0, t);
    }
    // The class goes back first and the snapshot is renewed after it, so the next teacher starts
    // from the timetable as it was.
    generator::PlaceUnit(out, oldCell);
    generator::SaveTimetableSnapshot(kStepSnapshot);
    ClearPendingMove();
  }
  (void)run;
  return 0;
}

}  // namespace runs
