// Which group or teacher a room belongs to, judging from the classes that use
// it, and the rooms whose classes can never meet.
#include <algorithm>
#include <new>
#include <vector>

#include "services/message_boxes.h"
#include "model/records/condition_access.h"
#include "model/records/element_links.h"
#include "model/records/element_totals.h"
#include "model/model.h"
#include "model/relations/multiple_groups.h"
#include "model/relations/multiple_rooms.h"
#include "model/lists/unit_queries.h"
#include "model/lists/unit_queries_state.h"
#include "model/lists/unit_queries_walk.h"
#include "platform/text1252.h"

namespace model {
namespace {

constexpr int kGroupLabel = 673;    // "Grupo"
constexpr int kTeacherLabel = 675;  // "Profesor"
// Bits of a group's candidate byte. The first set is narrowed by each record that shares a group
// with it, and the second takes the records that the first cannot. The Room bits are narrowed to
// the groups of the entry that uses the room.
constexpr int kFirstSet = 0x01;
constexpr int kFirstSetRoom = 0x02;
constexpr int kSecondSet = 0x04;
constexpr int kSecondSetRoom = 0x08;
constexpr int kBothSets = 0x0F;

std::vector<std::uint8_t>& ContentionState() { return Queries().roomContention; }

// One record of the list seen from one room: its groups, the groups of its
// first entry in the room, its teacher, and whether it uses the room.
struct RoomUse {
  std::vector<std::uint8_t> inRecord;
  std::vector<std::uint8_t> inRoomEntry;
  int teacher = 0;
  bool uses = false;
  bool hasGroups = false;
};

// A teacher carries forward from earlier entries, so a room entry without one takes the last
// teacher named before it. With several entries in the room, the teacher of the last one stays.
void ReadRoomUse(ConstWords entries, int room, RoomUse& use) {
  std::fill(use.inRecord.begin(), use.inRecord.end(), 0);
  std::fill(use.inRoomEntry.begin(), use.inRoomEntry.end(), 0);
  use.teacher = 0;
  use.uses = false;
  use.hasGroups = false;
  int lastTeacher = 0;
  bool collectRoomGroups = false;
  const int groups = static_cast<int>(use.inRecord.size());
  ForEachEntry(entries, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    if (e.teacher != 0) lastTeacher = e.teacher;
    if (e.room == room) {
      if (!use.uses) collectRoomGroups = true;
      use.uses = true;
      use.teacher = lastTeacher;
    }
    bool any = false;
    ForEachGroupOfEntry(entry, [&](ConstWords, int g) {
      if (g >= groups) return;
      any = true;
      use.hasGroups = true;
      use.inRecord[g] = 1;
      if (collectRoomGroups) use.inRoomEntry[g] = 1;
    });
    // Collecting ends after the first entry that lists a group. When the room entry lists none,
    // the groups of the next entry that has some are taken instead.
    if (any) collectRoomGroups = false;
    return true;
  });
}

// Keeps `set` only on the record's groups and `roomBit` only on the groups of
// its room entry; true when some group of the record held `set`.
bool Narrow(std::vector<std::uint8_t>& candidates, const RoomUse& use, int set, int roomBit) {
  bool held = false;
  for (std::size_t g = 0; g < candidates.size(); ++g) held = held || (use.inRecord[g] && (candidates[g] & set));
  // A failed call leaves the candidates untouched, so the caller can try the same record on the
  // second set.
  if (!held) return false;
  for (std::size_t g = 0; g < candidates.size(); ++g) {
    if (!use.inRecord[g]) candidates[g] &= ~set;
    if (!use.inRoomEntry[g]) candidates[g] &= ~roomBit;
  }
  return true;
}

int FirstWith(const std::vector<std::uint8_t>& candidates, int bits) {
  for (std::size_t g = 0; g < candidates.size(); ++g) {
    if (candidates[g] & bits) return static_cast<int>(g);
  }
  return -1;
}

// Holds up to two teachers for a room. The second is accepted only when it has no free cell in
// common with the first; a different teacher after that clears `single` for good. Teacher 0 is
// ignored.
struct TeacherCandidates {
  int first = 0;
  int second = 0;
  bool single = true;
  void Offer(int teacher) {
    if (teacher == 0 || !single || teacher == first || teacher == second) return;
    if (first == 0) {
      first = teacher;
    } else if (second == 0 && !HaveCommonAvailableCell(first, teacher, kTeachers)) {
      second = teacher;
    } else {
      single = false;
    }
  }
};

// The upper half holds the second owner plus one, so 0 there means none. Owner 5 with second 8
// gives 0x00090005. The result stays positive, apart from the negative codes for unused and
// unowned rooms.
int OwnerCode(int owner, int second) { return owner | ((second + 1) << 16); }

// Units (valid, each once) with an entry in each room.
std::vector<std::vector<int>> UnitsByRoom() {
  std::vector<std::vector<int>> byRoom(static_cast<std::size_t>(ElementCountOfKind(kRooms)));
  for (int unit = 1; unit <= UnitCount(); ++unit) {
    if (IsUnitInvalid(unit)) continue;
    ForEachUnitEntry(unit, [&](ConstWords, const UnpackedUnitEntry& e) {
      if (e.room <= 0 || e.room >= static_cast<int>(byRoom.size())) return;
      std::vector<int>& units = byRoom[e.room];
      // Units come in rising order, so comparing with the last one stored is enough to keep a unit
      // with several entries in the room from being listed twice.
      if (units.empty() || units.back() != unit) units.push_back(unit);
    });
  }
  return byRoom;
}

struct UnitElements {
  std::vector<int> teachers;
  std::vector<int> groups;
};

UnitElements ElementsOfUnit(int unit) {
  UnitElements elements;
  ForEachUnitEntry(unit, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    if (e.teacher != 0) elements.teachers.push_back(e.teacher);
    ForEachGroupOfEntry(entry, [&](ConstWords, int g) { elements.groups.push_back(g); });
  });
  return elements;
}

bool Contains(const std::vector<int>& list, int value) {
  for (int v : list) {
    if (v == value) return true;
  }
  return false;
}

// Two units that can never be at the same time: they share a teacher or an
// ordinary group, or the other's teachers (or groups) can never meet these.
bool NeverSimultaneous(const UnitElements& a, const UnitElements& b) {
  for (int t : b.teachers) {
    if (Contains(a.teachers, t)) return true;
  }
  for (int g : b.groups) {
    // A shared group proves a clash only when its multiple count is 0; other shared groups are
    // left to the availability test below.
    if (GroupMultiple(GroupRecord(g)) == 0 && Contains(a.groups, g)) return true;
  }
  // Each of the other unit's elements either never meets any marked one or
  // (groups) is one of the partner groups a marked group names.
  auto apart = [](const std::vector<int>& others, const std::vector<int>& marked, int kind) {
    // An empty list proves nothing. Without this test the loop would find no counterexample and
    // report the units as apart.
    if (others.empty() || marked.empty()) return false;
    for (int o : others) {
      const auto partnerOf = [&](int m) { return kind == kGroups && GroupDeclaresLink(m, o) != 0; };
      const auto meets = [&](int m) { return HaveCommonAvailableCell(o, m, kind) != 0; };
      if (std::none_of(marked.begin(), marked.end(), partnerOf) && std::any_of(marked.begin(), marked.end(), meets)) {
        return false;
      }
    }
    return true;
  };
  return apart(b.teachers, a.teachers, kTeachers) || apart(b.groups, a.groups, kGroups);
}

// Compares the units pair by pair and stops at the first pair that could meet. A room with no unit
// or one unit has no pairs and gives true. The cache is indexed by unit number and shared between
// rooms, so a unit's elements are kept for the next room.
bool RoomUnitsNeverMeet(const std::vector<int>& units, std::vector<UnitElements>& cache) {
  for (int unit : units) {
    if (cache[unit].teachers.empty() && cache[unit].groups.empty()) cache[unit] = ElementsOfUnit(unit);
  }
  for (std::size_t i = 0; i < units.size(); ++i) {
    for (std::size_t j = i + 1; j < units.size(); ++j) {
      if (!NeverSimultaneous(cache[units[i]], cache[units[j]])) return false;
    }
  }
  return true;
}

void FillFromOwnerTest(std::vector<std::uint8_t>& table, int listKind) {
  for (std::size_t room = 1; room < table.size(); ++room) {
    // Unused rooms (-1) and rooms with an owner code get 1; rooms owned by nobody (-2) get 0. Room
    // 0 is skipped and keeps its value.
    table[room] = CheckRoomGroups(listKind, static_cast<int>(room)) >= kRoomUnused ? 1 : 0;
  }
}

std::string TextOf(int kind, int element) {
  char text[16] = {};
  FormatCodeSpaceLevel(kind, element, text);
  return text;
}

// The owner code of a room over the given records of the list (all of them
// when none are given).
int OwnerOfRoom(int listKind, int room, const std::vector<int>* records) {
  if (room <= 0 || room >= ElementCountOfKind(kRooms) || GetRoomMaxClasses(room) != 0) return kRoomOwnedByNobody;
  const int groups = ElementCountOfKind(kGroups);
  std::vector<std::uint8_t> candidates(static_cast<std::size_t>(groups));
  // Groups with a multiple count above 1 start without bits, so they can never come out as owner.
  for (int g = 0; g < groups; ++g) candidates[g] = GroupMultiple(GroupRecord(g)) > 1 ? 0 : kBothSets;
  RoomUse use;
  use.inRecord.resize(static_cast<std::size_t>(groups));
  use.inRoomEntry.resize(static_cast<std::size_t>(groups));
  TeacherCandidates teachers;
  bool used = false;
  bool groupsKeepOwner = true;
  bool secondSetUsed = false;
  // An empty list passed in counts zero records, which gives kRoomUnused for an ordinary room
  // instead of a walk of the whole list.
  const int count = records != nullptr ? static_cast<int>(records->size()) : (listKind == 6 ? UnitCount() : BlockCount());
  for (int i = 0; i < count; ++i) {
    const int record = records != nullptr ? (*records)[i] : i + 1;
    if (listKind == 6 && IsUnitInvalid(record)) continue;
    ReadRoomUse(EntriesOfUnitOrBlock(record, listKind == 6 ? 6 : 4), room, use);
    if (!use.uses) continue;
    used = true;
    // Teachers are offered even after the groups have failed, because the teacher is the fallback
    // answer and must have been checked against each record that uses the room.
    teachers.Offer(use.teacher);
    if (!groupsKeepOwner) continue;
    if (Narrow(candidates, use, kFirstSet, kFirstSetRoom)) continue;
    if (Narrow(candidates, use, kSecondSet, kSecondSetRoom)) {
      secondSetUsed = true;
      const int second = FirstWith(candidates, kSecondSet | kSecondSetRoom);
      const int first = FirstWith(candidates, kFirstSet | kFirstSetRoom);
      // Two groups can own the room together only while they share no free cell; otherwise their
      // classes could coincide.
      if (second >= 0 && first >= 0 && HaveCommonAvailableCell(second, first, kGroups)) groupsKeepOwner = false;
      continue;
    }
    // The record fits neither set, which is also the case for a record without groups. Group
    // ownership is lost, but the loop goes on for the teachers.
    groupsKeepOwner = false;
  }
  if (!used) return kRoomUnused;
  if (groupsKeepOwner) {
    // Until some record narrows it, the second set still holds every group it started with, so
    // reading it unused would name a second owner that no record supports.
    const int secondOwner = secondSetUsed ? FirstWith(candidates, kSecondSetRoom) : -1;
    const int owner = FirstWith(candidates, kFirstSetRoom);
    if (owner >= 0) return OwnerCode(owner, secondOwner);
    // No group was in the room entry of each record, so a group present in the records as a whole
    // is accepted. Here a second owner is named for the unit list alone.
    const int firstSet = FirstWith(candidates, kFirstSet);
    if (firstSet >= 0) {
      int second = -1;
      if (listKind == 6 && secondSetUsed) {
        second = FirstWith(candidates, kSecondSetRoom);
        if (second < 0) second = FirstWith(candidates, kSecondSet);
      }
      return OwnerCode(firstSet, second);
    }
  }
  // Teacher 7 alone gives 0x1007; with teacher 9 as second it gives 0x000A1007.
  if (teachers.single && teachers.first != 0) return OwnerCode(teachers.first | kOwnerTeacherBit, teachers.second == 0 ? -1 : teachers.second);
  return kRoomOwnedByNobody;
}

}  // namespace

int CheckRoomGroups(int listKind, int room) { return OwnerOfRoom(listKind, room, nullptr); }

// Sorting the units by room first means each room reads just its own units, where CheckRoomGroups
// would walk the whole list for each room. Room 0 keeps kRoomOwnedByNobody.
std::vector<int> RoomOwnerCodes() {
  const std::vector<std::vector<int>> byRoom = UnitsByRoom();
  std::vector<int> codes(byRoom.size(), kRoomOwnedByNobody);
  for (std::size_t room = 1; room < byRoom.size(); ++room) {
    codes[room] = OwnerOfRoom(6, static_cast<int>(room), &byRoom[room]);
  }
  return codes;
}

void AppendParenthesisedCode(int listKind, int code, int secondCodeByte, int element, std::string& text) {
  if (secondCodeByte != 255) return;
  // The room criterion has a different number in each list, while codes 0 to 3 are used directly
  // as the element kind.
  const bool roomCode = code == (listKind == 6 ? 56 : 38);
  if (!roomCode && (code < 0 || code > 3)) return;
  const int kind = roomCode ? kRooms : code;
  char described[96] = {};
  DescribeElement(element, kind, described);
  text += " (";
  text += described;
  if (kind == kRooms && element > 0 && element < ElementCountOfKind(kRooms) && GetRoomMaxClasses(element) == 0) {
    // The label follows bit 12 of the code, which a negative code has set.
    const int owner = CheckRoomGroups(listKind, element);
    const bool teacher = (owner & kOwnerTeacherBit) != 0;
    text += " - ";
    text += platform::Cp1252FromUtf8(services::LoadResString(teacher ? kTeacherLabel : kGroupLabel));
    text += ": ";
    if (owner < 0) {
      text += "No";
    } else {
      const int ownerKind = teacher ? kTeachers : kGroups;
      // The mask keeps the nine low bits, dropping the teacher bit and the second owner. The next
      // line undoes the plus one, so an empty upper half gives -1.
      text += TextOf(ownerKind, owner & 0x1FF);
      const int second = (owner >> 16) - 1;
      if (second >= 0) text += " - " + TextOf(ownerKind, second);
    }
  }
  text += ")";
}

// The pointer returned belongs to the stored table and holds until the next build or
// FreeElementIndexTables. Units are compared pair by pair; other lists use the owner test.
const std::uint8_t* BuildElementIndexTables(int listKind) {
  std::vector<std::uint8_t>& table = ContentionState();
  const std::size_t rooms = static_cast<std::size_t>(ElementCountOfKind(kRooms));
  try {
    // Clearing first matters because room 0 and the rooms skipped below for their maximum of
    // classes are not written again and must read 0.
    table.assign(rooms, 0);
  } catch (const std::bad_alloc&) {
    table = {};
    services::ShowErrorById(services::kStrNoMemory);
    return nullptr;
  }
  if (listKind != 6) {
    FillFromOwnerTest(table, listKind);
    return table.data();
  }
  try {
    const std::vector<std::vector<int>> byRoom = UnitsByRoom();
    std::vector<UnitElements> cache(static_cast<std::size_t>(UnitCount()) + 1);
    for (std::size_t room = 1; room < rooms; ++room) {
      if (GetRoomMaxClasses(static_cast<int>(room)) != 0) continue;
      table[room] = RoomUnitsNeverMeet(byRoom[room], cache) ? 1 : 0;
    }
  } catch (const std::bad_alloc&) {
    // Memory may run out halfway through the rooms. This pass rewrites each room from 1 on, so no
    // partly built result is mixed in.
    FillFromOwnerTest(table, listKind);
  }
  return table.data();
}

const std::uint8_t* RoomContentionTable() {
  const std::vector<std::uint8_t>& table = ContentionState();
  return table.empty() ? nullptr : table.data();
}

void FreeElementIndexTables() { ContentionState() = {}; }

// A cell counts as available only when its mark is blank in both grids. Both elements are read as
// the same kind, and an index out of range falls back to record 0 through ElementRecordAt.
int HaveCommonAvailableCell(int elementA, int elementB, int kind) {
  const std::uint8_t* a = AvailabilityGrid(ElementRecordAt(kind, elementA));
  const std::uint8_t* b = AvailabilityGrid(ElementRecordAt(kind, elementB));
  for (int day = 0; day < DayCount(); ++day) {
    for (int period = 0; period < PeriodsPerDay(); ++period) {
      if (GetGridMark(a, day, period) == kMarkBlank && GetGridMark(b, day, period) == kMarkBlank) return 1;
    }
  }
  return 0;
}

int AnyCommonBit(const std::uint32_t* a, const std::uint32_t* b, int count) {
  for (int i = 0; i < count; ++i) {
    if (a[i] & b[i]) return 1;
  }
  return 0;
}

int IsRoomWithoutRoom(int room) {
  return room == 0 || GetRoomMaxClasses(room) != 0 || IsFictitiousElement(kRooms, room) ? 1 : 0;
}

// A list stored in the header replaces the default test altogether: with rooms 4 and 7 listed,
// even room 0 gives 0. The count is clamped so that the loop stays inside the list.
int IsInSelectedCodeList(int room) {
  const std::uint8_t* header = Model().header.data();
  const int chosen = std::min<int>(header[kNoRoomCountOffset], kMaxNoRoomRooms);
  if (chosen == 0) return IsRoomWithoutRoom(room);
  for (int i = 0; i < chosen; ++i) {
    if (header[kNoRoomRoomsOffset + i] == room) return 1;
  }
  return 0;
}

int IsUnusableRoom(int room) {
  // Room 0 and multiple rooms are tested here as well because a stored list may leave them out.
  return room == 0 || GetRoomMaxClasses(room) != 0 || IsInSelectedCodeList(room) != 0 ? 1 : 0;
}

int HasUsableGroup(ConstWords entry) {
  int usable = 0;
  ForEachEntry(entry, [&](ConstWords e, const UnpackedUnitEntry&) {
    ForEachGroupOfEntry(e, [&](ConstWords, int g) {
      if (IsMultipleGroup(g) < 2 && IsFictitiousElement(kGroups, g) == 0) usable = 1;
    });
    // The inner walk cannot be stopped, so the search ends after the entry where a group was
    // found.
    return usable == 0;
  });
  return usable;
}

int TeacherCommonToCountedUnits(int option) {
  const int teachers = ElementCountOfKind(kTeachers);
  std::vector<int> presence(static_cast<std::size_t>(teachers), 0);
  int counted = 0;
  for (int unit = 1; unit <= UnitCount(); ++unit) {
    if (IsUnitInvalid(unit) || GetUnitFieldByKind(unit, 1, static_cast<std::uint32_t>(option)) == 0) continue;
    ++counted;
    ForEachUnitEntry(unit, [&](ConstWords, const UnpackedUnitEntry& e) {
      // The value advances only if the teacher was in each counted unit so far. One in the first
      // and third units stays at 1, since the third expects 2. Repeated entries in a unit do not
      // advance it twice.
      if (e.teacher > 0 && e.teacher < teachers && presence[e.teacher] == counted - 1) presence[e.teacher] = counted;
    });
  }
  // Without counted units each presence would equal 0 and the test below would wrongly succeed.
  if (counted == 0) return 0;
  for (int t = 1; t < teachers; ++t) {
    if (presence[t] == counted) return 1;
  }
  return 0;
}

}  // namespace model
