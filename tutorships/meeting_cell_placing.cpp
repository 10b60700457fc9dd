/*
 * Puts a candidate unit in the finder's meeting cell or takes it out, and keeps the candidate
 * lists in step. PutOrTakeCandidateAtCell compares the unit's placement with the finder's cell and
 * takes one of two paths, each asking its own question where one is due. Rows hold their choice as
 * a position in their group's list, so a reordering of a list has to rewrite the choices of all
 * rows of that group in the same step.
 */
#include "tutorships/meeting_cell_placing.h"

#include <algorithm>
#include <string>
#include <utility>

#include "model/lists/unit_chain_edits.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "tutorships/meeting_search.h"
#include "tutorships/meeting_state.h"

namespace tutorships {
namespace {

constexpr int kStrPutUnitAtCell = 4547;
constexpr int kStrPlacingWarning = 4487;
constexpr int kStrChainDoesNotFit = 202;
constexpr int kStrTakeOutFixed = 60;
constexpr int kPutQuestionStyle = services::kStyleQuestion | services::kStyleSecondDefault;
constexpr int kTakeOutQuestionStyle = services::kStyleExclamation | services::kStyleSecondDefault;
constexpr int kFixBitsF = 0x40;
constexpr int kClearFix = 3;
constexpr int kOrFix = 4;
// The upper five bits of the entry's first word survive a new placement; the lower eleven are
// cleared first, or old and new placement would mix.
constexpr int kHeaderKeptBits = 0xF800;

void SetPlacement(int unit, int day, int period) {
  model::Words list = model::UnitEntryListAt(unit);
  model::SetWordAt(list, 0, (model::WordAt(list, 0) & kHeaderKeptBits) | model::MakePlacement(day, period));
}

// In every list of a row's group that chose the unit, the unit moves to the
// front and the choices of that group's rows follow the move.
void BringChosenUnitForward(int unit) {
  MeetingFinderState& s = MeetingFinder();
  std::vector<bool> moved(s.lists.size(), false);
  for (std::size_t r = 0; r < s.rowGroup.size(); ++r) {
    const int g = s.rowGroup[r];
    const int choice = s.rowChoice[r];
    // A negative choice means the row has none. The index is copied into choice because the loop
    // below overwrites the row's own entry.
    if (moved[g] || choice < 0 || (s.lists[g][choice] & kCandidateNumber) != unit) continue;
    moved[g] = true;
    // With choice 2, A B C D becomes C A B D: choices 0 and 1 become 1 and 2, choice 2 becomes 0,
    // and 3 stays.
    std::rotate(s.lists[g].begin(), s.lists[g].begin() + choice, s.lists[g].begin() + choice + 1);
    for (std::size_t other = 0; other < s.rowGroup.size(); ++other) {
      if (s.rowGroup[other] != g) continue;
      std::int16_t& c = s.rowChoice[other];
      if (c == choice) {
        c = 0;
      } else if (c >= 0 && c < choice) {
        ++c;
      }
    }
  }
}

// A multiple group's unit taken out changes places with the last candidate
// after it still at the cell; the choices follow the exchange.
void MoveTakenUnitBehindPlacedOnes(int group, int index) {
  MeetingFinderState& s = MeetingFinder();
  auto& list = s.lists[group];
  int last = -1;
  // If A at index 0 is taken out of A B C D while B and C are at the cell, last is 2 and the list
  // becomes C B A D. An exchange moves only two positions, so only those two choices change.
  for (int i = index + 1; i < static_cast<int>(list.size()); ++i) {
    if (CandidatePlacement(list[i] & kCandidateNumber) == s.cell) last = i;
  }
  if (last < 0) return;
  std::swap(list[index], list[last]);
  for (std::size_t r = 0; r < s.rowGroup.size(); ++r) {
    std::int16_t& c = s.rowChoice[r];
    if (s.rowGroup[r] != group) continue;
    if (c == index) {
      c = static_cast<std::int16_t>(last);
    } else if (c == last) {
      c = static_cast<std::int16_t>(index);
    }
  }
}

int PutUnitAtCell(int row, int index, int unit, int ignoreOptions) {
  MeetingFinderState& s = MeetingFinder();
  if (s.rowChoice[row] != index) return 0;
  // Day and period are shown counting from 1: day 0, period 2 reads "1-3?".
  const std::string where = std::string(1, static_cast<char>('1' + model::DayOfPlacement(s.cell))) + "-" +
                            std::to_string(model::PeriodOfPlacement(s.cell) + 1) + "?";
  const std::string question = services::LoadResString(kStrPutUnitAtCell) + where;
  if (services::AskYesNoWithLines(kStrPlacingWarning, kPutQuestionStyle, 0, question) != platform::kAnswerYes) return 0;
  if (PlaceUnitChainAtCell(unit, s.cell) == 0) {
    services::ShowErrorById(kStrChainDoesNotFit);
    // Returns 1 although nothing was placed, since the failed attempt has already unplaced the
    // chain.
    return 1;
  }
  s.changed = true;
  BringChosenUnitForward(unit);
  MarkCompatibleCandidates(s.cell, ignoreOptions);
  return 1;
}

int TakeUnitOutOfCell(int group, int index, int unit, int ignoreOptions) {
  if (model::GetUnitFixCode(unit) != 0) {
    if (services::AskYesNoById(kStrTakeOutFixed, kTakeOutQuestionStyle) != platform::kAnswerYes) return 0;
    model::UnplaceUnitChain(unit);
    MarkCompatibleCandidates(MeetingFinder().cell, ignoreOptions);
  } else {
    model::UnplaceUnitChain(unit);
  }
  model::Model().modifiedFlags |= model::kDataEditFlags;
  if (MultipleValue(group) != 0) MoveTakenUnitBehindPlacedOnes(group, index);
  return 1;
}

}  // namespace

int PlaceUnitChainAtCell(int unit, int cell) {
  const int day = model::DayOfPlacement(cell);
  int first = unit;
  int period = model::PeriodOfPlacement(cell);
  const int members = model::CountChainUnits(unit);
  // Walks back from the unit to find where the chain starts. With periods 0 to 2 free, three units
  // and the cell at period 1, it steps back once to period 0 and then stops, so the remaining
  // member goes after the unit.
  for (int step = 1; step < members; ++step) {
    const int previous = model::PreviousUnitInChain(first);
    const int earlier = model::FindPreviousFreePeriod(period, day, previous);
    if (earlier < 0) break;
    first = previous;
    period = earlier;
  }
  int member = first;
  for (int placed = 1;; ++placed) {
    SetPlacement(member, day, period);
    // Tested after placing, so a chain of one unit needs no further period.
    if (placed >= members) break;
    member = model::NextUnitInChain(member);
    period = model::FindNextFreePeriod(period, day, 1, member);
    if (period < 0) {
      // Members placed so far are already written, so the whole chain is taken out and the data
      // marked as edited; the former placement does not come back.
      model::UnplaceUnitChain(unit);
      model::Model().modifiedFlags |= model::kDataEditFlags;
      return 0;
    }
  }
  // The old fix is cleared before f is set, so that the two do not combine.
  model::UpdateChainFlagBits(unit, kClearFix, 0);
  model::UpdateChainFlagBits(unit, kOrFix, kFixBitsF);
  return 1;
}

int PutOrTakeCandidateAtCell(int row, int index, int ignoreOptions) {
  const MeetingFinderState& s = MeetingFinder();
  const int group = s.rowGroup[row];
  const int unit = s.lists[group][index] & kCandidateNumber;
  if (CandidatePlacement(unit) != s.cell) return PutUnitAtCell(row, index, unit, ignoreOptions);
  return TakeUnitOutOfCell(group, index, unit, ignoreOptions);
}

}  // namespace tutorships
