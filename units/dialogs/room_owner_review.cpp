/*
 * Finds the units or blocks with a class in a given room and, on request, those that may be in the
 * wrong room. FillRoomRecords walks the records once, collecting the users of the room and
 * counting its classes per subject, teacher and group; FillErrors then weighs those counts to
 * choose the suspects. Results go into the caller's RoomReview, whose source must be set
 * beforehand because it decides whether units or blocks are walked. ListRecordsOfChosenElements
 * replaces the suspects with the records of elements the user marked and leaves the room's own
 * list as it was.
 */
#include "units/dialogs/room_owner_review.h"

#include <algorithm>
#include <string>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/records/element_fields.h"
#include "model/relations/multiple_groups.h"
#include "platform/text1252.h"
#include "ui/element_selection.h"

namespace units {
namespace {

constexpr int kMostCount = 255;
constexpr int kLastTeacherLevel = 61;
// Indexed by element kind, so the order subject, group, room, teacher must match the numbering of
// the kinds.
constexpr std::uint8_t kFlagOfKind[4] = {kErrorSubject, kErrorGroup, kErrorRoom, kErrorTeacher};

std::size_t ReviewAt(int index) { return static_cast<std::size_t>(index); }
int ReviewCount(int kind) { return model::ElementCountOfKind(kind); }
int RecordCount(int source) { return source == kRoomReviewOfUnits ? model::UnitCount() : model::BlockCount(); }
model::ConstWords ReviewEntriesOf(int source, int number) { return model::EntriesOfUnitOrBlock(number, source); }

// The visitor cannot stop the walk, which is why callers gather their answer with "found = found
// || ...".
template <typename Visit>
void ForEachClass(int source, int number, Visit visit) {
  model::ForEachEntry(ReviewEntriesOf(source, number), [&](model::ConstWords at, const model::UnpackedUnitEntry& e) {
    visit(at, e);
    return true;
  });
}

// The range test comes first, so the model is not asked about a group number outside its table.
bool ReviewIsRealGroup(int group) {
  return group >= 0 && group < ReviewCount(model::kGroups) && model::IsMultipleGroup(group) == 0 &&
         model::IsFictitiousElement(model::kGroups, group) == 0;
}

// Classes given in the reviewed room, one slot per element index. FillRoomRecords sizes the
// vectors to the current element counts.
struct UseCounters {
  std::vector<int> subjects, teachers, groups;
  int classes = 0;
};
// Elements outside the table are passed over, and a count stops at kMostCount: a 256th class
// leaves it at 255.
void Bump(std::vector<int>& counters, int element) {
  if (element >= 0 && element < static_cast<int>(counters.size())) counters[ReviewAt(element)] = std::min(counters[ReviewAt(element)] + 1, kMostCount);
}

// An entry outside the room that is suspect: its subject is not
// complementary, or its first included group is a real group.
bool SuspectClass(model::ConstWords entry, int subject) {
  // A subject that is not complementary settles the matter; the group is looked up only for
  // complementary ones.
  if (!model::SubjectComplementary(model::ElementRecordAt(model::kSubjects, subject))) return true;
  model::Words first = nullptr;
  model::FindFirstIncludedGroup(const_cast<model::Words>(entry), &first);
  // With no included group there is nothing to judge by, and the class is not suspect.
  return first != nullptr && ReviewIsRealGroup(model::WordAt(first, 0));
}

// A class with no room yet (0) is not elsewhere, and neither is one in a room that RoomUsesRoom
// accepts as this one, such as an equivalent room.
bool InAnotherRoom(const model::UnpackedUnitEntry& e, int room) { return e.room != 0 && !RoomUsesRoom(e.room, room); }

// The same table of marks serves all the passes of one fill, so a record caught by several tests
// appears once, in the place of the first test that caught it.
void ListError(RoomReview& r, std::vector<std::uint8_t>& listed, int number) {
  if (listed[ReviewAt(number)] != 0) return;
  listed[ReviewAt(number)] = 1;
  r.errorRecords.push_back(number);
}

// Every record with a class that the test accepts goes into the errors list.
template <typename Test>
void ListRecordsWith(RoomReview& r, std::vector<std::uint8_t>& listed, Test test) {
  for (int n = 1; n <= RecordCount(r.source); ++n) {
    bool found = false;
    // Once a class is accepted the test is not called again for that record, so a test that also
    // sets flags does so for the first matching class only.
    ForEachClass(r.source, n, [&](model::ConstWords at, const model::UnpackedUnitEntry& e) { found = found || test(at, e); });
    if (found) ListError(r, listed, n);
  }
}

// The field is read at its fixed length, without relying on a terminator, and folded to upper case
// so that case does not matter in comparisons.
std::string FoldedAbbreviation(int subject) {
  const std::uint8_t* a = model::Abbreviation(model::ElementRecordAt(model::kSubjects, subject));
  return platform::UpperCase1252(std::string(reinterpret_cast<const char*>(a), model::kAbbreviationLength));
}

// Subjects count as the same when their abbreviations match regardless of case: if "MAT" is taught
// in the room, a subject abbreviated "Mat" is marked too, and classes of either in another room
// are listed.
void ListBySubjects(RoomReview& r, std::vector<std::uint8_t>& listed, const UseCounters& c) {
  std::vector<std::uint8_t> marked(ReviewAt(ReviewCount(model::kSubjects)), 0);
  std::vector<std::string> counted;
  for (int s = 0; s < ReviewCount(model::kSubjects); ++s) {
    if (c.subjects[ReviewAt(s)] > 0) counted.push_back(FoldedAbbreviation(s));
  }
  for (int s = 0; s < ReviewCount(model::kSubjects); ++s) {
    if (std::find(counted.begin(), counted.end(), FoldedAbbreviation(s)) != counted.end()) marked[ReviewAt(s)] = 1;
  }
  ListRecordsWith(r, listed, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
    if (e.subject >= static_cast<int>(marked.size()) || marked[ReviewAt(e.subject)] == 0 || !InAnotherRoom(e, r.room)) return false;
    r.errorFlags[ReviewAt(e.subject)] |= kErrorSubject;
    return true;
  });
}

void ListByTeachers(RoomReview& r, std::vector<std::uint8_t>& listed, const std::vector<std::uint8_t>& teachers) {
  ListRecordsWith(r, listed, [&](model::ConstWords at, const model::UnpackedUnitEntry& e) {
    if (e.teacher >= static_cast<int>(teachers.size()) || teachers[ReviewAt(e.teacher)] == 0) return false;
    if (!InAnotherRoom(e, r.room) || !SuspectClass(at, e.subject)) return false;
    // Set inside the test, ahead of ListError, so the teacher is flagged even when the record was
    // already listed by an earlier pass.
    r.errorFlags[ReviewAt(e.teacher)] |= kErrorTeacher;
    return true;
  });
}

// Teachers that give at least half their classes in the room, then the
// levels of teachers that all teach in the room and together give at least
// half of its units.
void ListByTeacherShares(RoomReview& r, std::vector<std::uint8_t>& listed, const UseCounters& c) {
  const int teachers = ReviewCount(model::kTeachers);
  std::vector<std::uint8_t> chosen(ReviewAt(teachers), 0);
  for (int t = 0; t < teachers; ++t) {
    // Exactly half is enough: 3 classes here out of 6 pass (6 >= 6), 3 out of 7 do not (6 < 7).
    // The test for more than zero keeps out teachers with no classes at all, for whom 0 >= 0 would
    // hold.
    if (c.teachers[ReviewAt(t)] > 0 && 2 * c.teachers[ReviewAt(t)] >= ClassTotal(r.source, model::kTeachers, t)) chosen[ReviewAt(t)] = 1;
  }
  ListByTeachers(r, listed, chosen);
  for (int level = 0; level <= kLastTeacherLevel; ++level) {
    std::vector<std::uint8_t> ofLevel(ReviewAt(teachers), 0);
    int sum = 0;
    // A level without teachers would leave "all" true, so "any" is needed to rule it out.
    bool all = true, any = false;
    for (int t = 0; t < teachers; ++t) {
      if (model::ElementLevel(model::kTeachers, t) != level) continue;
      any = true;
      all = all && c.teachers[ReviewAt(t)] > 0;
      sum += c.teachers[ReviewAt(t)];
      ofLevel[ReviewAt(t)] = 1;
    }
    // With 9 records in the room, a level whose teachers give 5 classes there passes (10 >= 9) and
    // one with 4 does not (8 < 9).
    if (any && all && 2 * sum >= static_cast<int>(r.roomRecords.size())) ListByTeachers(r, listed, ofLevel);
  }
}

// The ordinary group with the most classes in the room (the first on
// ties), when it is the room's group: those classes are more than half of
// its own.
int GroupOwningRoom(const RoomReview& r, const UseCounters& c) {
  int best = -1;
  for (int g = 0; g < ReviewCount(model::kGroups); ++g) {
    if (ReviewIsRealGroup(g) && c.groups[ReviewAt(g)] > 0 && (best < 0 || c.groups[ReviewAt(g)] > c.groups[ReviewAt(best)])) best = g;
  }
  // Exactly half is not enough here, unlike for teachers: 4 classes in the room out of 7 make the
  // group the owner (7 < 8), 4 out of 8 do not.
  if (best < 0 || ClassTotal(r.source, model::kGroups, best) >= 2 * c.groups[ReviewAt(best)]) return -1;
  return best;
}

bool RecordHasGroup(int source, int number, int group) {
  bool found = false;
  ForEachClass(source, number, [&](model::ConstWords at, const model::UnpackedUnitEntry&) {
    model::ForEachGroupOfEntry(at, [&](model::ConstWords, int g) { found = found || g == group; });
  });
  return found;
}

// Takes one of three courses. An ordinary room with an owning group lists the room's own records
// that lack that group. A multiple room linked to a smaller or larger one lists suspect classes
// that have a teacher but no room. Any other room goes through the subject and teacher tests,
// which look for classes placed elsewhere.
void FillErrors(RoomReview& r, const UseCounters& c) {
  // Records are numbered from 1, hence the extra slot.
  std::vector<std::uint8_t> listed(ReviewAt(RecordCount(r.source) + 1), 0);
  const bool multiple = model::GetRoomMaxClasses(r.room) != 0;
  if (!multiple) {
    const int owner = GroupOwningRoom(r, c);
    if (owner >= 0) {
      r.errorFlags[ReviewAt(r.room)] |= kErrorRoom;
      for (int n : r.roomRecords) {
        if (!RecordHasGroup(r.source, n, owner)) ListError(r, listed, n);
      }
      return;
    }
  }
  if (multiple && (model::FindSmallerRoom(r.room) != 0 || model::GetLargerRoom(r.room) != 0)) {
    // The flag goes on element 0, the room number that the listed classes carry, and not on the
    // reviewed room.
    r.errorFlags[0] |= kErrorRoom;
    ListRecordsWith(r, listed, [](model::ConstWords at, const model::UnpackedUnitEntry& e) {
      return e.room == 0 && e.teacher != 0 && SuspectClass(at, e.subject);
    });
    return;
  }
  ListBySubjects(r, listed, c);
  ListByTeacherShares(r, listed, c);
}

}  // namespace

std::vector<int> ReviewedRooms(int source) {
  std::vector<int> rooms;
  for (int position = 1; position < ReviewCount(model::kRooms); ++position) {
    const int room = model::ElementAtOrderPosition(model::kRooms, position);
    // Room 0 and numbers beyond the table are dropped, so the result can be used directly as room
    // indexes.
    if (room <= 0 || room >= ReviewCount(model::kRooms)) continue;
    const bool listed = model::GetRoomMaxClasses(room) != 0 ? ClassTotal(source, model::kRooms, room) > 0
                                                           : model::CheckRoomGroups(source, room) < model::kRoomUnused;
    if (listed) rooms.push_back(room);
  }
  return rooms;
}

// The relation runs one way: a class in a large multiple room uses the smaller rooms of its chain,
// but a class in a smaller one does not use the larger through that chain. The order of the
// arguments therefore matters.
bool RoomUsesRoom(int r, int room) {
  if (r == room) return true;
  const int rooms = ReviewCount(model::kRooms);
  // The ring ends at 0 or back at r; the step limit also ends the walk if the links loop without
  // returning to r.
  for (int next = model::NextEquivalentRoom(r), step = 0; next != 0 && next != r && step < rooms; next = model::NextEquivalentRoom(next), ++step) {
    if (next == room) return true;
  }
  if (model::GetAssociatedMultipleRoom(r) == room) return true;
  if (model::GetRoomMaxClasses(r) == 0) return false;
  for (int smaller = model::FindSmallerRoom(r), step = 0; smaller != 0 && step < rooms; smaller = model::FindSmallerRoom(smaller), ++step) {
    if (smaller == room) return true;
  }
  return false;
}

int ClassTotal(int source, int kind, int element) {
  model::ElementTotals totals;
  if (source == kRoomReviewOfUnits) {
    model::CountElementTotals(kind, element, &totals, 0, nullptr);
  } else {
    model::CountElementTotalsInBlocks(kind, element, &totals, 0, nullptr);
  }
  return totals.values[0];
}

// Without errors asked for, or with a negative room, the previous errorRecords and errorFlags stay
// in place; a negative room also leaves roomRecords empty.
void FillRoomRecords(RoomReview& r, int room, bool withErrors) {
  r.room = room;
  r.roomRecords.clear();
  UseCounters c{std::vector<int>(ReviewAt(ReviewCount(model::kSubjects)), 0), std::vector<int>(ReviewAt(ReviewCount(model::kTeachers)), 0),
                std::vector<int>(ReviewAt(ReviewCount(model::kGroups)), 0), 0};
  for (int n = 1; n <= RecordCount(r.source); ++n) {
    bool uses = false;
    model::ForEachEntryRun(ReviewEntriesOf(r.source, n), [&](const std::vector<model::UnpackedUnitEntry>& run, const std::vector<int>& groups) {
      bool runUses = false;
      for (const model::UnpackedUnitEntry& e : run) {
        if (room < 0 || !RoomUsesRoom(e.room, room)) continue;
        runUses = true;
        Bump(c.subjects, e.subject);
        Bump(c.teachers, e.teacher);
        c.classes = std::min(c.classes + 1, kMostCount);
      }
      if (!runUses) return;
      uses = true;
      // Groups are counted once per run, subjects and teachers once per entry: a run with two
      // entries in the room adds 2 to the teachers' counts but 1 to each group.
      for (int g : groups) Bump(c.groups, g);
    });
    if (uses) r.roomRecords.push_back(n);
  }
  if (!withErrors || room < 0) return;
  r.errorRecords.clear();
  // One array serves all four kinds, each with its own bit, so its size comes from the mark array
  // and not from the count of one kind.
  r.errorFlags.assign(ReviewAt(model::kElementMarkArraySize), 0);
  FillErrors(r, c);
}

// Reads the marks left by the last selection, so it must run before anything else rewrites them.
// The kind also indexes kFlagOfKind and must be one of the four.
void ListRecordsOfChosenElements(RoomReview& r, int kind) {
  const std::uint8_t* marks = model::ElementMarkArray();
  const auto chosen = [&](int element) { return element >= 0 && element < ReviewCount(kind) && (marks[element] & ui::kMarkChosen) != 0; };
  r.errorRecords.clear();
  r.errorFlags.assign(ReviewAt(model::kElementMarkArraySize), 0);
  for (int e = 0; e < ReviewCount(kind); ++e) {
    if (chosen(e)) r.errorFlags[ReviewAt(e)] |= kFlagOfKind[kind];
  }
  std::vector<std::uint8_t> listed(ReviewAt(RecordCount(r.source) + 1), 0);
  ListRecordsWith(r, listed, [&](model::ConstWords at, const model::UnpackedUnitEntry& e) {
    switch (kind) {
      case model::kSubjects: return chosen(e.subject);
      case model::kRooms: return chosen(e.room);
      case model::kTeachers: return chosen(e.teacher);
      default: {
        bool found = false;
        // An entry can carry several groups; one chosen group among them is enough.
        model::ForEachGroupOfEntry(at, [&](model::ConstWords, int g) { found = found || chosen(g); });
        return found;
      }
    }
  });
}

}  // namespace units
