// Whether a unit is big enough to be placed first, the warning about equal
// units, and the field texts of the exports.
#include <unordered_map>
#include <vector>

#include "services/message_boxes.h"
#include "model/records/element_totals.h"
#include "model/model.h"
#include "model/lists/unit_queries.h"
#include "model/lists/unit_queries_walk.h"

namespace model {
namespace {

// The low four bits give 0 to 15; CountUnitGroups lets values from kNoLargeUnits (10) up switch
// the check off.
constexpr int kLargeUnitChoiceWord = 47 * 2;  // ParameterBlock word 47, bits 0-3
constexpr int kNoLargeUnits = 10;            // "Ninguna"

// Hash of the words after the header of a unit record, for finding equal units.
std::uint64_t EntriesHash(int unit) {
  // Folds the record's 16-bit words into a 64-bit FNV-1a style hash, one word per step instead of
  // one byte. Equal entries give equal hashes, but equal hashes do not prove equal entries, so
  // AreWarnedTwins still compares the records.
  const ConstWords entries = EntriesOfUnitOrBlock(unit, 6);
  const ConstWords end = SkipEntries(entries, ListTableEnd(entries));
  std::uint64_t hash = 1469598103934665603ULL;
  for (ConstWords at = entries; at < end; at += kWordBytes) hash = (hash ^ WordAt(at, 0)) * 1099511628211ULL;
  return hash;
}

// A unit whose twin would be worth a warning: an entry of a subject that is
// not complementary, a teacher and a group.
bool CanHaveWarnedTwin(int unit) {
  // The three conditions may be met by different entries of the unit; no single entry has to meet
  // them all.
  bool ordinarySubject = false;
  bool teacher = false;
  bool group = false;
  ForEachUnitEntry(unit, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    ordinarySubject = ordinarySubject || !SubjectComplementary(SubjectRecord(e.subject));
    teacher = teacher || e.teacher != 0;
    group = group || !EntryHasNoGroups(entry);
  });
  return ordinarySubject && teacher && group;
}

bool AreWarnedTwins(int a, int b) {
  // Units already tied together are left out: same chain, a relation between their chains, or a
  // split relation. Only b is checked for validity here, so the caller must have checked a.
  return !IsUnitInvalid(b) && UnitEntriesDiffer(a, b) == 0 && AreUnitsLinked(a, b) == 0 &&
         GetUnitRelationKind(a, b) == 0;
}

}  // namespace

// Returns 1 or 0, not a count. The size adds the other units of the chain, the groups, and one for
// each teacher and each counted room per entry, so a teacher named by two entries counts twice. A
// unit alone in its chain with 2 groups and one entry with teacher and room gives 0 + 2 + 2 = 4:
// large for limit 2 (4 > 3), not for limit 3.
int CountUnitGroups(int unit) {
  if (!IsValidUnit(unit)) return 0;
  const std::uint8_t* leftOut = RoomContentionTable();
  const int rooms = ElementCountOfKind(kRooms);
  int groups = 0;
  CountUnitElements(unit, &groups, nullptr, nullptr, 1);
  int count = CountChainUnits(unit) - 1 + groups;
  ForEachUnitEntry(unit, [&](ConstWords, const UnpackedUnitEntry& e) {
    // Without a contention table every room counts; with one, rooms marked in it are left out.
    if (e.room != 0 && !(leftOut != nullptr && e.room < rooms && leftOut[e.room] != 0)) ++count;
    if (e.teacher != 0) ++count;
  });
  const int limit = ParameterWord(kLargeUnitChoiceWord) & 0xF;
  return count >= 3 && limit < kNoLargeUnits && count > limit + 1 ? 1 : 0;
}

// Returns 0 to go on and -1 to stop. The first pass groups units by hash so that the second
// compares only likely twins. The first warned pair decides the result, so the user is asked at
// most once.
int WarnEqualUnits() {
  const int units = UnitCount();
  std::unordered_map<std::uint64_t, std::vector<int>> byHash;
  std::vector<std::uint64_t> hashes(static_cast<std::size_t>(units) + 1, 0);
  for (int unit = 1; unit <= units; ++unit) {
    if (IsUnitInvalid(unit)) continue;
    hashes[unit] = EntriesHash(unit);
    byHash[hashes[unit]].push_back(unit);
  }
  for (int a = 1; a <= units; ++a) {
    if (IsUnitInvalid(a) || !CanHaveWarnedTwin(a)) continue;
    for (int b : byHash[hashes[a]]) {
      // Skips the unit itself and pairs already compared from the other side.
      if (b <= a || !AreWarnedTwins(a, b)) continue;
      return services::AskContinueById(kEqualUnitsMessage, ' ') == platform::kAnswerYes ? 0 : -1;
    }
  }
  return 0;
}

int WriteFieldText(const char* text, int kind, int length, const CheckedWriter& write) {
  // Only room and teacher texts lose their trailing spaces; other kinds are written with their
  // padding. A text of no length returns 0 without calling write.
  if (kind == kRooms || kind == kTeachers) {
    while (length > 0 && text[length - 1] == ' ') --length;
  }
  if (length < 1) return 0;
  return write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text), static_cast<std::size_t>(length)));
}

// Compares placement cells for equality and answers 1 at the first other unit there with an entry
// in this room. An unplaced unit gives 0.
int RoomBusyAtUnitCell(int room, int unit) {
  if (room <= 0 || !IsValidUnit(unit)) return 0;
  const int cell = CellOfPlacementWord(GetUnitPlacementWord(unit));
  if (cell == kNotPlaced) return 0;
  for (int other = 1; other <= UnitCount(); ++other) {
    if (other == unit || IsUnitInvalid(other) || CellOfPlacementWord(GetUnitPlacementWord(other)) != cell) continue;
    bool busy = false;
    ForEachUnitEntry(other, [&](ConstWords, const UnpackedUnitEntry& e) { busy = busy || e.room == room; });
    if (busy) return 1;
  }
  return 0;
}

}  // namespace model
