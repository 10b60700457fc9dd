/*
 * Rewires the chains of consecutive units around a move that changes the format.
 * MarkFormatMoveUnits records chain mates and related units in Editor().formatMoveMarks,
 * SplitUnitFromChain reads those marks while it takes the unit out, and RejoinMovedUnit reads them
 * again after the move, so marking has to come first. A chain is a ring: the low 15 bits of a link
 * word name the next member, a unit alone links to itself, and bit 0x8000 is the last mark.
 */
#include "views/move_format_change.h"

#include <vector>

#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "units/units.h"
#include "views/editor_state.h"
#include "views/move_internal.h"
#include "views/unit_move.h"

namespace views {
namespace {

constexpr int kStrRemoveLastCondition = 4503;  // "¿Quitar condición de última seguida?"
constexpr int kStrPutLast = 4504;              // "La unidad se ha puesto como última ..."
constexpr int kLastMark = 0x8000;
constexpr std::uint8_t kChainMember = 1;
constexpr std::uint8_t kRelatedPlaced = 2;
constexpr std::uint8_t kRelatedUnplaced = 3;

int Mark(int unit) {
  const std::vector<std::uint8_t>& marks = Editor().formatMoveMarks;
  return unit >= 0 && static_cast<std::size_t>(unit) < marks.size() ? marks[static_cast<std::size_t>(unit)] : 0;
}

bool IsRelatedMark(int unit) { return Mark(unit) == kRelatedPlaced || Mark(unit) == kRelatedUnplaced; }

// Replaces the whole word, last mark included: a caller that wants to keep the mark must put it
// into `link`.
void SetLink(int unit, int link) { model::SetWordAt(model::UnitRelationRecordAt(unit), 1, link); }

bool IsPlaced(int unit) { return model::IsPlacedHeader(model::GetUnitPlacementWord(unit)); }
int PeriodOf(int unit) { return model::PeriodOfPlacement(model::GetUnitPlacementWord(unit)); }
int DayOf(int unit) { return model::DayOfPlacement(model::GetUnitPlacementWord(unit)); }

// The member, walking from `first`, whose following member starts earlier
// than `first`: the last of the run that begins at `first`.
int LastOfRun(int first) {
  // With members at periods 4, 5 and 1 and `first` at 4, the walk stops at the unit at 5, because
  // 1 lies before 4. An unplaced member or a return to `first` ends the run too.
  int m = first;
  for (int i = 0; i < model::kMaxChainUnits; ++i) {
    const int following = model::NextUnitInChain(m);
    if (following == first || !IsPlaced(following) || PeriodOf(following) < PeriodOf(first)) return m;
    m = following;
  }
  return m;
}

// Makes every related unit incompatible with the unit; false on a failure.
bool LinkRelatedUnitsWith(int unit) {
  const int units = model::UnitCount();
  for (int u = 1; u <= units; ++u) {
    if (IsRelatedMark(u) && units::LinkUnitPair(u, unit, units::kIncompatibleLink) < 0) return false;
  }
  return true;
}

// The split days a joined chain takes: the moved unit's relation kind, else
// the other unit's, less one; -1 when neither has one.
int SplitDaysFor(int moved, int other) {
  const int kind = model::GetUnitRelationKind(moved, 0);
  // A kind of 3 gives 2 split days and a kind of 1 gives 0, so 0 is a real answer and a caller
  // must test for a negative one.
  if (kind >= 1) return kind - 1;
  const int otherKind = model::GetUnitRelationKind(other, 0);
  return otherKind >= 1 ? otherKind - 1 : -1;
}

// Puts the moved unit into the chain of a unit of its day when one of them
// stands right after the other; true when it joined.
bool JoinNeighbour(int moved, int j, int day, int period) {
  if (model::GetUnitRelationKind(moved, j) != 0) return false;
  if (PeriodOf(j) == model::FindNextFreePeriod(period, day, 1, j)) {
    // Two rings are spliced into one by changing two links, so both old neighbours are read before
    // the first write. With moved alone and a ring of A and j, moved leads to j and A leads to
    // moved, while A keeps its own last mark.
    const int movedNext = model::NextUnitInChain(moved);
    const int ledToJ = model::PreviousUnitInChain(j);
    SetLink(moved, j);
    SetLink(ledToJ, (model::GetUnitChainLink(ledToJ) & kLastMark) | movedNext);
  } else if (period == model::FindNextFreePeriod(PeriodOf(j), day, 1, moved)) {
    // Here moved comes right after j. The old link of j goes whole to the unit that led to moved,
    // so a last mark on j passes to the end of the inserted ring.
    const int jLink = model::GetUnitChainLink(j);
    const int ledToMoved = model::PreviousUnitInChain(moved);
    SetLink(j, moved);
    SetLink(ledToMoved, jLink);
    if ((jLink & kLastMark) != 0) services::ShowNoticeById(kStrPutLast);
  } else {
    return false;
  }
  const int splitDays = SplitDaysFor(moved, j);
  if (splitDays >= 0) units::SetChainSplitDays(j, splitDays);
  model::MarkUnitChanged(moved);
  model::MarkUnitChanged(j);
  return true;
}

}  // namespace

int LastUnitOfChain(int unit) {
  if (!model::IsValidUnit(unit)) return 0;
  int member = unit;
  for (int i = 0; i <= model::kMaxChainUnits; ++i) {
    const int link = model::GetUnitChainLink(member);
    if ((link & kLastMark) != 0) return member;
    member = link & kLinkMask;
    if (member == unit || !model::IsValidUnit(member)) return 0;
  }
  return 0;
}

int ConfirmLastConsecutiveRemoval(int unit) {
  if (!FormatChangeFlag() || !model::IsValidUnit(unit)) return 1;
  const int last = LastUnitOfChain(unit);
  if (last == 0) return 1;
  // With a chain A, B, C and the mark on C, moving B or C goes on to the question, while A returns
  // 1 with the marks untouched.
  if (last != unit && (model::GetUnitChainLink(unit) & kLinkMask) != last) return 1;
  const bool quiet = (Editor().optionWord & kNoQuestions) != 0;
  if (!quiet && services::AskYesNoById(kStrRemoveLastCondition, services::kStyleExclamation | services::kStyleSecondDefault) !=
                    platform::kAnswerYes) {
    return 0;
  }
  units::ClearChainLastMarks(unit);
  return 1;
}

void MarkFormatMoveUnits(int unit) {
  std::vector<std::uint8_t>& marks = Editor().formatMoveMarks;
  marks.assign(static_cast<std::size_t>(model::UnitCount() + 1), 0);
  int m = model::NextUnitInChain(unit);
  for (int i = 0; i < model::kMaxChainUnits && m != unit && model::IsValidUnit(m); ++i, m = model::NextUnitInChain(m)) {
    if (IsPlaced(m)) marks[static_cast<std::size_t>(m)] = kChainMember;
  }
  for (int k = 0;; ++k) {
    const int related = model::EnumerateUnitRelations(unit, k, 1);
    if (related <= 0 || static_cast<std::size_t>(related) >= marks.size()) break;
    // Written after the chain marks, so a unit that is both ends up with its related mark.
    marks[static_cast<std::size_t>(related)] = IsPlaced(related) ? kRelatedPlaced : kRelatedUnplaced;
  }
}

int SplitUnitFromChain(int unit) {
  const int units = model::UnitCount();
  for (int u = 1; u <= units; ++u) {
    if (!IsRelatedMark(u)) continue;
    int a = unit;
    int b = u;
    if (model::FindRelatedUnitPair(&a, &b) != 0) units::UnlinkUnitPair(a, b);
  }
  const int next = model::NextUnitInChain(unit);
  if (next == unit) return 1;
  const int count = model::CountChainUnits(unit);
  const int before = count > 2 ? model::PreviousUnitInChain(unit) : 0;
  SetLink(unit, unit);
  model::MarkUnitChanged(unit);
  bool split = false;
  if (count > 2) {
    const int beforeLink = model::GetUnitChainLink(before);
    // True when the unit stands in time between its neighbours, so that taking it out leaves a
    // gap. With A, B, C at periods 1, 2, 3, removing B leaves two rings, A alone and C alone;
    // removing A leaves one ring of B and C.
    split = IsPlaced(unit) && PeriodOf(next) >= PeriodOf(unit) && PeriodOf(unit) >= PeriodOf(before);
    if (!split) {
      SetLink(before, (beforeLink & kLastMark) | next);
    } else {
      const int last = LastOfRun(next);
      // Must be read before the link of `last` is overwritten, as that link is the way to the
      // other part.
      const int first = model::NextUnitInChain(last);
      SetLink(last, (model::GetUnitChainLink(last) & kLastMark) | next);
      SetLink(before, first);
      model::MarkUnitChanged(last);
    }
    model::MarkUnitChanged(before);
  } else {
    SetLink(next, next);
  }
  model::MarkUnitChanged(next);
  if (!LinkRelatedUnitsWith(next)) return 0;
  if (split && !LinkRelatedUnitsWith(before)) return 0;
  return 1;
}

void RejoinMovedUnit() {
  const int moved = Editor().movedUnit;
  if (!model::IsValidUnit(moved)) return;
  const bool placed = IsPlaced(moved);
  const int units = model::UnitCount();
  if (placed) {
    const int day = DayOf(moved);
    const int period = PeriodOf(moved);
    const int cluster = model::UnitClusterNumber(moved);
    for (int j = 1; j <= units; ++j) {
      if (j == moved || !model::IsValidUnit(j) || !IsPlaced(j) || DayOf(j) != day) continue;
      if (Mark(j) == 0 && (cluster == 0 || model::UnitClusterNumber(j) != cluster)) continue;
      // The loop goes on after a join, so moved can end up between two units: with j at period 1,
      // moved at 2 and k at 3, the ring becomes j, moved, k.
      JoinNeighbour(moved, j, day, period);
    }
  }
  for (int j = 1; j <= units; ++j) {
    if (Mark(j) == 0 || j == moved) continue;
    if (placed && IsPlaced(j) && DayOf(j) == DayOf(moved)) continue;
    if (units::LinkUnitPair(j, moved, units::kIncompatibleLink) < 0) return;
  }
}

}  // namespace views
