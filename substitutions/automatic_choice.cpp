/*
 * Chooses teachers to stand in for absent ones, for a single period, for one absence record or for
 * a whole day, and writes them into the absence records. A single choice scores the candidates in
 * ChooseAmong, lets BestScore compare them and draws among the ties. The day's run takes one chain
 * of equivalent periods at a time: CountAvailableSubstitutes must first fill the teacher values in
 * the shared scratch array, which the pass and level steps then read and mark. RunAssignment
 * surrounds the longer runs with the progress box and the saved scratch array, and turns the
 * exception thrown by PollStop into a notice.
 */
#include "substitutions/automatic_choice.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <string>

#include "model/model.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/busy_loop.h"
#include "services/message_boxes.h"
#include "services/polling.h"
#include "services/progress_box.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "services/wait_cursor.h"
#include "substitutions/candidate_score.h"
#include "substitutions/excursion_cover.h"
#include "substitutions/substitute_presence.h"
#include "substitutions/substitution_cells.h"
#include "substitutions/substitution_list.h"

namespace substitutions {
namespace {

constexpr int kStrDuplicateAbsence = 4650;
constexpr int kStrAssignQuestion = 4651;
constexpr int kStrNotDone = 4652;
constexpr int kStrProgressCaption = 4653;
constexpr int kStrProgressLabel = 4654;
constexpr int kStrRemoveDayQuestion = 4655;
constexpr int kStrAbsentFixedElsewhere = 4656;
constexpr int kStrReplaceAbsentElsewhere = 4657;
constexpr int kStrCancelledByUser = 4235;

// The scratch values live in the model's ElementMarkArray while a command
// runs: the teacher values, the tie marks of ChooseSubstitute and those of
// ChooseSubstituteAtLevel, one byte per teacher each.
constexpr int kTieMarksBase = 512;
// The blocks start at 0, 512 and 1024, so they stay apart as long as there are no more than 512
// teachers, entry 0 included.
constexpr int kLevelTieMarksBase = 1024;
// Added to the value of a teacher already tried: 5 becomes 133, which is above kTopLevel and so
// matches no level in use.
constexpr int kPlacedBit = 0x80;
constexpr int kAnyValueLevel = 32;  // level 32 takes every value 1..32
constexpr int kTopLevel = 64;
// The type bits are cut to 16, so in pass 16 no teacher has too many of them to take part.
constexpr int kLastPass = 16;
constexpr int kRemainingPasses = 8;
constexpr std::uint8_t kNoBestSubject = 65;
constexpr int kTypeBits = 0xFFFF;

int TeacherCount() { return model::ElementCountOfKind(model::kTeachers); }
std::uint8_t* Scratch() { return model::ElementMarkArray(); }
// 0 means the teacher cannot substitute in the periods being handled; lower values are used first.
std::uint8_t& ValueOf(int teacher) { return Scratch()[teacher]; }

// The ElementMarkArray as it was before the command, given back after it.
class ScratchKeeper {
 public:
  ScratchKeeper() { std::copy_n(Scratch(), saved_.size(), saved_.begin()); }
  ~ScratchKeeper() { std::copy(saved_.begin(), saved_.end(), Scratch()); }
  ScratchKeeper(const ScratchKeeper&) = delete;
  ScratchKeeper& operator=(const ScratchKeeper&) = delete;

 private:
  std::array<std::uint8_t, model::kElementMarkArraySize> saved_{};
};

// The progress box of an assignment, the count it shows and the wait cursor.
class AssignProgress {
 public:
  explicit AssignProgress(std::uint32_t date) {
    BuildExcursionCache(date);
    services::SeedRandom();
    // Cleared at both ends of the run, so a stop left over from earlier does not end this one and
    // a stop of this one does not reach the next.
    services::ShellState().stopFlag = 0;
    box_ = std::make_unique<services::ProgressBox>(services::ShellState().workWindow, kStrProgressCaption,
                                                   kStrProgressLabel);
    box_->ShowNumber(0);
    cursor_ = std::make_unique<services::WaitCursor>();
  }
  ~AssignProgress() {
    FreeExcursionCache();
    cursor_.reset();
    box_.reset();
    services::ShellState().stopFlag = 0;
  }
  AssignProgress(const AssignProgress&) = delete;
  AssignProgress& operator=(const AssignProgress&) = delete;

  void CountAssignment() { box_->ShowNumber(++assigned_); }
  // While a message is up the box is hidden and the arrow shown.
  template <typename Ask>
  int WithBoxHidden(Ask ask) {
    platform::ShowWindowAs(box_->Window(), platform::ShowMode::Hide);
    cursor_.reset();
    const int answer = ask();
    cursor_ = std::make_unique<services::WaitCursor>();
    platform::ShowWindowAs(box_->Window(), platform::ShowMode::ShowNoActivate);
    return answer;
  }

 private:
  std::unique_ptr<services::ProgressBox> box_;
  std::unique_ptr<services::WaitCursor> cursor_;
  int assigned_ = 0;
};

// Points to a local of RunAssignment and is null outside its body. ChooseSubstitute can also run
// without it, so the functions it reaches test for null; ReplaceAbsentElsewhere does not, and must
// stay inside a run.
AssignProgress* g_progress = nullptr;

// Lets the window system breathe; a stop asked by Escape or "Cancelar"
// leaves the command.
void PollStop() {
  // RunAssignment catches this. A choice made outside it, such as a direct call of
  // ChooseSubstitute, lets the exception through to its caller.
  if (services::PumpMessagesWhileBusy() != 0) throw services::RunStopped{};
}

void RepaintWorkWindow() {
  const platform::WindowHandle work = services::ShellState().workWindow;
  if (work != platform::kNoWindow) platform::InvalidateWindow(work);
}

void ReportNotDone(int count) {
  RepaintWorkWindow();
  services::ShowNoticeText(services::LoadResString(kStrNotDone) + std::to_string(count));
}

// Runs an assignment with its progress box and scratch values; a stop
// closes the box and says so, keeping what was written. False after a stop.
template <typename Body>
bool RunAssignment(std::uint32_t date, Body body) {
  ScratchKeeper scratch;
  try {
    // Lives inside the try block, so its destructor has closed the box and restored the cursor
    // before the catch block shows the notice.
    AssignProgress progress(date);
    g_progress = &progress;
    body();
    g_progress = nullptr;
    return true;
  } catch (const services::RunStopped&) {
    g_progress = nullptr;
    services::ShowNoticeById(kStrCancelledByUser);
    return false;
  }
}

// Counts writes, not periods covered: a period that AssignRemaining chooses again is counted
// again.
void WriteSubstitute(int record, int period, int teacher) {
  model::SetPeriodWord(model::GetSubstitutionRecord(record), period, teacher);
  model::MarkDataModified();
  if (g_progress != nullptr) g_progress->CountAssignment();
}

void ReportDuplicateAbsence(int absent) {
  char text[160] = {};
  model::DescribeElement(absent, model::kTeachers, text);
  const auto show = [&] {
    services::ShowErrorByIdWithText(kStrDuplicateAbsence, platform::Utf8From1252(text), '\n');
    return 0;
  };
  if (g_progress != nullptr) {
    g_progress->WithBoxHidden(show);
  } else {
    show();
  }
}

// The best score so far and its ties, as every choice compares them.
class BestScore {
 public:
  // Clears just its own block of marks, leaving the teacher values at the start of the array
  // untouched.
  explicit BestScore(int tieMarksBase) : marks_(Scratch() + tieMarksBase) {
    std::fill_n(marks_, TeacherCount(), 0);
  }
  // kPassedOver is a candidate ruled out whatever the best is worth by rank; kWorse is one that
  // lost a comparison.
  enum Verdict { kPassedOver, kBetter, kTie, kWorse };

  // Compares the candidate's score with the best and keeps it when better
  // (or tied while nothing is kept yet); a tie marks the candidate.
  Verdict Offer(int teacher, const CandidateScore& score, bool splitOnly) {
    const Verdict v = Judge(score, splitOnly);
    // The first candidate may tie with the starting values, for instance when no criterion has a
    // rank. He is kept then and reported as kBetter, so callers that note the choice on kBetter do
    // not miss him.
    if (v == kBetter || (v == kTie && first_)) {
      best_ = score;
      first_ = false;
      ties_ = 1;
      std::fill_n(marks_, TeacherCount(), 0);
      marks_[teacher] = 1;
      return kBetter;
    }
    if (v == kTie) {
      ++ties_;
      marks_[teacher] = 1;
    }
    return v;
  }
  bool Kept() const { return !first_; }
  // One of the tied candidates, drawn at random, in teacher order.
  int Drawn() const {
    // Counts down over the marked teachers: with 4, 9 and 12 tied and n drawn as 1, teacher 4
    // takes n to 0 and 9 is returned.
    int n = ties_ > 1 ? services::RandomBelow(ties_) : 0;
    for (int t = 1; t < TeacherCount(); ++t) {
      if (marks_[t] != 0 && n-- == 0) return t;
    }
    return 0;
  }

 private:
  Verdict Judge(const CandidateScore& s, bool splitOnly) const {
    // Stands before the required criteria, so with the option on a higher split partner score wins
    // even where a required criterion is 0.
    if ((SubstitutionOptionByte() & kOptionSplitPartnerFirst) != 0 && s[kScoreSplitPartner] != best_[kScoreSplitPartner]) {
      return s[kScoreSplitPartner] > best_[kScoreSplitPartner] ? kBetter : kWorse;
    }
    // Reached when the split partner scores are equal or the option is off. A split-only choice
    // therefore keeps just scores above the starting 0, and of several equal ones the first stays;
    // with the option off it keeps nobody.
    if (splitOnly) return kPassedOver;
    for (int c = 0; c < kCriterionCount; ++c) {
      if (CriterionOrder(c) == kRequiredOrder && s[c] == 0) return kPassedOver;
    }
    constexpr int kNeededOnly = 32;  // subject values above it are taken only when needed
    if (s[kCriterionSubject] > kNeededOnly) {
      // With 20 as the best, a 40 is passed over; with 50 as the best, a 40 wins at once. Equal or
      // higher values go on to the ranks.
      if (best_[kCriterionSubject] <= kNeededOnly) return kPassedOver;
      if (s[kCriterionSubject] < best_[kCriterionSubject]) return kBetter;
    }
    // The first difference decides, from rank 1 upwards, and criteria of equal rank go by their
    // index. For the subject the smaller value is better, for the others the larger.
    for (int rank = 1; rank < kRequiredOrder; ++rank) {
      for (int c = 0; c < kCriterionCount; ++c) {
        if (CriterionOrder(c) != rank || s[c] == best_[c]) continue;
        const bool better = c == kCriterionSubject ? s[c] < best_[c] : s[c] > best_[c];
        return better ? kBetter : kWorse;
      }
    }
    return kTie;
  }

  std::uint8_t* marks_;
  // Starting values meant to lose: the subject is better when lower, so it starts at 65, and the
  // other scores start at 0.
  CandidateScore best_{kNoBestSubject, 0, 0, 0, 0, 0};
  bool first_ = true;
  int ties_ = 0;
};

// Whether the other records of the date keep the candidate from covering
// the period: he is absent himself there, or covers it (or a totally
// incompatible period) elsewhere. -1 when the absent teacher has a second
// record of the date.
int OtherRecordsForbid(int record, int candidate, std::uint32_t date, int period, bool checkDuplicate) {
  const int absent = model::RecordElement(model::GetSubstitutionRecord(record));
  const int weekday = model::WeekdayOfDate(date);
  for (int n = 1; n <= model::SubstitutionCount(); ++n) {
    const model::ConstWords r = model::GetSubstitutionRecord(n);
    if (!IsAbsenceOfDate(r, date)) continue;
    const int other = model::RecordElement(r);
    // The record being filled is not skipped: it goes on to the test of named substitutes below,
    // so a candidate it already names in this period or an incompatible one is forbidden too.
    if (n != record && other == absent) {
      if (checkDuplicate) return -1;
      continue;
    }
    bool forbidden = false;
    if (other == candidate) {
      // His own absence forbids him just where he has a class and the entry does not name himself;
      // an absence in a free period does not count.
      forbidden = TimetableCell(model::kTeachers, candidate, weekday, period) != 0 &&
                  model::SubstituteOf(model::PeriodWord(r, period)) != candidate;
      ForEachIncompatiblePeriod(period, [&](int q) {
        forbidden = forbidden || (UnitAtCell(model::kTeachers, candidate, weekday, q) != 0 &&
                                  model::SubstituteOf(model::PeriodWord(r, q)) != candidate);
      });
    } else {
      forbidden = model::SubstituteOf(model::PeriodWord(r, period)) == candidate;
      ForEachIncompatiblePeriod(period, [&](int q) {
        forbidden = forbidden || model::SubstituteOf(model::PeriodWord(r, q)) == candidate;
      });
    }
    if (forbidden) return 1;
  }
  return 0;
}

// The choice of one period's substitute among the teachers `allowed` lets
// through; writes and returns the teacher, or 0.
template <typename Allowed>
int ChooseAmong(int record, int period, bool splitOnly, int tieMarks, int countClearBits, bool checkOthers,
                Allowed allowed) {
  const model::ConstWords r = model::GetSubstitutionRecord(record);
  // Each of these ends the choice with 0 and nothing written. A fixed substitute is among them, so
  // a choice cannot replace one.
  if (r == nullptr || !model::IsAbsenceRecord(r) || model::RecordElement(r) == 0 || !PeriodInDay(period) ||
      period >= model::SubstitutionPeriods() || model::IsFixedSubstitute(model::PeriodWord(r, period)) ||
      !WeekdayInTimetable(model::RecordWeekday(r))) {
    return 0;
  }
  const int absent = model::RecordElement(r);
  const std::uint32_t date = model::RecordDate(r);
  BestScore best(tieMarks);
  for (int t = 1; t < TeacherCount(); ++t) {
    if (t == absent) continue;
    PollStop();
    CandidateScore score{};
    if (!allowed(t) || ScoreCandidate(t, absent, date, period, score, countClearBits) == 0) continue;
    if (checkOthers) {
      // Walks through the substitution records, so it comes after the filter and the score have
      // thinned out the candidates. A second record of the absent teacher ends the whole choice,
      // not just this candidate.
      const int forbid = OtherRecordsForbid(record, t, date, period, true);
      if (forbid < 0) {
        ReportDuplicateAbsence(absent);
        return 0;
      }
      if (forbid > 0) continue;
    }
    best.Offer(t, score, splitOnly);
  }
  // Nothing is written when nobody is kept, so a substitute already named in the period stays.
  if (!best.Kept()) return 0;
  const int chosen = best.Drawn();
  WriteSubstitute(record, period, chosen);
  return chosen;
}

// Value 20 is at level 32, while level 40 takes 40 alone. A value with kPlacedBit fits neither,
// which keeps teachers already tried out of the later levels.
bool ValueAtLevel(int value, int level) {
  return level == kAnyValueLevel ? value >= 1 && value <= kAnyValueLevel : value == level;
}

int ChooseSubstituteAtLevel(int level, int record, int period, int pass) {
  const std::uint32_t date = DateOfRecord(record);
  const int clearBits = pass == 0 && CriterionOrder(kCriterionType) == 1 ? 1 : 0;
  // Does without OtherRecordsForbid, as the filter asks about absence and other substitutions
  // itself. p and q are copies handed to those calls, so period keeps its value whatever they do
  // to them.
  return ChooseAmong(record, period, false, kLevelTieMarksBase, clearBits, false, [&](int t) {
    int p = period;
    int q = period;
    return ValueAtLevel(ValueOf(t), level) && IsAbsentAt(t, date, p, 0) == 0 && IsSubstitutingAt(t, date, q, record) == 0;
  });
}

// The records of the list in list order that are absences of the date.
template <typename Visit>
void ForEachListedAbsence(std::uint32_t date, Visit visit) {
  for (int i = 0; i < SubstitutionListLength(); ++i) {
    const int record = SubstitutionAt(i);
    const model::ConstWords r = model::GetSubstitutionRecord(record);
    if (r != nullptr && IsAbsenceOfDate(r, date)) visit(record, r);
  }
}

// The periods of the chain of a period, from its first equivalent one.
template <typename Visit>
void ForEachChainPeriod(int period, Visit visit) {
  // visit returns true to end the chain and false to go on to the next equivalent period.
  for (int q = FirstEquivalentPeriod(period); q >= 0; q = NextEquivalentPeriod(q)) {
    if (visit(q)) return;
  }
}

// The reverse of ChooseAmong: the teacher is given and the needs compete for him. His value is
// worked out afresh, because assignments made since the values were filled may have taken him.
void AssignTeacherToBestNeed(int teacher, std::uint32_t date, int period) {
  if (CandidateValue(teacher, date, period) == 0) return;
  BestScore best(kTieMarksBase);
  int chosenRecord = 0;
  int chosenPeriod = -1;
  ForEachListedAbsence(date, [&](int record, model::ConstWords r) {
    PollStop();
    if (!WeekdayInTimetable(model::RecordWeekday(r))) return;
    CandidateScore score{};
    ForEachChainPeriod(period, [&](int q) {
      // A period that is named already or scores 0 gives way to the next one of the chain. The
      // first that can be scored stands for the record, so a record offers at most one need.
      if (NamesTeacher(r, q) || ScoreCandidate(teacher, model::RecordElement(r), date, q, score, 0) == 0) return false;
      const BestScore::Verdict v = best.Offer(teacher, score, false);
      // A tied need replaces the one held with a chance of one in two, so the marks of BestScore
      // are not drawn from here. Of three tied needs the last is taken half the time.
      if (v == BestScore::kBetter || (v == BestScore::kTie && services::RandomBelow(2) != 0)) {
        chosenRecord = record;
        chosenPeriod = q;
      }
      return true;
    });
  });
  if (chosenRecord != 0) WriteSubstitute(chosenRecord, chosenPeriod, teacher);
}

void AssignByPasses(int level, std::uint32_t date, int period) {
  const bool byTypeBits =
      CriterionOrder(kCriterionType) == 1 && (SubstitutionOptionByte() & kOptionClearTypeBits) == 0;
  const int teachers = TeacherCount() - 1;
  if (teachers <= 0) return;
  // With the type criterion first and kOptionClearTypeBits off, teachers with fewer type bits go
  // first: one with 3 bits joins in pass 3. Otherwise pass 16 alone runs and takes everyone.
  for (int pass = byTypeBits ? 0 : kLastPass; pass <= kLastPass; ++pass) {
    // A random start that wraps round, so low teacher numbers have no advantage: with 10 teachers
    // and start 7 the order is 8, 9, 10, 1 and so on.
    const int start = services::RandomBelow(teachers);
    for (int i = 0; i < teachers; ++i) {
      PollStop();
      const int t = 1 + (start + i) % teachers;
      const int value = ValueOf(t);
      if (value == 0 || value > level) continue;
      if (pass < std::popcount(static_cast<unsigned>(model::TypeBits(model::TeacherRecord(t)) & kTypeBits))) continue;
      AssignTeacherToBestNeed(t, date, period);
      // Set even when no need was found for him. The marked value exceeds the level, so later
      // passes skip him and he is tried once.
      ValueOf(t) = static_cast<std::uint8_t>(value | kPlacedBit);
    }
  }
}

void AssignRemaining(int level, std::uint32_t date, int period) {
  if (!WeekdayInTimetable(model::WeekdayOfDate(date))) return;
  bool changed = true;
  for (int pass = 0; changed && pass < kRemainingPasses;) {
    changed = false;
    ForEachListedAbsence(date, [&](int record, model::ConstWords r) {
      PollStop();
      const int absent = model::RecordElement(r);
      ForEachChainPeriod(period, [&](int q) {
        const int word = model::PeriodWord(r, q);
        const int named = model::SubstituteOf(word);
        // Pass 0 fills empty periods. Later passes also reopen those whose substitute is at this
        // level, so a better match can replace him; teachers marked by AssignByPasses are not at
        // any level and keep their place.
        const bool open = named == 0 || (pass >= 1 && ValueAtLevel(ValueOf(named), level));
        if (model::IsFixedSubstitute(word) || !open || NeedingClass(absent, date, q) == nullptr) return false;
        const int chosen = ChooseSubstituteAtLevel(level, record, q, pass);
        if (chosen != 0 && chosen != named) changed = true;
        // Ends the chain for this record even if nobody was found, so a pass tries one period per
        // record.
        return true;
      });
    });
    // Further passes come just with the type criterion first and this option off, and then while
    // the last pass changed something, eight at most.
    if ((SubstitutionOptionByte() & kOptionClearTypeBits) != 0) break;
    ++pass;
    if (CriterionOrder(kCriterionType) != 1) break;
  }
}

// The values up to the level; next gets the smallest value above it (0
// when none).
int CountValuesUpTo(int level, int& next) {
  // With values 3, 3, 20 and 40, level 32 gives a count of 3 and next 40.
  int count = 0;
  next = 0;
  for (int t = 1; t < TeacherCount(); ++t) {
    const int value = ValueOf(t);
    if (value == 0) continue;
    if (value <= level) ++count;
    if (value > level && (next == 0 || value < next)) next = value;
  }
  return count;
}

void AssignSplitPartners(std::uint32_t date) {
  ForEachListedAbsence(date, [&](int record, model::ConstWords r) {
    for (int p = 0; p < std::min(model::PeriodsPerDay(), model::SubstitutionPeriods()); ++p) {
      PollStop();
      if (NamesTeacher(r, p) || NeedingClass(model::RecordElement(r), date, p) == nullptr) continue;
      // The result is not needed: a period without a split partner stays open for the later steps.
      ChooseSubstitute(record, p, 1);
    }
  });
}

// The day's needs of one chain of periods: the teachers of the lower values
// take their best need in passes; the needs left choose among the next
// values.
void AssignDayPeriod(std::uint32_t date, int period) {
  // Must come first, as it fills the teacher values that the steps below read and replaces the
  // marks of the chain before.
  const int available = CountAvailableSubstitutes(date, period);
  if (available == 0) return;
  const int need = CountNeededSubstitutions(date, period);
  if (need == 0 || need >= available) {
    AssignByPasses(kTopLevel, date, period);
    return;
  }
  int last = 0;
  int level = kAnyValueLevel;
  int next = 0;
  // Raises the level until more teachers lie within it than are needed. With need 2 and values 3,
  // 40 and 50 the level goes 32, 40, 50: last ends at 40, so 3 and 40 seek their best need, and
  // the needs left choose at level 50. If level 32 already holds too many, last stays 0 and no
  // passes run.
  while (true) {
    PollStop();
    if (CountValuesUpTo(level, next) > need || next == 0) break;
    last = level;
    level = next;
  }
  if (last > 0) AssignByPasses(last, date, period);
  // Once the unmarked values are used up, next can be a marked one such as 133; being above
  // kTopLevel, it ends the loop.
  while (level < kTopLevel) {
    PollStop();
    AssignRemaining(level, date, period);
    if (CountNeededSubstitutions(date, period) == 0) break;
    CountValuesUpTo(level, next);
    if (next == 0) break;
    level = next;
  }
}

// The needs of one record that his class frees the absent teacher from: he
// may be substituting elsewhere then. The answer of the question, once.
struct ElsewhereQuestion {
  bool noticeShown = false;
  int answer = 0;  // 0 not asked yet
};

// Returns false when the user cancelled the question.
bool ReplaceAbsentElsewhere(int record, int absent, std::uint32_t date, int period, ElsewhereQuestion& q, int& notDone) {
  // Goes in as the period asked about and is used afterwards as the period of the other record,
  // whose number comes back together with the kFixedSubstituting flag.
  int found = period;
  const int elsewhere = IsSubstitutingAt(absent, date, found, record);
  if (elsewhere == 0) return true;
  // A fixed substitution elsewhere is left alone: the user is told once per run, and it does not
  // count as not done.
  if ((elsewhere & kFixedSubstituting) != 0) {
    if (!q.noticeShown) g_progress->WithBoxHidden([] { services::ShowNoticeById(kStrAbsentFixedElsewhere); return 0; });
    q.noticeShown = true;
    return true;
  }
  if (q.answer == 0) {
    q.answer = g_progress->WithBoxHidden([] {
      return services::AskYesNoCancelById(kStrReplaceAbsentElsewhere,
                                          services::kStyleExclamation | services::kStyleSecondDefault);
    });
  }
  if (q.answer == platform::kAnswerCancel) return false;
  // The flag is masked off to get the record number. The answer No leaves the other substitution
  // as it is and counts nothing.
  if (q.answer == platform::kAnswerYes && ChooseSubstitute(elsewhere & ~kFixedSubstituting, found, 0) == 0) ++notDone;
  return true;
}

}  // namespace

// Looks for another absence with the same date and teacher, and reports the first found before
// returning 1. A null record, one that is no absence or one without a teacher gives 0.
int HasDuplicateAbsence(int record) {
  const model::ConstWords r = model::GetSubstitutionRecord(record);
  if (r == nullptr || !model::IsAbsenceRecord(r) || model::RecordElement(r) == 0) return 0;
  for (int n = 1; n <= model::SubstitutionCount(); ++n) {
    const model::ConstWords other = model::GetSubstitutionRecord(n);
    if (n != record && model::IsAbsenceRecord(other) && model::RecordDate(other) == model::RecordDate(r) &&
        model::RecordElement(other) == model::RecordElement(r)) {
      ReportDuplicateAbsence(model::RecordElement(r));
      return 1;
    }
  }
  return 0;
}

// Lets any teacher through the filter and relies on the check against the other records. Returns 0
// when nobody fits or the absent teacher has a second record of the date.
int ChooseSubstitute(int record, int period, int splitOnly) {
  return ChooseAmong(record, period, splitOnly != 0, kTieMarksBase, 0, true, [](int) { return true; });
}

int CandidateValue(int teacher, std::uint32_t date, int period) {
  int p = period;
  int q = period;
  if (!WeekdayInTimetable(model::WeekdayOfDate(date)) || IsAbsentAt(teacher, date, p, 0) != 0 ||
      IsSubstitutingAt(teacher, date, q, 0) != 0) {
    return 0;
  }
  // The 1 added keeps 0 free for "cannot substitute": a substitute value of 0 becomes 1.
  return SubstituteValueAt(teacher, date, period) + 1;
}

int CountAvailableSubstitutes(std::uint32_t date, int period) {
  if (!WeekdayInTimetable(model::WeekdayOfDate(date))) return 0;
  int count = 0;
  for (int t = 1; t < TeacherCount(); ++t) {
    ValueOf(t) = static_cast<std::uint8_t>(CandidateValue(t, date, period));
    if (ValueOf(t) != 0) ++count;
  }
  return count;
}

int CountNeededSubstitutions(std::uint32_t date, int period) {
  if (!WeekdayInTimetable(model::WeekdayOfDate(date))) return 0;
  int count = 0;
  ForEachListedAbsence(date, [&](int, model::ConstWords r) {
    ForEachChainPeriod(period, [&](int q) {
      if (!NamesTeacher(r, q) && NeedingClass(model::RecordElement(r), date, q) != nullptr) ++count;
      // Returning false visits the whole chain, so a record with two open periods in it counts
      // twice.
      return false;
    });
  });
  return count;
}

void RemoveDaySubstitutes(int record) {
  const std::uint32_t date = DateOfRecord(record);
  for (int i = 0; i < SubstitutionListLength(); ++i) {
    const int n = SubstitutionAt(i);
    if (model::RecordDate(model::GetSubstitutionRecord(n)) == date) model::ClearNonFixedSubstitutes(n);
  }
}

// The duplicate check comes before the question, so the user is not asked about a record that
// cannot be filled. 1 means the assignment was started, not that the needs were covered.
int AssignSubstitutesWithQuestion(int record) {
  if (HasDuplicateAbsence(record) != 0) return 0;
  if (services::AskYesNoById(kStrAssignQuestion, services::kStyleQuestion | services::kStyleSecondDefault) !=
      platform::kAnswerYes) {
    return 0;
  }
  AssignSubstitutes(record);
  return 1;
}

void AssignSubstitutes(int record) {
  if (model::IsTeacherAbsence(record) == 0) return;
  const std::uint32_t date = DateOfRecord(record);
  int notDone = 0;
  bool cancelled = false;
  const bool completed = RunAssignment(date, [&] {
    const model::ConstWords r = model::GetSubstitutionRecord(record);
    const int absent = model::RecordElement(r);
    if (absent == 0 || !WeekdayInTimetable(model::RecordWeekday(r))) return;
    // Made once per run, so an answer given for one period holds for the later ones.
    ElsewhereQuestion question;
    for (int p = 0; p < std::min(model::PeriodsPerDay(), model::SubstitutionPeriods()); ++p) {
      PollStop();
      const model::ConstWords entry = TeacherEntry(UnitAtCell(model::kTeachers, absent, model::WeekdayOfDate(date), p), absent);
      if (NamesTeacher(r, p) || entry == nullptr) continue;
      const int subject = model::EntrySubject(entry);
      // Here the class needs no substitute from this record, so what remains is whether the absent
      // teacher was covering someone else. In the other branch, complementary subjects and entries
      // without a non-multiple group are left out and not counted as not done.
      if (model::SubstituteSubjectOrder(subject) >= 0 || ExcursionOrder(entry, date, p) >= 0) {
        if (!ReplaceAbsentElsewhere(record, absent, date, p, question, notDone)) {
          cancelled = true;
          return;
        }
      } else if (!IsComplementarySubject(subject) && FirstNonMultipleGroup(GroupListOf(entry)) >= 0 &&
                 ChooseSubstitute(record, p, 0) == 0) {
        ++notDone;
      }
    }
  });
  // Tested first, because a cancelled question leaves the body by a plain return and completed is
  // true then as well.
  if (cancelled) {
    RepaintWorkWindow();
  } else if (completed) {
    ReportNotDone(notDone);
  }
}

int AssignDaySubstitutes(int record) {
  if (services::AskContinueById(kStrRemoveDayQuestion, '\n') != platform::kAnswerYes) return 0;
  services::SeedRandom();
  // Done before the run starts, so substitutes removed here stay removed if the user stops it.
  RemoveDaySubstitutes(record);
  const std::uint32_t date = DateOfRecord(record);
  int notDone = 0;
  const bool ran = WeekdayInTimetable(model::WeekdayOfDate(date));
  const bool completed = RunAssignment(date, [&] {
    if (!ran) return;
    if ((SubstitutionOptionByte() & kOptionSplitPartnerFirst) != 0) AssignSplitPartners(date);
    std::array<bool, model::kMaxPeriods> handled{};
    for (int i = 0; i < model::PeriodsPerDay(); ++i) {
      if (handled[static_cast<std::size_t>(i)]) continue;
      // AssignDayPeriod deals with a whole chain, so its periods are ticked off together: if 2 and
      // 5 are equivalent, both are handled at 2 and 5 is skipped.
      for (int q = i; q >= 0; q = NextEquivalentPeriod(q)) handled[static_cast<std::size_t>(q)] = true;
      AssignDayPeriod(date, i);
      notDone += CountNeededSubstitutions(date, i);
    }
  });
  if (completed) ReportNotDone(notDone);
  // Tells whether the date's weekday is in the timetable; a run the user stopped gives 1 too.
  return ran ? 1 : 0;
}

}  // namespace substitutions
