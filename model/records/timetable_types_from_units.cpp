// The timetable types that the placed units give to elements, and the split
// of subjects used in several types into one copy per type.
#include <algorithm>
#include <bit>
#include <cstring>

#include "model/fields/free_cells.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/records/element_append.h"
#include "model/records/header_offsets.h"
#include "model/records/timetable_types.h"

namespace model {
namespace {

constexpr int kNamesBytes = 40;  // abbreviation and name
constexpr int kSubjectWordMask = 0x0FFF;

const std::uint8_t* TypeCharacters(int kind) { return Model().header.data() + kTypeCharactersOffset + kTypesPerKind * kind; }

int PeriodTypesOfUnit(int unit) {
  // The mask keeps the period index within 0..63 before it is used to read an option byte.
  return PeriodTimetableTypes(PeriodOfPlacement(GetUnitPlacementWord(unit)) & 0x3F);
}

bool PlacedValid(int unit) {
  return IsUnitInvalid(unit) == 0 && IsPlacedHeader(GetUnitPlacementWord(unit));
}

bool RealGroup(int g) { return g >= 0 && g < ElementCountOfKind(kGroups) && IsFictitiousElement(kGroups, g) == 0; }

// One entry of a run, with the room it stands in (the run's first room when
// it names none) and the run's real groups.
struct RunEntry {
  // Refers to the walked entry itself, not to a copy, because SplitSubjectsByTimetableType writes
  // the new subject through it.
  Words entry;
  int subject;
  int room;
  int teacher;
};

// Calls visit(entry, real groups of its run) for every entry of the unit.
template <typename Visit>
void ForEachRunEntry(int unit, Visit visit) {
  std::vector<RunEntry> run;
  std::vector<int> groups;
  // Entries without groups are held back in run until one with groups arrives. That entry closes
  // the run, its real groups are handed over with every entry held, and visit is called only at
  // that point.
  ForEachEntry(EntriesOfUnitOrBlock(unit, 6), [&](ConstWords entry, const UnpackedUnitEntry& e) {
    run.push_back({const_cast<Words>(entry), e.subject, e.room, e.teacher});
    if (EntryHasNoGroups(entry)) return true;
    groups.clear();
    ForEachGroupOfEntry(entry, [&](ConstWords, int g) {
      if (RealGroup(g)) groups.push_back(g);
    });
    int runRoom = 0;
    // Takes the first room that isn't 0 and lends it only to entries without one: rooms 0, 5, 7
    // become 5, 5, 7.
    for (const RunEntry& r : run) runRoom = runRoom != 0 ? runRoom : r.room;
    for (RunEntry& r : run) {
      if (r.room == 0) r.room = runRoom;
      visit(r, groups);
    }
    run.clear();
    return true;
  });
}

}  // namespace

int AssignedTimetableTypes(int kind, int element) {
  if (element < 0 || element >= ElementCountOfKind(kind)) return 0;
  const int bits = TypeBits(ElementRecordAt(kind, element));
  int assigned = 0;
  for (int type = 0; type < kTypesPerKind; ++type) {
    const int c = TypeCharacters(kind)[type];
    if ((bits >> type & 1) != 0 && c >= '1' && c <= '8') assigned |= 1 << (c - '1');
  }
  return assigned;
}

void SetTimetableTypeBits(int kind, int element, int t, bool on) {
  const Record r = ElementRecordAt(kind, element);
  int bits = TypeBits(r);
  for (int type = 0; type < kTypesPerKind; ++type) {
    // Several types of a kind may share a character, so the loop goes on after a match. For t = 2
    // every type with '3' changes, and bits of types with other characters stay as they were.
    if (TypeCharacters(kind)[type] != '1' + t) continue;
    bits = on ? bits | (1 << type) : bits & ~(1 << type);
  }
  SetTypeBits(r, bits);
}

void ClearTimetableTypeBits(int kind, int element) {
  const int inUse = TimetableTypesInUse();
  // Bits for a timetable type that no period has are left alone, so the result depends on the
  // current period options.
  for (int t = 0; t < 8; ++t) {
    if ((inUse >> t & 1) != 0) SetTimetableTypeBits(kind, element, t, false);
  }
}

int TimetableTypeWithoutCharacter(int kind) {
  const int inUse = TimetableTypesInUse();
  for (int t = 0; t < 8; ++t) {
    if ((inUse >> t & 1) == 0) continue;
    const std::uint8_t* characters = TypeCharacters(kind);
    if (std::find(characters, characters + kTypesPerKind, '1' + t) == characters + kTypesPerKind) return t;
  }
  return -1;
}

std::vector<bool> GiveTimetableTypesFromUnits(int kind, const std::function<bool(int)>& chosen, bool withoutGroups) {
  const int count = ElementCountOfKind(kind);
  std::vector<bool> ambiguous(static_cast<std::size_t>(std::max(count, 0)), false);
  const int first = kind == kRooms || kind == kTeachers ? 1 : 0;
  // All chosen elements are cleared before any unit is looked at, because give only adds bits: an
  // element's final types are the union over all its entries.
  for (int e = first; e < count; ++e) {
    if (chosen(e)) ClearTimetableTypeBits(kind, e);
  }
  const auto give = [&](int element, int mask) {
    if (element < first || element >= count || !chosen(element)) return;
    for (int t = 0; t < 8; ++t) {
      if ((mask >> t & 1) != 0) SetTimetableTypeBits(kind, element, t, true);
    }
    // Ambiguity is judged per entry, not on the union. Two entries with masks 1 and 2 give types 1
    // and 2 without ambiguity, while a single entry with mask 3 marks the element.
    if (std::popcount(static_cast<unsigned>(mask)) > 1) ambiguous[static_cast<std::size_t>(element)] = true;
  };
  for (int u = 1; u <= UnitCount(); ++u) {
    if (!PlacedValid(u)) continue;
    const int periodTypes = PeriodTypesOfUnit(u);
    ForEachRunEntry(u, [&](const RunEntry& r, const std::vector<int>& groups) {
      std::vector<int> each = groups;
      // The -1 stands for a run without real groups, so that its subject, room and teacher are
      // still handled once; give turns it away when groups are the kind being filled.
      if (each.empty()) each.push_back(-1);
      for (int g : each) {
        int mask = periodTypes;
        // The kind being filled is left out of the narrowing, since its own bits were just cleared
        // and are being rebuilt. For a subject, period types 7, room types 6 and group types 2
        // leave mask 2.
        if (kind != kRooms) mask &= AllowedTimetableTypes(kRooms, r.room);
        if (kind != kGroups && g >= 0) mask &= AllowedTimetableTypes(kGroups, g);
        if (kind != kSubjects) mask &= AllowedTimetableTypes(kSubjects, r.subject);
        switch (kind) {
          case kSubjects: give(r.subject, mask); break;
          case kGroups: give(g, mask); break;
          case kRooms:
            if (r.room != 0) give(r.room, mask);
            break;
          default:
            if (r.teacher != 0 && (g >= 0 || withoutGroups)) give(r.teacher, mask);
            break;
        }
      }
    });
  }
  return ambiguous;
}

// Works in two passes: first the copies are appended, then the entries are redirected to them.
// ambiguous must hold at least `subjects` values, as the result of GiveTimetableTypesFromUnits for
// subjects does when `subjects` is no more than the subject count it saw.
int SplitSubjectsByTimetableType(int subjects, const std::vector<bool>& ambiguous) {
  std::vector<int> firstCopy(static_cast<std::size_t>(subjects), -1);
  int copies = 0;
  for (int s = 0; s < subjects; ++s) {
    const int types = AssignedTimetableTypes(kSubjects, s);
    // A subject with fewer than two types needs no copy. One with mask 5 gets two, for types 1 and
    // 3, and the original record keeps its own types.
    if (std::popcount(static_cast<unsigned>(types)) < 2 || ambiguous[static_cast<std::size_t>(s)]) continue;
    for (int t = 0; t < 8; ++t) {
      if ((types >> t & 1) == 0) continue;
      if (CanAddElements(kSubjects, 1) == 0) return -1;
      const int copy = AppendElementRecord(kSubjects);
      if (copy < 0) return -1;
      std::memcpy(SubjectRecord(copy), SubjectRecord(s), static_cast<std::size_t>(RecordSize(kSubjects)));
      // The calls from here on replace what the copy must not inherit from the original, so they
      // have to follow the memcpy.
      SetSubjectPosterior(SubjectRecord(copy), 0);
      SetOrderSlot(kSubjects, SubjectRecord(copy), copy);
      BlockInvalidCells(kSubjects, copy);
      // The copied type bits are those of all the original's types; they are cleared first so that
      // only t is set among the types in use.
      ClearTimetableTypeBits(kSubjects, copy);
      SetTimetableTypeBits(kSubjects, copy, t, true);
      // Only the first copy is remembered; the second pass searches upwards from it.
      if (firstCopy[static_cast<std::size_t>(s)] < 0) firstCopy[static_cast<std::size_t>(s)] = copy;
      ++copies;
    }
  }
  const int count = ElementCountOfKind(kSubjects);
  for (int u = 1; u <= UnitCount(); ++u) {
    if (!PlacedValid(u)) continue;
    const int periodTypes = PeriodTypesOfUnit(u);
    ForEachRunEntry(u, [&](const RunEntry& r, const std::vector<int>& groups) {
      if (r.subject >= subjects || firstCopy[static_cast<std::size_t>(r.subject)] < 0) return;
      // Here all groups of the run narrow one mask together, because an entry can name just one
      // subject; GiveTimetableTypesFromUnits takes each group separately.
      int mask = periodTypes & AllowedTimetableTypes(kRooms, r.room);
      for (int g : groups) mask &= AllowedTimetableTypes(kGroups, g);
      // Without a type common to period, room and groups the entry stays with the original
      // subject.
      if (mask == 0) return;
      // Isolates the lowest set bit: mask 6 gives 2, which is type 2.
      const int lowest = mask & -mask;
      for (int c = firstCopy[static_cast<std::size_t>(r.subject)]; c < count; ++c) {
        // The copies of one subject were appended one after another and share its first 40 bytes,
        // so a different name means the search has left them and the entry stays unchanged.
        if (std::memcmp(SubjectRecord(c), SubjectRecord(r.subject), kNamesBytes) != 0) return;
        if (AssignedTimetableTypes(kSubjects, c) != lowest) continue;
        // The subject number fills the low 12 bits and the upper 4 bits must survive: word 0x3005
        // with copy 0x041 becomes 0x3041.
        SetWordAt(r.entry, 1, (WordAt(r.entry, 1) & ~kSubjectWordMask) | c);
        return;
      }
    });
  }
  return copies;
}

}  // namespace model
