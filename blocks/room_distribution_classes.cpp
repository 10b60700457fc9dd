/*
 * Picks the entries whose rooms are to be shared out and counts their hours. The marks must be in
 * the ElementMarkArray before ListDistributionClasses runs, since they decide which entries are
 * taken. A listed class holds only numbers, no pointer into the records, so the other functions
 * find its entry again through DistributionEntry at every call and thus read the room it has now.
 */
#include "blocks/room_distribution_classes.h"

#include "model/model.h"
#include "model/lists/unit_queries_walk.h"

namespace blocks {
namespace {

constexpr int kListKindOfUnits = 6;

void AddMark(int element, int bit) {
  if (element >= 0 && element < kDistributionMarkBytes) model::ElementMarkArray()[element] |= static_cast<std::uint8_t>(bit);
}

bool RecordListed(int listKind, int number) {
  if (listKind == kListKindOfUnits) return model::IsValidUnit(number) && model::IsUnitInvalid(number) == 0;
  return model::IsValidBlock(number) != 0;
}

bool Concerned(model::ConstWords e) {
  if (model::EntryTeacher(e) == 0 || model::SubjectFlag04(model::EntrySubject(e)) != 0) return false;
  return HasDistributionMark(model::EntryRoom(e), kDistSourceRoom) || HasDistributionMark(model::EntrySubject(e), kDistSubject) ||
         HasDistributionMark(model::EntryTeacher(e), kDistTeacher);
}

}  // namespace

bool HasDistributionMark(int element, int bit) {
  return element >= 0 && element < kDistributionMarkBytes && (model::ElementMarkArray()[element] & bit) != 0;
}

std::vector<DistributionClass> ListDistributionClasses(int listKind, const std::vector<int>& records) {
  std::vector<DistributionClass> classes;
  for (int number : records) {
    if (!RecordListed(listKind, number)) continue;
    int index = 0;
    // The index counts every entry, not just the concerned ones, because DistributionEntry counts
    // the same way: if only the third entry is concerned, it is stored as 2.
    model::ForEachEntry(model::EntriesOfUnitOrBlock(number, listKind), [&](model::ConstWords e, const model::UnpackedUnitEntry&) {
      if (Concerned(e)) classes.push_back({number, index, model::EntrySubject(e), model::EntryTeacher(e)});
      ++index;
      return true;
    });
  }
  // Marks are set only after all records are walked. Set inside the loop, they would make later
  // entries concerned through a subject or teacher that nobody chose. A second listing with these
  // marks still in place does work from the wider set.
  for (const DistributionClass& c : classes) {
    AddMark(c.subject, kDistSubject);
    AddMark(c.teacher, kDistTeacher);
  }
  return classes;
}

model::Words DistributionEntry(int listKind, const DistributionClass& c) {
  if (!RecordListed(listKind, c.number)) return nullptr;
  model::Words found = nullptr;
  int index = 0;
  model::ForEachEntry(model::EntriesOfUnitOrBlock(c.number, listKind), [&](model::ConstWords e, const model::UnpackedUnitEntry&) {
    // Returning true goes on to the next entry, false ends the walk. The room is not compared, so
    // a class is still found after its room was changed.
    if (index++ != c.entry) return true;
    if (model::EntrySubject(e) == c.subject && model::EntryTeacher(e) == c.teacher) found = const_cast<model::Words>(e);
    return false;
  });
  return found;
}

int DistributionWeight(int listKind, const DistributionClass& c) {
  return listKind == kListKindOfUnits ? 1 : model::SumSubjectFormat(c.subject);
}

int DistributionField(int listKind, const DistributionClass& c, int kind) {
  const model::Words e = DistributionEntry(listKind, c);
  if (e == nullptr) return -1;
  switch (kind) {
    case model::kSubjects: return model::EntrySubject(e);
    case model::kRooms: return model::EntryRoom(e);
    case model::kTeachers: return model::EntryTeacher(e);
    default: return -1;
  }
}

DistributionHours CountDistributionHours(int listKind, const std::vector<DistributionClass>& classes, int kind, int element) {
  DistributionHours hours;
  for (const DistributionClass& c : classes) {
    if (DistributionField(listKind, c, kind) != element) continue;
    const int weight = DistributionWeight(listKind, c);
    hours.total += weight;
    // Two classes of weights 3 and 2, the second already in a room to give out, make total 5 and
    // remaining 3.
    if (!HasDistributionMark(DistributionField(listKind, c, model::kRooms), kDistTargetRoom)) hours.remaining += weight;
  }
  return hours;
}

int CountRoomHoursOfChosen(int listKind, const std::vector<DistributionClass>& classes, int room, int chosenKind,
                           int chosenElement) {
  if (chosenElement < 0 || chosenKind == model::kRooms) return 0;
  int hours = 0;
  for (const DistributionClass& c : classes) {
    if (DistributionField(listKind, c, model::kRooms) == room && DistributionField(listKind, c, chosenKind) == chosenElement) {
      hours += DistributionWeight(listKind, c);
    }
  }
  return hours;
}

}  // namespace blocks
