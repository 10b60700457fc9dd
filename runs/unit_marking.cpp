/*
 * Chooses placed units to take out by the rooms, teachers and groups they share with other units.
 * Marking walks a unit's entries and sets bits in one table shared by the whole program, and the
 * sharing tests walk another unit's entries against that table or a copy of it. The table keeps
 * its marks between calls, so it has to be cleared before a new selection. RemoveImplicatedUnits
 * joins the parts: it marks what the difficult pending units use, protects them and their
 * relatives, then removes placed units that meet the marks.
 */
#include "runs/unit_marking.h"

#include <algorithm>
#include <vector>

#include "generator/chain_walk.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/lists/unit_queries_walk.h"
#include "runs/run_shorthands.h"
#include "runs/unit_flags.h"
#include "runs/unplaced_marks.h"

namespace runs {
namespace {

constexpr int kKeptOut = 0x20;       // UnitRunFlags: the unit's relatives stay out

std::vector<std::uint8_t>& Marks() {
  static std::vector<std::uint8_t> marks;
  return marks;
}

std::uint8_t& MarkOf(int element) {
  std::vector<std::uint8_t>& marks = Marks();
  // Negative numbers fall into slot 0. The table grows on demand, so a reference from this
  // function is good only until a later call that may resize it.
  if (element < 0) element = 0;
  if (static_cast<std::size_t>(element) >= marks.size()) marks.resize(static_cast<std::size_t>(element) + 1, 0);
  return marks[static_cast<std::size_t>(element)];
}

template <typename Visit>
void ForEachLinkedGroup(int group, Visit visit) {
  const std::uint8_t* record = model::ElementRecordAt(kGroupKind, group);
  for (int i = 0; i < kLinkedGroups; ++i) {
    // Linked groups are stored one higher than their number, with 0 for an empty place: a byte of
    // 1 means group 0, a byte of 8 group 7.
    const int linked = record[kLinkedGroupsOffset + i];
    if (linked != 0) visit(linked - 1);
  }
}

}  // namespace

void ClearElementMarks() { std::fill(Marks().begin(), Marks().end(), 0); }

int NextRoomOfRing(int room) {
  const model::ByteTable& ring = model::Working().base.equivalentRoomNext;
  // A room outside the table is its own successor, which ends the ring walk in ForEachRoomOfRoom
  // after one visit.
  return room >= 0 && static_cast<std::size_t>(room) < ring.size() ? ring[room] : room;
}

void MarkUnitElements(int unit) {
  model::ForEachUnitEntry(unit, [](model::ConstWords e, const model::UnpackedUnitEntry&) {
    // Kinds share a slot and differ only by bit: room 5 and teacher 5 together leave 6 in slot 5.
    // The bits are therefore added with an or, never assigned.
    ForEachRoomOfRoom(model::EntryRoom(e), [](int r) { MarkOf(r) |= kMarkRoom; });
    if (model::EntryTeacher(e) > 0) MarkOf(model::EntryTeacher(e)) |= kMarkTeacher;
    model::ForEachGroupOfEntry(e, [](model::ConstWords, int word) {
      const int group = word & 0xFF;
      MarkOf(group) |= kMarkGroup;
      ForEachLinkedGroup(group, [](int g) { MarkOf(g) |= kMarkGroup; });
    });
  });
}

namespace {

template <typename MarkOfElement>
int SharesElement(int unit, MarkOfElement mark) {
  bool shares = false;
  model::ForEachUnitEntry(unit, [&](model::ConstWords e, const model::UnpackedUnitEntry&) {
    ForEachRoomOfRoom(model::EntryRoom(e), [&](int r) { shares = shares || (mark(r) & kMarkRoom); });
    if (model::EntryTeacher(e) > 0 && (mark(model::EntryTeacher(e)) & kMarkTeacher)) shares = true;
    model::ForEachGroupOfEntry(e, [&](model::ConstWords, int word) {
      // Linked groups are not followed on this side; MarkUnitElements has already spread the bit
      // to them.
      if (mark(word & 0xFF) & kMarkGroup) shares = true;
    });
  });
  return shares ? 1 : 0;
}

}  // namespace

int UnitSharesMarkedElement(int unit) {
  return SharesElement(unit, [](int element) { return MarkOf(element); });
}

std::vector<std::uint8_t> CopyElementMarks() { return Marks(); }

int UnitSharesElementIn(int unit, const std::vector<std::uint8_t>& marks) {
  return SharesElement(unit, [&](int element) {
    // The copy is not grown, so an element numbered beyond its end counts as unmarked.
    return element >= 0 && static_cast<std::size_t>(element) < marks.size() ? marks[static_cast<std::size_t>(element)] : 0;
  });
}

int UnitSharesMarkedGroup(int unit) {
  bool shares = false;
  model::ForEachUnitGroup(unit, [&](model::ConstWords, int word) {
    const int group = word & 0xFF;
    if (model::IsMultipleGroup(group) == 0 && (MarkOf(group) & kMarkGroup)) shares = true;
  });
  return shares ? 1 : 0;
}

void MarkUnitRelatives(int unit, std::uint8_t* table, int bits) {
  // Only the starting unit's flag is tested; related units get the bits whatever their own flag
  // says.
  if (model::UnitRunFlagsInWorkingTimetable(unit) & kKeptOut) return;
  generator::ForEachChainUnit(unit, [&](int member) {
    table[member] |= static_cast<std::uint8_t>(bits);
    const model::ConstWords words = model::GetUnitRelationWords(member);
    const int n = model::CountUnitRelations(member);
    for (int k = 0; k < n; ++k) {
      // Relations start at word 1, and the top bit is no part of the unit number: 0x8005 names
      // unit 5. Only direct relations are followed, not those of the related units.
      const int related = model::WordAt(words, 1 + k) & 0x7FFF;
      if (!model::IsValidUnit(related)) continue;
      generator::ForEachChainUnit(related, [&](int m) { table[m] |= static_cast<std::uint8_t>(bits); });
    }
  });
}

int RemoveImplicatedUnits(int lowerBound, int count) {
  generator::RunState& run = generator::Run();
  model::BaseTables& base = model::Working().base;
  const int units = model::Working().units;
  ClearElementMarks();
  // Marks and protection must be complete before the first removal, or a relative of a difficult
  // unit met later could be taken out.
  for (int p = run.firstPending; p <= units; ++p) {
    const int unit = base.unitPlacementOrder[p];
    if (!HasUnplacedMark(unit)) continue;
    generator::ForEachChainUnit(unit, [](int m) {
      MarkUnitElements(m);
      PlacingFlags(m) |= kProtected;
    });
    MarkUnitRelatives(unit, base.unitTraitFlags.data(), kProtected);
  }
  int taken = 0;
  // Goes backwards, so the units placed latest in the order go first, and ends early once count
  // units are out; fewer are taken when the candidates run out.
  for (int p = run.firstPending - 1; p >= lowerBound && taken < count; --p) {
    int unit = base.unitPlacementOrder[p];
    if (model::UnitCellInWorkingTimetable(unit) == model::kNoCell) continue;
    if ((model::UnitRunFlagsInWorkingTimetable(unit) & kFixed) || (PlacingFlags(unit) & (kExcluded | kProtected))) continue;
    if (!UnitSharesMarkedElement(unit)) continue;
    // The removed unit's elements join the marks, so a unit further down can be taken for sharing
    // only with this one.
    MarkUnitElements(unit);
    generator::RemoveUnit(unit);
    ++taken;
  }
  return taken;
}

}  // namespace runs
