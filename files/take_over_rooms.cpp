/*
 * Copies the rooms of another timetable's classes into the current one, by one of two commands.
 * TakeOverRoomsSameData uses the other file's numbers as they are and finds a class by placement,
 * subject and teacher. TakeOverRoomsMatched first has correspondences chosen, lets MatchOtherUnits
 * pair the units, and then gives rooms to classes without one, singly or along a whole chain. Both
 * need the base tables and take an undo snapshot before the first write. GiveRoom changes the
 * class and the room's timetable row together, and RoomCellFree reads that row, so a room given
 * counts for the classes after it.
 */
#include "files/take_over_rooms.h"

#include <optional>

#include "files/correspondence.h"
#include "files/other_timetable.h"
#include "model/lists/entry_lists.h"
#include "model/lists/entry_walk.h"
#include "model/lists/unit_entry.h"
#include "model/lists/unit_relations.h"
#include "model/model.h"
#include "model/records/day_tables.h"
#include "model/working/working_timetable.h"
#include "services/message_boxes.h"

namespace files {
namespace {

constexpr int kStrCountsDiffer = 4194;  // + kind: "No coinciden las asignaturas", ...
constexpr int kStrWholeSubjects = 336;  // "¿Asignar sólo asignaturas completas a un aula?"
constexpr int kStrRoomsDone = 347;           // "Asignación terminada"
constexpr int kUndoSameData = 72;
constexpr int kUndoMatched = 71;
constexpr int kFirstExclusiveEntry = 16;
constexpr int kLastExclusiveEntry = 39;
constexpr int kExclusiveSetsBit = 2;
// Bounds the walk along a chain, so that one which does not come back to 0 still ends.
constexpr int kChainSteps = 1000;

// A class: its three fixed words and its groups, wherever it lies.
struct ClassWords {
  // Points into the live entry list and owns nothing: SetRoom changes the timetable itself, and
  // room() sees what has been written since.
  std::uint8_t* at = nullptr;
  int room() const { return model::EntryRoom(at); }
  int subject() const { return model::EntrySubject(at); }
  int teacher() const { return model::EntryTeacher(at); }
  // Replaces the low byte and keeps the high one: 0x1203 with room 7 becomes 0x1207. A room above
  // 255 would spill into the high byte.
  void SetRoom(int room) const { model::SetWordAt(at, 0, (model::WordAt(at, 0) & 0xFF00) | room); }
};

// A unit of the other file: its head word and its classes.
struct OtherUnit {
  int head = 0;
  std::vector<std::size_t> classes;  // offsets in the unit section
};

// Reads a head word, entries and an end word for each unit until an end word stands in place of a
// head. An entry whose fixed words do not fit in the section ends the walk, and the unit it
// belongs to is dropped.
std::vector<OtherUnit> WalkOtherUnits(std::span<const std::uint8_t> section) {
  std::vector<OtherUnit> units;
  const std::uint8_t* end = section.data() + section.size();
  const std::uint8_t* p = section.data();
  while (model::BoundedWord(p, end) != model::kEndWord) {
    OtherUnit unit;
    unit.head = model::WordAt(p, 0);
    p += model::kWordBytes;
    while (model::BoundedWord(p, end) != model::kEndWord) {
      if (!model::CanRead(p, end, model::kEntryFixedWords)) return units;
      unit.classes.push_back(static_cast<std::size_t>(p - section.data()));
      p = model::SkipEntry(p, end);
    }
    p += model::kWordBytes;
    units.push_back(std::move(unit));
  }
  return units;
}

std::vector<ClassWords> CurrentClasses(int unit) {
  std::vector<ClassWords> classes;
  std::uint8_t* p = model::UnitEntryListAt(unit) + model::kWordBytes;
  const std::uint8_t* end = model::ListTableEnd(p);
  while (model::BoundedWord(p, end) != model::kEndWord && model::CanRead(p, end, model::kEntryFixedWords)) {
    classes.push_back({p});
    p = const_cast<std::uint8_t*>(model::SkipEntry(p, end));
  }
  return classes;
}

std::vector<int> GroupsOf(const std::uint8_t* entry, const std::uint8_t* end) {
  std::vector<int> groups;
  for (const std::uint8_t* g = model::EntryGroups(entry); model::BoundedWord(g, end) != model::kEndWord; g += model::kWordBytes) {
    groups.push_back(model::WordAt(g, 0));
  }
  return groups;
}

int CellOfUnit(int unit) {
  const int placement = model::GetUnitPlacementWord(unit);
  return model::IsPlacedHeader(placement) ? model::CellOfPlacementWord(model::PlacementOfHeader(placement)) : -1;
}

bool ValidHead(int head) { return (head & model::kUnitInvalidBit) == 0; }

// Writes the room into the class and the unit into the room's row.
void GiveRoom(const ClassWords& c, int room, int unit, int cell) {
  c.SetRoom(room);
  model::GetElementTimetableRow(model::kRooms, room)[cell] = static_cast<std::int16_t>(unit);
}

int Map(const std::vector<std::int16_t>& map, int value) {
  return value >= 0 && value < static_cast<int>(map.size()) ? map[static_cast<std::size_t>(value)] : -1;
}

// The working timetable for the length of a command.
struct BaseTables {
  // The tables are built as the object is created; the destructor frees them on every way out of
  // the command, but only if building succeeded.
  bool built = model::BuildBaseTables(true, 0) == 0;
  ~BaseTables() {
    if (built) model::FreeBaseTables(true);
  }
};

// Does the current unit's class list equal the other unit's classes from
// `from` on, class by class, through the correspondences?
bool SameClasses(int unit, const std::vector<ClassWords>& current, const OtherUnit& u, std::size_t from,
                 std::span<const std::uint8_t> section, std::vector<std::uint8_t>& flags) {
  // from must not exceed the number of classes, or the unsigned difference wraps; MatchOtherUnits
  // keeps it below.
  if (current.size() != u.classes.size() - from) return false;
  const CorrespondenceState& c = Correspondence();
  const std::uint8_t* end = section.data() + section.size();
  const std::uint8_t* currentEnd = model::ListTableEnd(model::UnitEntryListAt(unit));
  for (std::size_t k = 0; k < current.size(); ++k) {
    const std::uint8_t* o = section.data() + u.classes[from + k];
    if (Map(c.currentToOther[model::kSubjects], current[k].subject()) != model::EntrySubject(o) ||
        Map(c.currentToOther[model::kTeachers], current[k].teacher()) != model::EntryTeacher(o)) {
      return false;
    }
    const std::vector<int> mine = GroupsOf(current[k].at, currentEnd);
    const std::vector<int> theirs = GroupsOf(o, end);
    if (mine.size() != theirs.size()) return false;
    // Value 1 marks their groups and value 2 ours after mapping, so order does not matter and the
    // sets agree when each flag is 0 or 3. With theirs 4 and 7 and ours mapped to 4 and 9, flag 7
    // is 1 and flag 9 is 2, so the classes differ.
    std::fill(flags.begin(), flags.end(), 0);
    bool same = true;
    for (int g : theirs) {
      if (g >= 0 && g < static_cast<int>(flags.size())) flags[static_cast<std::size_t>(g)] |= 1;
    }
    for (int g : mine) {
      const int t = Map(c.currentToOther[model::kGroups], g);
      if (t < 0 || t >= static_cast<int>(flags.size())) {
        same = false;
      } else {
        flags[static_cast<std::size_t>(t)] |= 2;
      }
    }
    for (std::uint8_t f : flags) same = same && (f == 0 || f == 3);
    if (!same) return false;
  }
  return true;
}

// A class of the other file in the current numbering.
struct Wanted {
  int subject = -1;
  int room = -1;
  int teacher = -1;
};

Wanted Translated(const std::uint8_t* o) {
  const CorrespondenceState& c = Correspondence();
  return {Map(c.otherToCurrent[model::kSubjects], model::EntrySubject(o)),
          Map(c.otherToCurrent[model::kRooms], model::EntryRoom(o)),
          Map(c.otherToCurrent[model::kTeachers], model::EntryTeacher(o))};
}

struct MatchedRun {
  OtherTimetable& other;
  std::vector<UnitCounterpart>& counterparts;
};

// Pass 0 checks that a chain unit's counterpart gave its class the same
// room and that the room is free; pass 1 gives the room to the unit's class
// that has none. Units not placed, and units without such a class, agree.
int CheckOrSetChainRoom(const MatchedRun& run, const Wanted& wanted, int pass, int unit) {
  const int cell = CellOfUnit(unit);
  if (cell < 0) return 1;
  if (pass == 1) {
    // The first class with this subject and teacher decides. It gets the room only if it has none,
    // so a unit reached twice is not changed again. The cell is not tested here, which is why pass
    // 0 has to come first.
    for (const ClassWords& c : CurrentClasses(unit)) {
      if (c.subject() != wanted.subject || c.teacher() != wanted.teacher) continue;
      if (c.room() == 0) GiveRoom(c, wanted.room, unit, cell);
      return 1;
    }
    return 1;
  }
  const std::span<std::uint8_t> section = run.other.Section(model::kUnitTable);
  for (std::size_t offset : run.counterparts[static_cast<std::size_t>(unit)].classes) {
    const Wanted theirs = Translated(section.data() + offset);
    if (theirs.subject != wanted.subject || theirs.teacher != wanted.teacher) continue;
    return theirs.room == wanted.room && RoomCellFree(wanted.room, cell) ? 1 : 0;
  }
  return 1;
}

bool HasCounterpart(const MatchedRun& run, int unit) {
  return unit > 0 && unit < static_cast<int>(run.counterparts.size()) &&
         run.counterparts[static_cast<std::size_t>(unit)].Matched();
}

// Every unit of u's chain, and of the chains its relations name, checked
// (pass 0, u itself left out) or given the room (pass 1).
bool ChainPass(const MatchedRun& run, const Wanted& wanted, int pass, int u) {
  int steps = kChainSteps;
  for (int v = u; v != 0 && steps-- > 0; v = model::NextChainMember(u, v)) {
    // Pass 0 skips u because TakeOverRoomsMatched has already tested its cell; pass 1 includes it,
    // and this is where u's own class gets the room.
    if (HasCounterpart(run, v) && (pass == 1 || v != u) && CheckOrSetChainRoom(run, wanted, pass, v) == 0) return false;
    const int n = model::CountUnitRelations(v);
    const model::Words words = model::GetUnitRelationWords(v);
    for (int j = 1; j <= n; ++j) {
      // The top bit of a relation word is not part of the unit number: 0x8005 names unit 5.
      const int related = model::WordAt(words, j) & 0x7FFF;
      int relatedSteps = kChainSteps;
      for (int x = related; x != 0 && relatedSteps-- > 0; x = model::NextChainMember(related, x)) {
        if (!HasCounterpart(run, x) || model::GetUnitRelationKind(x, 0) != 0) continue;
        if (CheckOrSetChainRoom(run, wanted, pass, x) == 0) return false;
      }
    }
  }
  return true;
}

std::optional<OtherTimetable> ReadWithSameCounts(platform::WindowHandle owner) {
  std::optional<OtherTimetable> other = ReadOtherTimetable(owner);
  if (!other) return std::nullopt;
  for (int kind : {model::kSubjects, model::kRooms, model::kTeachers}) {
    // The numbers are later used without translation, so each differing count is put to the user,
    // and one refusal gives up the command.
    if (other->Count(kind) == model::ElementCountOfKind(kind)) continue;
    if (services::AskContinueById(kStrCountsDiffer + kind, ' ') != platform::kAnswerYes) return std::nullopt;
  }
  return other;
}

}  // namespace

int RoomCellFree(int room, int cell) {
  // Valid rooms run from 1 to the count less one; 0 means no room. A room or cell outside its
  // range counts as not free, so callers need not check it first.
  if (cell < 0 || cell >= model::CellsPerWeek() || room <= 0 || room >= model::ElementCountOfKind(model::kRooms)) return 0;
  const std::int16_t* row = model::GetElementTimetableRow(model::kRooms, room);
  if (row[cell] != 0) return 0;
  // With this bit set, the room must also be unused in the periods that exclude this one on the
  // same day. If an entry of period 2 names period 5, a unit in the room in period 5 makes it not
  // free in period 2.
  if ((model::DayTables().periodSetFlags & kExclusiveSetsBit) != 0) {
    const int day = model::DayOfCell(cell);
    const int period = model::PeriodOfCell(cell);
    for (int entry = kFirstExclusiveEntry; entry <= kLastExclusiveEntry; ++entry) {
      const int q = model::NonSimultaneousEntry(period, entry);
      if (q < 0 || q >= model::PeriodsPerDay()) continue;
      if (row[model::CellOfPlacementWord(model::MakePlacement(day, q))] > 0) return 0;
    }
  }
  return 1;
}

int MatchOtherUnits(OtherTimetable& other, std::vector<UnitCounterpart>& result) {
  const int units = model::UnitCount();
  // Indexed by unit number from 1; slot 0 stays empty.
  result.assign(static_cast<std::size_t>(units + 1), {});
  std::vector<bool> taken(static_cast<std::size_t>(units + 1), false);
  std::vector<std::uint8_t> flags(static_cast<std::size_t>(std::max(other.Count(model::kGroups), 0) + 1), 0);
  const std::span<std::uint8_t> section = other.Section(model::kUnitTable);
  int matched = 0;
  for (const OtherUnit& u : WalkOtherUnits(section)) {
    if (!ValidHead(u.head)) continue;
    // Each tail of the other unit's class list is tried: with classes A, B, C first A B C, then B
    // C, then C. A match does not end this loop, so one other unit may serve several current
    // units, while taken gives a current unit one counterpart at most.
    for (std::size_t from = 0; from < u.classes.size(); ++from) {
      for (int i = 1; i <= units; ++i) {
        if (taken[static_cast<std::size_t>(i)]) continue;
        if (model::IsUnitInvalid(i) != 0) {
          taken[static_cast<std::size_t>(i)] = true;
          continue;
        }
        if (!SameClasses(i, CurrentClasses(i), u, from, section, flags)) continue;
        taken[static_cast<std::size_t>(i)] = true;
        // The offsets keep the class order, so index k here belongs to class k of the current
        // unit.
        result[static_cast<std::size_t>(i)].classes.assign(u.classes.begin() + static_cast<std::ptrdiff_t>(from), u.classes.end());
        ++matched;
        break;
      }
    }
  }
  return matched;
}

void TakeOverRoomsSameData(platform::WindowHandle owner) {
  const BaseTables tables;
  if (!tables.built) return;
  std::optional<OtherTimetable> other = ReadWithSameCounts(owner);
  if (!other) return;
  model::TakeUndoSnapshot(kUndoSameData, 0);
  const std::span<std::uint8_t> section = other->Section(model::kUnitTable);
  const int units = model::UnitCount();
  const int rooms = model::ElementCountOfKind(model::kRooms);
  for (const OtherUnit& u : WalkOtherUnits(section)) {
    if (!ValidHead(u.head) || !model::IsPlacedHeader(u.head)) continue;
    const int placement = model::PlacementOfHeader(u.head);
    const int cell = model::CellOfPlacementWord(placement);
    for (std::size_t offset : u.classes) {
      const std::uint8_t* o = section.data() + offset;
      const int room = model::EntryRoom(o);
      if (room <= 0 || room >= rooms || model::EntryTeacher(o) == 0) continue;
      bool given = false;
      for (int i = 1; i <= units && !given; ++i) {
        if (model::IsUnitInvalid(i) != 0 || model::PlacementOfHeader(model::GetUnitPlacementWord(i)) != placement) continue;
        for (const ClassWords& c : CurrentClasses(i)) {
          // RoomCellFree is part of the search condition, so a class that fails it does not end
          // the search. After a room is given, the break leaves this loop and the flag ends the
          // one over the units.
          if (c.subject() != model::EntrySubject(o) || c.teacher() != model::EntryTeacher(o) || !RoomCellFree(room, cell)) continue;
          GiveRoom(c, room, i, cell);
          given = true;
          break;
        }
      }
    }
  }
  model::MarkDataModified();
  services::ShowNoticeById(kStrRoomsDone);
}

void TakeOverRoomsMatched(platform::WindowHandle owner) {
  const BaseTables tables;
  if (!tables.built) return;
  std::optional<OtherTimetable> other = ReadOtherTimetable(owner);
  if (!other) return;
  for (int k = 0; k < model::kElementKindCount; ++k) {
    // The correspondence state points into the sections of other, so other must outlive each use
    // of it.
    Correspondence().other[k] = {other->Section(k).data(), other->Count(k), model::RecordSize(k)};
  }
  Correspondence().reducedRecords = false;
  struct MapsFreed {
    // Declared after other, so the maps are freed before it is destroyed, on each return from here
    // on, a cancelled choice included.
    ~MapsFreed() { FreeCorrespondenceMaps(kModeAllIncomplete); }
  } freed;
  if (ChooseCorrespondences(owner, kModeAllIncomplete) == 0) return;
  model::TakeUndoSnapshot(kUndoMatched, 0);
  std::vector<UnitCounterpart> counterparts;
  if (MatchOtherUnits(*other, counterparts) == 0) return;
  // Yes gives a room along the whole chain or not at all, except for units whose relation kind is
  // not 0; No treats each class singly; Cancel leaves before a room is given.
  const int answer = services::AskYesNoCancelById(kStrWholeSubjects, services::kStyleQuestion);
  if (answer == platform::kAnswerCancel) return;
  const MatchedRun run{*other, counterparts};
  const std::span<std::uint8_t> section = other->Section(model::kUnitTable);
  for (int u = 1; u <= model::UnitCount(); ++u) {
    const int cell = CellOfUnit(u);
    if (model::IsUnitInvalid(u) != 0 || !counterparts[static_cast<std::size_t>(u)].Matched() || cell < 0) continue;
    const std::vector<ClassWords> mine = CurrentClasses(u);
    const std::vector<std::size_t>& theirs = counterparts[static_cast<std::size_t>(u)].classes;
    for (std::size_t k = 0; k < mine.size() && k < theirs.size(); ++k) {
      // A class that already has a room keeps it. This reads the live list, so rooms given by an
      // earlier ChainPass are seen.
      if (mine[k].room() != 0) continue;
      const Wanted wanted = Translated(section.data() + theirs[k]);
      if (wanted.room <= 0 || RoomCellFree(wanted.room, cell) == 0) continue;
      if (answer == platform::kAnswerNo || model::GetUnitRelationKind(u, 0) != 0) {
        GiveRoom(mine[k], wanted.room, u, cell);
      } else if (ChainPass(run, wanted, 0, u)) {
        // Runs only when pass 0 found no objection, so a refusal there leaves the chain untouched.
        ChainPass(run, wanted, 1, u);
      }
    }
  }
  model::MarkDataModified();
  services::ShowNoticeById(kStrRoomsDone);
}

}  // namespace files
