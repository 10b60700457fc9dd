/*
 * Flattens the chain of an evaluation into three vectors: each unit holds a range of entries and
 * each entry a range of groups. GatherChainFacts empties the vectors, settles once whether mixed
 * classes and recesses are watched, and then walks e.chain; a unit gathers its entries and an
 * entry its groups before the parent itself is appended, which keeps the ranges contiguous. The
 * chain, its length and the facts object must be set beforehand, and the placing phase and level
 * count as they stand in the run state at that moment.
 */
#include "generator/chain_facts.h"

#include "generator/engine_tables.h"
#include "generator/evaluation.h"
#include "generator/level_rule.h"
#include "generator/multiple_rooms.h"
#include "generator/record_layout.h"
#include "generator/run_state.h"
#include "generator/unit_entry_queries.h"
#include "model/lists/group_shares.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/records/condition_words.h"

namespace generator {
namespace {

constexpr int kRecessClass = 0x10;  // UnitRunFlags
constexpr int kCutByRecess = 0x08;  // UnitChainFlags (UnitLoadFlags)

// Mixed classes are kept off the avoided cells while placing at the first
// levels, with no preference relaxed, outside a probe.
bool MixedClassesWatched(const Evaluation& e) {
  const RunState& run = Run();
  return run.placingPhase == 1 && run.placingLevel != 2 && run.relaxedKind == 0 && e.callLevel != kLevelProbe;
}

// The recesses are respected in full at this evaluation's level.
bool RecessesWatched(const Evaluation& e) {
  // Two settings make exceptions: word 3 lifts the full respect for an evaluation at level 2, word
  // 2 for a run placing at level 2.
  const int word = model::Condition(model::kWordRecessRespect);
  const bool excepted = (e.level == 2 && word == 3) || (Run().placingLevel == 2 && word == 2);
  return RespectAt(e.level, word) == Respect::kFull && !excepted && e.callLevel != kLevelProbe;
}

// A recess may not stand between the unit and the next one of its chain.
bool RecessBarsUnits(int unit, int next) {
  // Both units must carry the flag. In placing phase 1 that is enough; in other phases a unit
  // already marked as cut by a recess no longer bars the cell.
  if (!(UnitRunFlags(unit) & kRecessClass) || !(UnitRunFlags(next) & kRecessClass)) return false;
  return Run().placingPhase == 1 || !(At(Base().unitChainFlags, unit) & kCutByRecess);
}

// One bit per kind: a unit that takes rooms of kinds 0 and 2 gives 1 + 4 = 5.
int RoomLoadKinds(int unit) {
  int kinds = 0;
  for (int kind = 0; kind < kRoomLoadKinds; ++kind) {
    if (TakesRoomOfKind(unit, kind)) kinds |= 1 << kind;
  }
  return kinds;
}

void GatherGroup(ChainFacts& facts, int group) {
  const int groups = model::ElementCountOfKind(model::kGroups);
  if (group < 0 || group >= groups) return;
  ChainGroupFacts& g = facts.groups.emplace_back();
  g.group = group;
  g.firstExtraRow = GroupFirstExtraRow(group);
  g.oddGaps = OddGapsWatched(model::kGroups, group);
  for (int i = 0; i < 4; ++i) {
    // Related groups are stored plus one, so a byte of 0 becomes -1 and is skipped, while 7 means
    // group 6. Those kept are packed to the front, and relatedCount bounds them.
    const int related = model::GroupRecord(group)[kRelatedGroupsByte + i] - 1;
    if (related < 0 || related >= groups) continue;
    g.related[static_cast<std::size_t>(g.relatedCount++)] = {related, GroupFirstExtraRow(related), GroupExtraRows(related)};
  }
}

void GatherEntry(ChainFacts& facts, int unit, model::ConstWords words, const model::UnpackedUnitEntry& x) {
  const int rooms = model::ElementCountOfKind(model::kRooms);
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  ChainEntryFacts entry;
  if (x.room > 0 && x.room < rooms) {
    entry.room = x.room;
    entry.roomHasRows = RoomFirstExtraRow(x.room) != 0;
    // A room that is its own successor in the ring has no equivalent rooms.
    entry.roomInRing = RingNext(x.room) != x.room;
    if (!entry.roomHasRows && entry.roomInRing) entry.ringRooms = CountUnitRoomsInRing(x.room, unit);
    // A room with extra rows is its own multiple room. An ordinary room takes the associated one,
    // which is kept only if it has extra rows itself.
    const int multiple = entry.roomHasRows ? x.room : AssociatedMultipleRoom(x.room);
    entry.multipleRoom = multiple > 0 && RoomFirstExtraRow(multiple) != 0 ? multiple : 0;
  }
  entry.subject = x.subject;
  entry.teacher = x.teacher > 0 && x.teacher < teachers ? x.teacher : 0;
  entry.teacherOddGaps = entry.teacher != 0 && OddGapsWatched(model::kTeachers, entry.teacher);
  // Taken before the walk, as endGroup is after it: with 3 groups already gathered, an entry
  // adding two gets [3, 5). Groups out of range add nothing, so the range can be empty.
  entry.firstGroup = static_cast<int>(facts.groups.size());
  model::ForEachGroupOfEntry(words, [&](model::ConstWords, int g) { GatherGroup(facts, g); });
  entry.endGroup = static_cast<int>(facts.groups.size());
  facts.entries.push_back(entry);
}

void GatherUnit(ChainFacts& facts, const Evaluation& e, int unit, bool watchMixed, bool watchRecess) {
  ChainUnitFacts u;
  u.unit = unit;
  u.next = model::NextUnitInChainUnchecked(unit);
  u.last = u.next == e.unit || !model::IsValidUnit(u.next);
  u.mixedClass = watchMixed && model::HasMixedClassFlag(unit);
  u.meetingEntries = At(Placement().unitMeetingEntries, unit);
  u.roomLoadKinds = RoomLoadKinds(unit);
  // The test of u.last comes first because the next unit may not be valid then, and its flags must
  // not be read.
  u.recessBars = !u.last && watchRecess && RecessBarsUnits(unit, u.next);
  u.firstEntry = static_cast<int>(facts.entries.size());
  model::ForEachEntry(model::EntriesOfUnitOrBlock(unit, 6), [&](model::ConstWords words, const model::UnpackedUnitEntry& x) {
    GatherEntry(facts, unit, words, x);
    return true;
  });
  u.endEntry = static_cast<int>(facts.entries.size());
  facts.units.push_back(u);
}

}  // namespace

// The kind shifts the bit: kind 0 tests 0x10, kind 1 tests 0x20.
bool OddGapsWatched(int kind, int element) { return (ElementGapFlags(element) & (0x10 << kind)) != 0; }

void GatherChainFacts(Evaluation& e) {
  ChainFacts& facts = *e.facts;
  facts.units.clear();
  facts.entries.clear();
  facts.groups.clear();
  facts.meetingLoads = model::Model().header[kMeetingMaximumByte] != 0 && !Placement().cellMeetingLoad.empty();
  const bool watchMixed = MixedClassesWatched(e);
  const bool watchRecess = RecessesWatched(e);
  for (int k = 0; k < e.chainLength; ++k) GatherUnit(facts, e, e.chain[static_cast<std::size_t>(k)], watchMixed, watchRecess);
}

}  // namespace generator
