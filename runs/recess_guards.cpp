/*
 * Places and rearranges recess guards, units of one teacher standing in a chosen period, so that
 * each falls on a day that suits the teacher's classes. Placing collects the unplaced guards in a
 * GuardRun, serves the teachers with the least slack first and, when that step placed one, passes
 * subject and period on to the reorganisation. The reorganisation rates the guards from 0 to 15
 * and trades days between them to lower the high values; it can also run alone or just show the
 * ratings. Flags and counts are static tables shared with the dialogs, and the flags must be reset
 * before guards are listed.
 */
#include "runs/recess_guards.h"
#include "runs/run_shorthands.h"
#include "runs/runs.h"

#include <algorithm>
#include <utility>

#include "generator/generator.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "model/lists/meeting_entries.h"
#include "runs/complementary_subjects.h"
#include "runs/group_less_run.h"
#include "runs/run_frame.h"
#include "services/message_boxes.h"
#include "services/polling.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "services/wait_cursor.h"
#include "setup/setup.h"
#include "ui/ask_hour.h"

namespace runs {
namespace {

constexpr int kRecessGuardsUndo = 65;
constexpr int kStrNoRecessCandidates = 16908;
constexpr int kStrNothingToPlace = 16903;
constexpr int kStrNoGuardsAtRecess = 16909;
constexpr int kStrRemovePlacedGuards = 16910;
constexpr int kGap = 1;
constexpr int kClass = 0;
constexpr int kMarked = -2;
// Guards with values 0 to 2 are good enough and are not moved for their own sake.
constexpr int kLowestMovedValue = 3;
constexpr int kNoClassInShift = 13;
constexpr int kOneGapAway = 14;
constexpr int kNoneOfThem = 15;

// Cells are numbered day after day, cell = day * Periods() + period, so the quotient is the number
// of days.
int WeekDays() { return Cells() / Periods(); }

int TeacherOccupant(int teacher, int day, int period) {
  return model::GetCellOccupant(model::kTeachers, teacher, day * Periods() + period, 1);
}

// Looks just at the teacher's row; whether a unit may really stand there is left to MayStandAt and
// TryPlaceUnit.
bool TeacherFreeAt(int teacher, int cell) { return model::GetElementTimetableRow(model::kTeachers, teacher)[cell] == 0; }

// The value grows with the classes of the shift, and a complementary class beside the recess takes
// one off from three classes up: four classes give 7, or 6 with such a neighbour, while two give 3
// either way.
int ValueByClassCount(int n, bool complementaryBeside) {
  const int less = complementaryBeside ? 1 : 0;
  if (n < 2) return kNoneOfThem;
  if (n == 2) return 3;
  if (n == 3) return 5 - less;
  if (n == 4) return 7 - less;
  if (n == 5) return 10 - less;
  return 12 - less;
}

// The value with the teacher's cell at the period free.
int ValueOfFreeRecess(int t, int d, int p) {
  // A period that does not exist becomes -1, which differs from kGap, kClass and kMarked, so the
  // edge of the day matches none of them.
  auto classify = [&](int q) { return q < 0 ? -1 : model::ClassifyFreeCell(d, q, model::kTeachers, t, 0); };
  // Two neighbours are looked up on each side; the second is sought from the first and only when
  // there is a first.
  const int before1 = model::FindPreviousFreePeriod(p, d, 0);
  const int before2 = before1 < 0 ? -1 : model::FindPreviousFreePeriod(before1, d, 0);
  const int after1 = model::FindNextFreePeriod(p, d, 1, 0);
  const int after2 = after1 < 0 ? -1 : model::FindNextFreePeriod(after1, d, 1, 0);
  const int b1 = classify(before1), b2 = classify(before2), a1 = classify(after1), a2 = classify(after2);
  bool meetingBeside = false, complementaryBeside = false;
  for (const auto& [q, v] : {std::pair{before1, b1}, std::pair{after1, a1}}) {
    if (v != kClass) continue;
    const int unit = TeacherOccupant(t, d, q);
    if (unit <= 0) continue;
    meetingBeside = meetingBeside || model::CountMeetingEntries(unit, model::kCountMeetings) > 0;
    complementaryBeside = complementaryBeside || !HasNonComplementarySubject(unit);
  }
  const PeriodRange range = TeacherShiftRange(t, p);
  int first = -1, last = -1, n = 0;
  // Every unit of the shift stretches the span from first to last, but n leaves out those with
  // only complementary subjects, so n may be smaller than the number of occupied periods.
  for (int q = range.first; q <= range.last; ++q) {
    const int unit = TeacherOccupant(t, d, q);
    if (unit <= 0) continue;
    if (first < 0) first = q;
    last = q;
    if (HasNonComplementarySubject(unit)) ++n;
  }
  if (first < 0) return kNoClassInShift;
  // The recess lies between classes, and the tests run from best to worst: a gap beside it, a
  // meeting beside it, a gap two steps away, then the class count. With ordinary classes at
  // periods 1, 2, 4 and 5, a recess at 3 and no gap or meeting, the value is 7.
  if (first < p && p < last && !(b1 == kMarked && a1 == kMarked)) {
    if (b1 == kGap || a1 == kGap) return 0;
    if (meetingBeside) return 1;
    if (b2 == kGap || a2 == kGap) return 2;
    return ValueByClassCount(n, complementaryBeside);
  }
  // Here the recess lies at the edge of the teacher's classes, with a class on one side and no
  // marked period on the other.
  if ((b1 == kClass && a1 != kMarked) || (a1 == kClass && b1 != kMarked)) return 8;
  // One free period between the recess and the teacher's class.
  const bool free1Before = before1 >= 0 && b1 != kClass && b1 != kMarked;
  const bool free1After = after1 >= 0 && a1 != kClass && a1 != kMarked;
  if ((free1Before && b2 == kClass) || (free1After && a2 == kClass)) return kOneGapAway;
  return kNoneOfThem;
}

// What one command works on. The subject and period are -1 until chosen, and the slack is indexed
// by teacher number.
struct GuardRun {
  int subject = -1;
  int period = -1;
  std::vector<int> guards;  // the listed guards, in unit order
  std::vector<int> slack;
  bool moved = false;
};

// The table must have been sized by ResetFlags before a unit is looked up.
std::uint8_t& Flag(int unit) { return RecessGuardFlags()[static_cast<std::size_t>(unit)]; }
int GuardValueOf(int unit) { return Flag(unit) & kGuardValueMask; }
// The unit must be placed. The upper bits stay and the low four are replaced: a listed guard,
// 0x40, with value 7 becomes 0x47.
void SetValue(int unit) {
  const int cell = CellOf(unit);
  const int v = GuardPositionValue(TeacherOfUnit(unit), cell / Periods(), cell % Periods());
  Flag(unit) = static_cast<std::uint8_t>((Flag(unit) & ~kGuardValueMask) | v);
}

// Fresh flags for every unit, meetings marked.
void ResetFlags() {
  std::vector<std::uint8_t>& flags = RecessGuardFlags();
  flags.assign(static_cast<std::size_t>(model::Working().units + 1), 0);
  for (int u = 1; u <= model::Working().units; ++u) {
    if (!model::IsUnitInvalid(u) && model::CountMeetingEntries(u, model::kCountMeetings) > 0) flags[u] = kGuardMeeting;
  }
}

// Marks the subjects of the guards the filter accepts; the first one's
// subject, -1 when there is none.
template <typename Accept>
int MarkGuardSubjects(Accept accept) {
  // The mark array belongs to the model, so marks from an earlier use are wiped before the
  // subjects are entered.
  std::uint8_t* marks = model::ElementMarkArray();
  std::fill(marks, marks + model::kElementMarkArraySize, 0);
  int first = -1;
  for (int u = 1; u <= model::Working().units; ++u) {
    if (!IsRecessGuardUnit(u) || !accept(u)) continue;
    const int subject = SubjectOfUnit(u);
    // A subject number outside the array is passed over, which keeps the write below within
    // bounds.
    if (subject < 0 || subject >= model::kElementMarkArraySize) continue;
    marks[subject] = 1;
    if (first < 0) first = subject;
  }
  return first;
}

// Without a candidate the user gets the message and the result is -1; the callers end the command
// on any negative subject.
int ChooseGuardSubject(int first) {
  if (first < 0) {
    services::ShowErrorById(kStrNoRecessCandidates);
    return -1;
  }
  return ChooseMarkedElement(model::kSubjects, first);
}

bool AtRecess(int unit, int period) { return IsPlaced(unit) && CellOf(unit) % Periods() == period; }

// Step 4 of the placing: the unplaced guards of the subject, the placed ones
// taken out first when the user wants it. False when cancelled.
bool ListGuardsToPlace(GuardRun& r) {
  // Zero means not asked yet. The question comes once, at the first placed guard in the period,
  // and its answer holds for the rest, so a cancel comes before anything has been removed.
  int answer = 0;
  for (int u = 1; u <= model::Working().units; ++u) {
    if (!IsRecessGuardUnit(u) || SubjectOfUnit(u) != r.subject) continue;
    if (IsPlaced(u)) {
      if (CellOf(u) % Periods() != r.period) continue;
      if (answer == 0) answer = services::AskYesNoCancelById(kStrRemovePlacedGuards, 0);
      if (answer == platform::kAnswerCancel) return false;
      if (answer == platform::kAnswerYes) {
        int out = u;
        generator::RemoveUnit(out);
        model::MarkDataModified();
      }
    }
    // Asked again because a yes has just taken the unit out: it is now listed, while after a no it
    // is still placed and is skipped.
    if (IsPlaced(u)) continue;
    Flag(u) |= kGuardListed;
    r.guards.push_back(u);
  }
  return true;
}

// The day whose recess cell the guard may take with the lowest value, from
// a random day on; -1 when none.
int BestRecessCell(int unit, int teacher, int period) {
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(Cells()));
  // The result 255 means that the guard has no possible cell at all; in the table, code 0 marks a
  // possible one.
  if (generator::EvaluatePossibleSlots(unit, codes.data(), model::kNoCell, 0, Cells(), generator::kLevelAllCells, 0, nullptr) == 255) {
    return -1;
  }
  // With the strict comparison below the first of several equal days wins, so the random start
  // varies which one that is. With five days and start 3 the order is 3, 4, 0, 1, 2.
  const int start = services::RandomBelow(WeekDays());
  // One above the worst value, so that the first possible day is accepted even at 15.
  int best = -1, bestValue = kGuardValues;
  for (int i = 0; i < WeekDays(); ++i) {
    const int d = (start + i) % WeekDays();
    const int cell = d * Periods() + period;
    if (codes[cell] != 0) continue;
    const int v = GuardPositionValue(teacher, d, period);
    if (v < bestValue) {
      best = cell;
      bestValue = v;
    }
  }
  return best;
}

// Step 6: the teachers with the least slack first; after each guard placed
// the slack is counted again and the levels start over.
void PlaceBySlack(GuardRun& r) {
  // This count can already place guards, those of teachers who have no days to spare.
  UpdateGuardSlack(r.guards, r.period, r.slack);
  bool again = true;
  while (again) {
    again = false;
    // With five days the levels run from 1 to 4: a single guard that could stand on all five days
    // has slack 4, the most the subtraction can give.
    for (int level = 1; level < WeekDays() && !again; ++level) {
      // The number is advanced before use, so the walk visits teachers 1 to TeacherCount() - 1
      // once each from a random start and leaves out 0. The max keeps the argument of RandomBelow
      // at 1 or more.
      int t = services::RandomBelow(std::max(TeacherCount() - 1, 1));
      for (int i = 0; i < TeacherCount() - 1 && !again; ++i) {
        t = t + 1 >= TeacherCount() ? 1 : t + 1;
        services::StopWhenAsked();
        if (r.slack[t] != level) continue;
        for (int g : r.guards) {
          if (IsPlaced(g) || TeacherOfUnit(g) != t) continue;
          const int cell = BestRecessCell(g, t, r.period);
          if (cell < 0 || generator::TryPlaceUnit(g, cell) != 0) continue;
          model::MarkDataModified();
          r.moved = true;
          // The placed guard has used up a day, so the old slack no longer holds; the new count
          // may put another teacher first, and the levels restart at 1. The outer loop ends when a
          // full sweep places nothing.
          UpdateGuardSlack(r.guards, r.period, r.slack);
          again = true;
          break;
        }
      }
    }
  }
}

// Puts units taken out back into the cells they had.
struct TakenOut {
  // There is no destructor that restores them: the holder must call PutBack when a move is given
  // up.
  std::vector<std::pair<int, int>> units;  // unit, cell
  void Take(int unit) {
    int out = unit;
    units.emplace_back(unit, generator::RemoveUnit(out));
  }
  // When each unit (taken out here or before) may stand in its new cell,
  // places them there in order and rates them again. Otherwise, or when a
  // placement is refused, the units taken out here go back and false.
  bool MoveAll(const std::vector<std::pair<int, int>>& targets) {
    // Every target is tested before the first placement, with all the units concerned already out,
    // so that they do not block each other's cells.
    const bool fit = std::all_of(targets.begin(), targets.end(), [](const auto& t) { return MayStandAt(t.first, t.second); });
    std::vector<int> placed;
    for (const auto& [unit, cell] : targets) {
      if (!fit || generator::TryPlaceUnit(unit, cell) != 0) break;
      placed.push_back(unit);
    }
    if (placed.size() == targets.size()) {
      for (const auto& target : targets) SetValue(target.first);
      model::MarkDataModified();
      return true;
    }
    // Units already in their new cells come out first, so that the old cells are free again for
    // PutBack. A unit that the caller took out elsewhere stays out.
    for (int u : placed) {
      int out = u;
      generator::RemoveUnit(out);
    }
    PutBack();
    return false;
  }
  void PutBack() {
    // Goes back in the reverse order of removal and leaves units that are already placed alone.
    // The list is then emptied, so a second call does nothing.
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
      if (!IsPlaced(it->first)) generator::PlaceUnit(it->first, it->second);
    }
    units.clear();
  }
};

// Returns a new list, so the callers can move guards while they walk through it.
std::vector<int> GuardsAt(const GuardRun& r, int cell) {
  std::vector<int> at;
  for (int u : r.guards) {
    if (CellOf(u) == cell) at.push_back(u);
  }
  return at;
}

// 6.1: g (taken out, teacher t, from c0) changes days with a guard at c.
bool ExchangeGuards(GuardRun& r, int g, int t, int c0, int c, int level) {
  const int d0 = c0 / Periods();
  for (int h : GuardsAt(r, c)) {
    const int th = TeacherOfUnit(h);
    if (th == t || !TeacherFreeAt(th, c0)) continue;
    const int newValue = GuardPositionValue(th, d0, r.period);
    // The partner must end below the level being worked on, and one that stands at 0 must stay at
    // 0. At level 9 a partner with value 4 may go to 8, but one with value 0 may not even go to 1.
    if (newValue >= level || (GuardValueOf(h) == 0 && newValue != 0)) continue;
    TakenOut out;
    out.Take(h);
    if (out.MoveAll({{h, c0}, {g, c}})) return true;
  }
  return false;
}

// 6.2: g goes to c, a guard h of c to c2 and a guard k of c2 to c0.
bool Rotate(GuardRun& r, int g, int t, int c0, int c, int level) {
  // Three guards of three different teachers change days in a ring, for example g from Monday to
  // Tuesday, h from Tuesday to Wednesday and k from Wednesday to Monday. The new values of h and k
  // need only be below the level.
  for (int d2 = 0; d2 < WeekDays(); ++d2) {
    const int c2 = d2 * Periods() + r.period;
    if (c2 == c || c2 == c0) continue;
    for (int h : GuardsAt(r, c)) {
      const int th = TeacherOfUnit(h);
      if (th == t || !TeacherFreeAt(th, c2) || GuardPositionValue(th, d2, r.period) >= level) continue;
      for (int k : GuardsAt(r, c2)) {
        const int tk = TeacherOfUnit(k);
        if (tk == t || tk == th || !TeacherFreeAt(tk, c0) || GuardPositionValue(tk, c0 / Periods(), r.period) >= level) {
          continue;
        }
        TakenOut out;
        out.Take(h);
        out.Take(k);
        if (out.MoveAll({{k, c0}, {h, c2}, {g, c}})) return true;
      }
    }
  }
  return false;
}

bool MoveGuard(GuardRun& r, int g, int level) {
  const int t = TeacherOfUnit(g);
  const int c0 = CellOf(g);
  TakenOut self;
  // The guard leaves its cell before the search, so that its teacher's other days are rated
  // without it and the partners find the old cell open.
  self.Take(g);
  for (int d = 0; d < WeekDays(); ++d) {
    const int c = d * Periods() + r.period;
    if (c == c0 || !TeacherFreeAt(t, c) || GuardPositionValue(t, d, r.period) >= level) continue;
    // Both moves need a listed guard already at the new cell, so the number of listed guards on
    // each day does not change. After a success the guard is in its new place and the kept old
    // cell is simply dropped.
    if (ExchangeGuards(r, g, t, c0, c, level) || Rotate(r, g, t, c0, c, level)) return true;
  }
  self.PutBack();
  return false;
}

void Reorganise(GuardRun& r) {
  // Works down from 15 to 3. The value is read again at each visit, so a guard that went from 12
  // to 5 gets another chance when level 5 comes.
  for (int level = kGuardValues - 1; level >= kLowestMovedValue; --level) {
    services::StopWhenAsked();
    for (int g : r.guards) {
      if (IsPlaced(g) && GuardValueOf(g) == level && MoveGuard(r, g, level)) r.moved = true;
    }
  }
}

void CountValues(const GuardRun& r, std::array<std::uint16_t, kGuardValues>& counts) {
  counts.fill(0);
  // The value is masked to four bits, so it always fits the sixteen counters.
  for (int g : r.guards) ++counts[static_cast<std::size_t>(GuardValueOf(g))];
}

}  // namespace

std::vector<std::uint8_t>& RecessGuardFlags() {
  static std::vector<std::uint8_t> flags;
  return flags;
}

GuardValueCounts& RecessGuardCounts() {
  static GuardValueCounts counts;
  return counts;
}

bool IsRecessGuardUnit(int unit) {
  if (!model::IsValidUnit(unit) || model::IsUnitInvalid(unit)) return false;
  if (model::UnitRunFlagsInWorkingTimetable(unit) & model::kRunFixCode) return false;
  // A unit alone in its chain is its own successor.
  if (model::NextUnitInChain(unit) != unit || model::CountUnitRelations(unit) != 0) return false;
  int groups = 0, teachers = 0, rooms = 0;
  model::CountUnitElements(unit, &groups, &teachers, &rooms, 1);
  return rooms == 0 && groups < 2 && teachers == 1;
}

int GuardPositionValue(int teacher, int day, int period) {
  // The timetable changes for a moment: the teacher's unit at the cell is removed, the free cell
  // is rated and the unit goes back to where it was. With no unit there, nothing is moved.
  int unit = model::GetElementTimetableRow(model::kTeachers, teacher)[day * Periods() + period];
  const int old = unit > 0 ? generator::RemoveUnit(unit) : model::kNoCell;
  const int value = ValueOfFreeRecess(teacher, day, period);
  if (old != model::kNoCell) generator::PlaceUnit(unit, old);
  return value;
}

void UpdateGuardSlack(const std::vector<int>& guards, int period, std::vector<int>& slack) {
  std::vector<int> left(static_cast<std::size_t>(TeacherCount()), 0);
  slack.assign(static_cast<std::size_t>(TeacherCount()), 0);
  for (int g : guards) {
    // Counted once for all teachers; the placements further down concern only the teacher in turn,
    // so the counts of those still to come remain right.
    if (!IsPlaced(g)) ++left[static_cast<std::size_t>(TeacherOfUnit(g))];
  }
  int t = services::RandomBelow(std::max(TeacherCount() - 1, 1));
  for (int i = 0; i < TeacherCount() - 1; ++i) {
    t = t + 1 >= TeacherCount() ? 1 : t + 1;
    services::StopWhenAsked();
    auto unplaced = [&] {
      std::vector<int> own;
      for (int g : guards) {
        if (!IsPlaced(g) && TeacherOfUnit(g) == t) own.push_back(g);
      }
      return own;
    };
    const std::vector<int> own = unplaced();
    int days = 0;
    for (int d = 0; d < WeekDays(); ++d) {
      const int cell = d * Periods() + period;
      // A day counts once, however many of the teacher's guards could stand there.
      if (std::any_of(own.begin(), own.end(), [&](int g) { return MayStandAt(g, cell); })) ++days;
    }
    // Two guards with four possible days have slack 2 and can wait; three guards with three days
    // are placed at once below. A teacher without unplaced guards ends with slack 0, which no
    // level matches.
    if (left[t] < days) {
      slack[t] = days - left[t];
      continue;
    }
    for (int g : own) {
      for (int d = 0; d < WeekDays(); ++d) {
        const int cell = d * Periods() + period;
        // MayStandAt is asked again here because the teacher's previous guard may have just taken
        // that day.
        if (MayStandAt(g, cell) && generator::TryPlaceUnit(g, cell) == 0) {
          model::MarkDataModified();
          break;
        }
      }
    }
    slack[t] = days;
  }
}

int PlaceRecessGuards() {
  GuardRun r;
  {
    GroupLessRun frame(kRecessGuardsUndo, kPlaceRecessGuardsCommand);
    if (!frame.Build(0, 0)) return 0;
    r.period = ui::AskHour(services::ShellState().mainWindow, ui::kAskRecess);
    if (r.period < 0) return 0;
    ResetFlags();
    // Offers subjects with an unplaced guard, and those with one already at the chosen period,
    // since the user may have these taken out and placed anew.
    const int first = MarkGuardSubjects([&](int u) { return !IsPlaced(u) || AtRecess(u, r.period); });
    r.subject = ChooseGuardSubject(first);
    if (r.subject < 0 || !ListGuardsToPlace(r)) return 0;
    if (r.guards.empty()) {
      services::ShowErrorById(kStrNothingToPlace);
      return 0;
    }
    const services::WaitCursor wait;
    services::SeedRandom();
    services::RunLongCommand(services::kRunPlaceRecessGuards, [&] { PlaceBySlack(r); });
    FinishRunWritePlacements(model::Working().base.unitCellTable.data(), kWriteTableAsGiven);
  }
  // Called after the block has closed, so the frame of the placing is gone before the
  // reorganisation builds its own.
  if (r.moved) ReorganiseRecessGuards(r.subject, r.period);
  return r.moved ? 1 : 0;
}

int ReorganiseRecessGuards(int subject, int period) {
  GuardRun r;
  r.subject = subject;
  r.period = period;
  const bool onlyShow = subject == kShowGuardValues;
  const int command = onlyShow ? kShowRecessGuardsCommand : kReorganiseRecessGuardsCommand;
  // A negative subject means a command of its own, with an undo number. With a subject from
  // PlaceRecessGuards, -1 stands in its place and Build gets false.
  GroupLessRun frame(subject < 0 ? kRecessGuardsUndo : -1, command);
  if (!frame.Build(0, 0, subject < 0)) return 0;
  if (r.period < 0) r.period = ui::AskHour(services::ShellState().mainWindow, ui::kAskRecess);
  if (r.period < 0) return 0;
  ResetFlags();
  if (subject == kChooseGuardSubject || onlyShow) {
    r.subject = ChooseGuardSubject(MarkGuardSubjects([&](int u) { return AtRecess(u, r.period); }));
    if (r.subject < 0) return 0;
  }
  int multipleGroup = -1;
  for (int u = 1; u <= model::Working().units; ++u) {
    if (!IsRecessGuardUnit(u) || SubjectOfUnit(u) != r.subject || !AtRecess(u, r.period)) continue;
    Flag(u) |= kGuardListed;
    r.guards.push_back(u);
    // Needs the flags reset and the guard placed, both of which hold here; the moves compare
    // against these stored values.
    SetValue(u);
    model::ForEachUnitGroup(u, [&](model::ConstWords, int g) {
      if (multipleGroup < 0 && model::IsMultipleGroup(g)) multipleGroup = g;
    });
  }
  if (r.guards.empty()) {
    services::ShowErrorById(kStrNoGuardsAtRecess);
    return 0;
  }
  GuardValueCounts& counts = RecessGuardCounts();
  CountValues(r, counts.before);
  // Both sets start equal, so that a run that only shows the values leaves no counts from an
  // earlier reorganisation.
  counts.after = counts.before;
  if (onlyShow) {
    setup::RunRecessGuardsDialog(RecessGuardFlags());
    return 0;
  }
  {
    const services::WaitCursor wait;
    services::SeedRandom();
    // Clears the recess on every day in the extra row of the first multiple group found among the
    // guards, before any exchange is tried. Without such a row nothing is cleared.
    if (multipleGroup >= 0) {
      if (std::uint8_t* row = GroupExtraCellRow(multipleGroup)) {
        for (int d = 0; d < WeekDays(); ++d) row[d * Periods() + r.period] = 0;
      }
    }
    services::RunLongCommand(services::kRunPlaceRecessGuards, [&] { Reorganise(r); });
    CountValues(r, counts.after);
    FinishRunWritePlacements(model::Working().base.unitCellTable.data(), kWriteTableAsGiven);
  }
  // Row 0 takes the counts before the reorganisation and row 1 those after it.
  setup::RatingClassCounts shown{};
  std::copy(counts.before.begin(), counts.before.end(), shown[0].begin());
  std::copy(counts.after.begin(), counts.after.end(), shown[1].begin());
  setup::RunRecessGuardClassesDialog(shown);
  return r.moved ? 1 : 0;
}

}  // namespace runs
