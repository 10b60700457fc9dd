// The operations on units that the passes of "Probar y/o cambiar formatos"
// share: taking units out, counting, marking the elements related to a unit,
// ordering the changeable units by subject, placing a chain and moving a
// unit's format choice.
#include <algorithm>

#include "generator/generator.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/relations/ordinary_rooms.h"
#include "model/working/recount.h"
#include "runs/format_test_panel.h"
#include "runs/format_test_run.h"
#include "runs/place_change_search.h"
#include "runs/place_one_unit.h"
#include "runs/placing_moves.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "runs/run_shorthands.h"
#include "runs/unit_flags.h"
#include "setup/setup.h"

namespace runs {
namespace {

constexpr int kPlaceRetries = 4;
constexpr int kLastAttemptMode = 0;
// The low 15 bits of a relation word are the unit number; the top bit is dropped, so 0x8005 names
// unit 5.
constexpr int kRelationUnitMask = 0x7FFF;
constexpr int kFormatChoices = 3;
constexpr std::uint8_t kRoomMark = 2;
constexpr std::uint8_t kTeacherMark = 4;

void TakeOutUnit(int unit) {
  int u = unit;
  generator::RemoveUnit(u);
}

int SubjectOf(int unit) {
  model::UnpackedUnitEntry entry{};
  return model::UnpackUnitEntry(model::EntriesOfUnitOrBlock(unit, 6), &entry) != 0 ? entry.subject : 0;
}

// The chain is walked as a ring until it comes back to the unit; the size limit ends the walk if
// it does not come back.
std::vector<int> ChainOf(int unit) {
  std::vector<int> members = {unit};
  for (int m = model::NextUnitInChain(unit); m != unit && static_cast<int>(members.size()) < model::kMaxChainUnits;
       m = model::NextUnitInChain(m)) {
    members.push_back(m);
  }
  return members;
}

std::vector<int> RelatedUnitsOf(int unit) {
  std::vector<int> related;
  const int count = model::CountUnitRelations(unit);
  const model::ConstWords words = model::GetUnitRelationWords(unit);
  for (int i = 1; i <= count; ++i) related.push_back(model::WordAt(words, i) & kRelationUnitMask);
  return related;
}

// The choices go round 0, 1, 2, 0, passing over 1 or 2 when the subject has no sessions for it.
// The test for 1 must come before the test for 2, so that with both empty 0 leads to 1, then 2,
// then back to 0.
int NextChoice(int subject, int choice) {
  int next = (choice + 1) % kFormatChoices;
  if (next == 1 && units::SubjectFormatSessions(subject, 1).empty()) next = 2;
  if (next == 2 && units::SubjectFormatSessions(subject, 2).empty()) next = 0;
  return next;
}

}  // namespace

std::uint32_t UnitTimeLimitMs() { return static_cast<std::uint32_t>(setup::FormatTestUnitSeconds()) * 1000; }

// Unit 0 and units beyond the table cannot change; a stored choice of 3 or more marks a unit as
// excluded.
bool IsChangeable(const FormatTestRun& run, int unit) {
  return unit > 0 && static_cast<std::size_t>(unit) < run.current.size() && run.current[static_cast<std::size_t>(unit)] < kFormatChoices;
}

void ClearTried(FormatTestRun& run, std::uint8_t bits) {
  for (std::uint8_t& t : run.tried) t = static_cast<std::uint8_t>(t & ~bits);
}

// A group beyond the table counts as ordinary, a negative one does not.
bool IsOrdinaryGroup(int group) {
  const model::WordTable& rows = Base().multipleGroupRowStart;
  return group >= 0 && (static_cast<std::size_t>(group) >= rows.size() || rows[static_cast<std::size_t>(group)] == 0);
}

void TakeOutNonFixedUnits() {
  for (int u = 1; u <= model::Working().units; ++u) {
    if (model::IsUnitInvalid(u) == 0 && IsPlaced(u) && !IsFixed(u)) TakeOutUnit(u);
  }
}

void TakeOutChainAndRelatedUnits(int unit) {
  for (const int m : ChainOf(unit)) {
    if (IsPlaced(m)) TakeOutUnit(m);
    for (const int r : RelatedUnitsOf(m)) {
      // IsPlaced is asked again for each unit because several members may name the same one, which
      // is then already out.
      if (model::IsValidUnit(r) && IsPlaced(r)) TakeOutUnit(r);
    }
  }
}

int CountUnplacedFromPendingPosition() {
  int count = 0;
  for (int p = generator::Run().firstPending; p <= LastPosition(); ++p) count += IsPlaced(UnitAt(p)) ? 0 : 1;
  return count;
}

// The unit's rooms and teachers are marked first, then the groups of the units that name them.
// Rooms and teachers share one mark array indexed by element number, hence the separate bits: room
// 5 and teacher 5 both marked leave 6 in the same byte.
void MarkRelatedElementsOfUnit(FormatTestRun& run, int unit, int* firstTeacher, int* firstRoom) {
  for (std::uint8_t& s : run.selection) s = static_cast<std::uint8_t>(s & ~kRelatedGroupMark);
  std::uint8_t* marks = model::ElementMarkArray();
  std::fill_n(marks, model::kElementMarkArraySize, 0);
  *firstTeacher = 0;
  *firstRoom = 0;
  auto markGroupsOf = [&](int u) {
    model::ForEachUnitEntry(u, [&](model::ConstWords entry, const model::UnpackedUnitEntry&) {
      model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
        if (IsOrdinaryGroup(g) && static_cast<std::size_t>(g) < run.selection.size()) {
          run.selection[static_cast<std::size_t>(g)] |= kRelatedGroupMark;
        }
      });
    });
  };
  model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
    if (e.room != 0 && model::IsOrdinaryRoomOnePerEquivalence(e.room)) {
      marks[e.room] |= kRoomMark;
      if (*firstRoom == 0) *firstRoom = e.room;
    }
    if (e.teacher != 0) {
      marks[e.teacher] |= kTeacherMark;
      if (*firstTeacher == 0) *firstTeacher = e.teacher;
    }
  });
  markGroupsOf(unit);
  for (int u = 1; u <= model::Working().units; ++u) {
    if (model::IsUnitInvalid(u) != 0) continue;
    bool named = false;
    model::ForEachUnitEntry(u, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
      // Entries without a room or teacher look at mark 0, which stays clear because both marking
      // steps above pass over 0.
      named = named || (marks[e.room] & kRoomMark) != 0 || (marks[e.teacher] & kTeacherMark) != 0;
    });
    if (named) markGroupsOf(u);
  }
}

// A selection sort: each place takes the first unit of the least subject
// position from there on, swapped with the unit that stood there (units of
// one subject need not keep their order).
void SortChangeableUnitsBySubject(const FormatTestRun& run, int first, int end) {
  std::vector<std::size_t> positions;
  model::WordTable& order = Base().unitPlacementOrder;
  for (int p = first; p < end; ++p) {
    // Swaps happen among the collected positions alone: if 5 and 7 are changeable and 6 is not,
    // the unit at 6 stays there.
    if (IsChangeable(run, UnitAt(p))) positions.push_back(static_cast<std::size_t>(p));
  }
  const auto key = [&](std::size_t p) { return model::OrderPositionOf(model::kSubjects, SubjectOf(order[p])); };
  for (std::size_t i = 0; i < positions.size(); ++i) {
    std::size_t least = i;
    for (std::size_t j = i + 1; j < positions.size(); ++j) {
      if (key(positions[j]) < key(positions[least])) least = j;
    }
    std::swap(order[positions[i]], order[positions[least]]);
  }
}

// Starting from the leading unit makes the positions of the other members harmless: once the lead
// stands, they return 0 at once. One standing member counts as success for the whole chain.
int PlaceChainAt(int position, bool chainMembersOnly) {
  const int lead = model::LeadingUnitOfChain(UnitAt(position));
  if (IsPlaced(lead)) return 0;
  int member = lead;
  for (int step = 0; step < model::kMaxChainUnits; ++step) {
    DrawUnitLine(member);
    generator::Run().currentUnit = member;
    PlaceAtRandomCell(member, kNoExcludedCell, kPushAsideLevel, 0);
    // The attempts go from a random cell to PlaceOneUnit and then to the fallback; IsPlaced, not
    // their results, decides whether the member stands.
    if (!IsPlaced(member) && PlaceOneUnit(member, kPlaceRetries, 1) <= 0) PlaceUnitFallback(member, kLastAttemptMode);
    if (IsPlaced(member)) return 0;
    const int next = model::NextUnitInChain(member);
    if (next == lead || (chainMembersOnly && (model::UnitRunFlagsInWorkingTimetable(next) & kChainMember) == 0)) break;
    member = next;
  }
  return member;
}

bool MoveUnitFormat(FormatTestRun& run, int unit, bool takeOutAll) {
  const auto u = static_cast<std::size_t>(unit);
  // Set before anything can fail, so that a unit that cannot move is not tried again in the same
  // step.
  run.tried[u] |= kTriedInStep;
  // This must come before the new choice is applied, since the members are found through the chain
  // as it is now.
  TakeOutChainAndRelatedUnits(unit);
  // With all three formats available and a start choice of 1, the calls give 2, then 0, then 1
  // again, and the third returns false. The new choice is stored in current even then.
  run.current[u] = static_cast<std::uint8_t>(NextChoice(SubjectOf(unit), run.current[u]));
  if (run.current[u] == run.start[u]) return false;
  if (takeOutAll) TakeOutNonFixedUnits();
  if (!units::ApplyFormatChoiceStep(run.current, run.applied)) return false;
  // Counted after both failure returns, so the panel shows applied changes and not mere tries.
  DrawFormatChangeCount(++run.changes);
  model::RecountTeacherGroupOccupancy();
  SaveStepSnapshot();
  return true;
}

}  // namespace runs
