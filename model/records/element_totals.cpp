// The class counters of one element, over the units or over the blocks.
#include "model/records/element_totals.h"

#include <vector>

#include "model/lists/block_lessons.h"
#include "model/lists/criteria.h"
#include "model/lists/placed_hours.h"
#include "model/model.h"
#include "model/records/grid_layout.h"
#include "model/relations/multiple_rooms.h"
#include "model/relations/relations.h"
#include "model/records/subject_format.h"
#include "model/lists/unit_queries_state.h"
#include "model/lists/unit_queries_walk.h"

namespace model {
namespace {

constexpr int kSessionMask = 0xCF;
constexpr int kOrdinaryPeriods = 1;
constexpr int kNegativePeriods = 2;
// Complementary subjects use a second run of category counters, 15 places after the first:
// category 3 is counted at 18.
constexpr int kComplementaryOffset = 15;
// This word and the next are used when the totals are not split by category; they share the array
// with the category counters.
constexpr int kOrdinaryPeriodWord = 4;
constexpr int kNegativePeriodWord = 7;

// Where the entries' subjects, rooms and teachers leave free class cells:
// 1 some in ordinary periods, 2 only in periods with a negative value, 0 none.
int CollectEntryCells(ConstWords entries) {
  // A cell that stays 0 in the mask is free for all the elements added. Room 0 and teacher 0 stand
  // for none and are skipped, while the subject is always added.
  std::uint8_t mask[kCellMaskSize] = {};
  ForEachEntry(entries, [&](ConstWords, const UnpackedUnitEntry& e) {
    AddElementToCellMask(mask, e.subject, kSubjects);
    if (e.room != 0) AddElementToCellMask(mask, e.room, kRooms);
    if (e.teacher != 0) AddElementToCellMask(mask, e.teacher, kTeachers);
    return true;
  });
  int result = 0;
  const int periods = PeriodsPerDay();
  for (int day = 0; day < DayCount(); ++day) {
    for (int p = 0; p < periods; ++p) {
      if (CellTableEntry(day, p) < 0 || mask[day * periods + p] != 0) continue;
      // One free ordinary cell settles the answer, so the search stops. A free cell of the other
      // sort is only remembered, since an ordinary one may still follow.
      if (!IsFullHourPeriod(p)) return kOrdinaryPeriods;
      result = kNegativePeriods;
    }
  }
  return result;
}

// Callers compare the entry's own room first, because the walk along equivalent rooms stops before
// it comes back to its start.
bool RoomReachedFrom(int entryRoom, int room) {
  bool reached = false;
  ForEachRoomReachedFrom(entryRoom, [&](int r) {
    reached = reached || r == room;
    // Returning false ends the walk at the first match.
    return !reached;
  });
  return reached;
}

// Every kind other than subjects and rooms falls through to the teacher. Groups must be handled
// before this call, as an entry's groups are read through ForEachGroupOfEntry.
int FieldOfKind(const UnpackedUnitEntry& e, int kind) {
  return kind == kSubjects ? e.subject : kind == kRooms ? e.room : e.teacher;
}

// The counting of one unit (or unit image) for one element.
struct Tally {
  int kind;
  int element;
  ElementTotals* totals;
  ElementTotalsByCategory* byCategory;
  // Optional counters, filled only for a teacher other than 0 in a valid unit; null leaves them
  // out.
  std::int16_t* perSubject = nullptr;
  std::int16_t* perHalf = nullptr;
  // Stays true for unit images, which have no unit number to check.
  bool valid = true;
  // Chooses the counter 4 + half, so a half of 1 is counted in value 5.
  int half = 0;
  int periodKind = 0;  // kOrdinaryPeriods or kNegativePeriods for the period words

  // Adds one class to the counters. For a teacher, a valid ordinary class of a subject with flag
  // 0x80 in half 1 raises values 0, 5 and 2. A complementary class raises value 1 in place of 0
  // and 5. Other kinds, and element 0, do not make this distinction.
  void Count(int subject) {
    std::int16_t* t = totals->values.data();
    const bool complementary = SubjectComplementary(SubjectRecord(subject));
    const int category = GetSubjectCategory(subject) + (complementary ? kComplementaryOffset : 0);
    const bool categories = byCategory != nullptr && ElementTotalsOptions().byCategory;
    if (kind == kTeachers && element != 0 && valid) {
      if (complementary) {
        ++t[1];
        if (perHalf) ++perHalf[half];
      } else {
        ++t[0];
        ++t[4 + half];
      }
      if (SubjectFlags(SubjectRecord(subject)) & 0x80) ++t[2];
      if (perSubject && subject < ElementCountOfKind(kSubjects)) ++perSubject[subject];
    } else if (valid) {
      ++t[0];
      ++t[4 + half];
    } else {
      // Classes of an invalid unit go to value 3 alone; the return keeps them out of the category
      // and period counters.
      ++t[3];
      return;
    }
    if (categories) ++byCategory->values[category];
    // Runs only when the category split is off, since both ways of counting write to the same
    // array. A complementary class in a negative period lands in word 7 + 15 = 22.
    if (byCategory != nullptr && !categories && periodKind != 0) {
      const int word = periodKind == kNegativePeriods ? kNegativePeriodWord : kOrdinaryPeriodWord;
      ++byCategory->values[word + (complementary ? kComplementaryOffset : 0)];
    }
  }
};

int PeriodKindOfUnit(int unit, ConstWords entries, ElementTotalsByCategory* byCategory) {
  // The period kind matters only when the caller passed the array, the category split is off and
  // the period flag is set; otherwise 0 turns the period words off and saves the cell search.
  if (byCategory == nullptr || ElementTotalsOptions().byCategory || !DayTables().periodFlag) return 0;
  // Unit 0 stands for an image without a placement, so it is judged by its free cells, just like a
  // unit not yet placed.
  const int placement = unit > 0 ? GetUnitPlacementWord(unit) : kNotPlaced;
  if (placement == kNotPlaced) return CollectEntryCells(entries);
  return IsFullHourPeriod(PeriodOfPlacement(placement) % kMaxPeriods) ? kNegativePeriods : kOrdinaryPeriods;
}

bool RoomIsContendedIn(int room, const std::uint8_t* table) {
  if (room == 0) return false;
  // A zero in the table marks the room as contended; without a table the room groups are asked
  // directly.
  if (table != nullptr) return room < ElementCountOfKind(kRooms) && table[room] == 0;
  return CheckRoomGroups(6, room) == kRoomOwnedByNobody;
}

// Element counter of a unit: 0 alone in its chain, else 3; one per teacher,
// per group word and (simple units) per contended room while at most 2.
int ElementCounter(int unit, bool simpleUnits, const std::uint8_t* table) {
  // A unit chained to others starts above the limit of 2, so it can never pass as simple.
  int counter = NextUnitInChain(unit) == unit ? 0 : 3;
  ForEachUnitEntry(unit, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    if (e.teacher != 0) ++counter;
    ForEachGroupOfEntry(entry, [&](ConstWords, int) { ++counter; });
    // The caller only asks whether the counter is at most 2, so the room lookup is skipped once it
    // is higher. One teacher and one group give 2 and pass; a contended room makes it 3.
    if (simpleUnits && counter <= 2 && RoomIsContendedIn(e.room, table)) ++counter;
  });
  return counter;
}

void CountUnit(int unit, Tally& tally, bool simpleUnits, const std::uint8_t* table) {
  const ConstWords entries = EntriesOfUnitOrBlock(unit, 6);
  tally.valid = !IsUnitInvalid(unit);
  tally.half = ClassifyListTimetableType(entries);
  tally.periodKind = tally.valid ? PeriodKindOfUnit(unit, entries, tally.byCategory) : 0;
  const int kind = tally.kind;
  const int element = tally.element;
  // These elements count once for each matching entry, the others once per unit. A subject in two
  // entries of a unit adds 2, a teacher in two entries adds 1.
  const bool perEntry = kind == kSubjects || element == 0 ||
                        (kind == kRooms && GetRoomMaxClasses(element) != 0) ||
                        (kind == kGroups && GroupMultiple(GroupRecord(element)) != 0);
  bool counted = false;
  int simpleMatches = 0;
  ForEachUnitEntry(unit, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    if (kind == kGroups) {
      ForEachGroupOfEntry(entry, [&](ConstWords, int g) {
        if (g != element) return;
        ++simpleMatches;
        if (!counted || perEntry) tally.Count(e.subject);
        counted = true;
      });
      return;
    }
    const int field = FieldOfKind(e, kind);
    // Only entries that name the element itself are matches here; a room reached through another
    // room is counted below but not as a simple match.
    if (field == element) ++simpleMatches;
    if (field == element || (kind == kRooms && RoomReachedFrom(field, element))) {
      if (!counted || perEntry) tally.Count(e.subject);
      counted = true;
    }
  });
  // Value 7 grows by the number of direct matches, not by one per unit, and only for valid units.
  if (simpleUnits && tally.valid && simpleMatches > 0 && ElementCounter(unit, true, table) <= 2) {
    tally.totals->values[7] = static_cast<std::int16_t>(tally.totals->values[7] + simpleMatches);
  }
}

}  // namespace

// Hands out the shared options themselves, so a change made through the reference affects later
// counts.
TotalsOptions& ElementTotalsOptions() { return Queries().totals; }

// Visits the equivalent rooms, then the associated multiple room, then the chain of smaller rooms.
// A visitor that returns false ends the whole walk, not just the current stage.
void ForEachRoomReachedFrom(int entryRoom, const std::function<bool(int)>& visit) {
  int next = NextEquivalentRoom(entryRoom);
  // Stops at 0, on return to the start or after the step limit, so a ring that never comes back to
  // the entry's room still ends.
  for (int step = 0; next != 0 && next != entryRoom && step < kEquivalentRoomSteps; ++step) {
    if (!visit(next)) return;
    next = NextEquivalentRoom(next);
  }
  const int associated = GetAssociatedMultipleRoom(entryRoom);
  if (associated != 0 && !visit(associated)) return;
  // Without an associated room, the entry's room may itself be the multiple one whose smaller
  // rooms follow.
  const int multiple = associated != 0 ? associated : entryRoom;
  if (GetRoomMaxClasses(multiple) == 0) return;
  int smaller = FindSmallerRoom(multiple);
  for (int step = 0; smaller != 0 && step < ElementCountOfKind(kRooms); ++step) {
    if (!visit(smaller)) return;
    smaller = FindSmallerRoom(smaller);
  }
}

void CountElementTotals(int kind, int element, ElementTotals* totals, int simpleUnits,
                        ElementTotalsByCategory* byCategory) {
  *totals = ElementTotals{};
  if (byCategory) *byCategory = ElementTotalsByCategory{};
  // The contention table is built only when none exists, and freed below only in that case. A
  // caller that has built it can count many elements with it and still owns it afterwards.
  const bool builtHere = simpleUnits && RoomContentionTable() == nullptr;
  const std::uint8_t* table = simpleUnits ? (builtHere ? BuildElementIndexTables(6) : RoomContentionTable()) : nullptr;
  Tally tally{kind & 3, element, totals, byCategory};
  // Units are numbered from 1, up to and including the unit count.
  for (int unit = 1; unit <= UnitCount(); ++unit) CountUnit(unit, tally, simpleUnits != 0, table);
  if (builtHere) FreeElementIndexTables();
}

// Adds to the totals without clearing them, so that several images can be summed; the caller must
// start from zeroed counters.
void CountSimulatedUnitTotals(int kind, int element, ElementTotals* totals, std::int16_t* perSubject,
                              ConstWords unitImage, ElementTotalsByCategory* byCategory, std::int16_t* perHalf) {
  Tally tally{kind & 3, element, totals, byCategory, perSubject, perHalf};
  tally.half = ClassifyListTimetableType(unitImage);
  tally.periodKind = PeriodKindOfUnit(0, unitImage, byCategory);
  bool groupCounted = false;
  ForEachEntry(unitImage, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    if (tally.kind == kGroups) {
      const bool multiple = GroupMultiple(GroupRecord(element)) != 0;
      ForEachGroupOfEntry(entry, [&](ConstWords, int g) {
        // A group named in several entries counts once per image, unless it is a multiple group.
        if (g != element || (groupCounted && !multiple)) return;
        tally.Count(e.subject);
        groupCounted = true;
      });
      return true;
    }
    const int field = FieldOfKind(e, tally.kind);
    // Subjects, rooms and teachers count for each matching entry here, without the once-per-unit
    // rule of CountUnit.
    if (field == element || (tally.kind == kRooms && RoomReachedFrom(field, element))) tally.Count(e.subject);
    return true;
  });
}

ConstWords VisitBlockSessions(int kind, int element, ElementTotals* totals, std::int16_t* perSubject, int block,
                              ElementTotalsByCategory* byCategory, std::int16_t* perHalf) {
  const ConstWords header = BlockRecordAt(block);
  // Each session's list is counted like a separate unit image and added to the same totals.
  ForEachBlockPeriod(header, kSessionMask, false, [&](ConstWords list) {
    CountSimulatedUnitTotals(kind, element, totals, perSubject, list, byCategory, perHalf);
  });
  return SkipEntries(header + kWordBytes, ListTableEnd(header));
}

// Class-list hours of a teacher that the blocks do not cover.
void CountUncoveredClassList(int teacher, ElementTotals* totals, std::vector<std::int16_t>& remaining,
                             ElementTotalsByCategory* byCategory) {
  const ConstWords list = GetTeacherClassList(teacher);
  const std::uint8_t* end = ListTableEnd(list);
  std::int16_t* t = totals->values.data();
  for (ConstWords pair = list; CanRead(pair, end, 2) && WordAt(pair, 0) != kEndWord; pair += 2 * kWordBytes) {
    const int subject = WordAt(pair, 0) & 0xFFF;
    // The vector has one place per subject, so a number beyond it is passed over.
    if (subject >= static_cast<int>(remaining.size())) continue;
    const int hours = SumSubjectFormat(subject);
    // On entry this holds the classes counted in the blocks. With 4 left and a subject of 4 hours,
    // the first pair is covered and leaves 0, and a second pair is uncovered and adds 4. With only
    // 2 left, the pair still counts as covered in full and leaves -2.
    if (remaining[subject] >= 1) {
      remaining[subject] = static_cast<std::int16_t>(remaining[subject] - hours);
      continue;
    }
    const bool complementary = SubjectComplementary(SubjectRecord(subject));
    // Uncovered hours are kept apart in value 3, or 7 for complementary subjects, and also join
    // the overall value 0 or 1 below.
    t[complementary ? 7 : 3] = static_cast<std::int16_t>(t[complementary ? 7 : 3] + hours);
    t[complementary ? 1 : 0] = static_cast<std::int16_t>(t[complementary ? 1 : 0] + hours);
    if (SubjectFlags(SubjectRecord(subject)) & 0x80) t[2] = static_cast<std::int16_t>(t[2] + hours);
    if (byCategory != nullptr && ElementTotalsOptions().byCategory) {
      ++byCategory->values[GetSubjectCategory(subject) + (complementary ? kComplementaryOffset : 0)];
    }
  }
}

void CountElementTotalsInBlocks(int kind, int element, ElementTotals* totals, int classListOption,
                                ElementTotalsByCategory* byCategory) {
  *totals = ElementTotals{};
  if (byCategory) *byCategory = ElementTotalsByCategory{};
  // The class list is compared only for a real teacher and only on request; otherwise the vector
  // stays empty and null is passed on, so nothing is counted per subject.
  const bool classList = (kind & 3) == kTeachers && element != 0 && classListOption;
  std::vector<std::int16_t> perSubject(classList ? static_cast<std::size_t>(ElementCountOfKind(kSubjects)) : 0, 0);
  for (int block = 1; block <= BlockCount(); ++block) {
    VisitBlockSessions(kind, element, totals, classList ? perSubject.data() : nullptr, block, byCategory, nullptr);
  }
  // Has to follow the loop, because it needs the per-subject counts of all blocks and uses them
  // up.
  if (classList) CountUncoveredClassList(element, totals, perSubject, byCategory);
}

}  // namespace model
