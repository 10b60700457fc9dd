#pragma once
// The classes whose rooms the room distribution shares out: the entries of
// the listed blocks (or units) that concern the chosen subjects, rooms and
// teachers, their weights and the hours counted per element.
#include <vector>

#include "model/lists/unit_entry.h"

namespace blocks {

// Bits of the distribution marks (one byte per element number in the
// ElementMarkArray).
constexpr int kDistSubject = 1;     // a chosen subject
constexpr int kDistSourceRoom = 2;  // a room whose classes are distributed
constexpr int kDistTeacher = 4;     // a chosen teacher
constexpr int kDistTargetRoom = 8;  // a room to give out
constexpr int kDistributionMarkBytes = 4092;
// Whether the element's distribution mark has the bit.
bool HasDistributionMark(int element, int bit);

// A listed class: its block or unit, the entry's place in it, and the
// subject and teacher it had when listed (checked again before a change).
struct DistributionClass {
  int number = 0;
  int entry = 0;
  int subject = 0;
  int teacher = 0;
};

// Lists, in the order of the records given and of their entries, every
// entry with a teacher, a subject that is not complementary, and a source
// room, a chosen subject or a chosen teacher; marks the subject and teacher
// of each. Units with the invalid bit are skipped (list kind 6).
std::vector<DistributionClass> ListDistributionClasses(int listKind, const std::vector<int>& records);
// The class's entry, null when the record no longer holds it.
model::Words DistributionEntry(int listKind, const DistributionClass& c);
// Blocks: the weekly periods of the subject; units: 1.
int DistributionWeight(int listKind, const DistributionClass& c);
// The field of a kind (0 subject, 2 room, 3 teacher) of a class, -1 when gone.
int DistributionField(int listKind, const DistributionClass& c, int kind);

struct DistributionHours {
  int total = 0;
  int remaining = 0;  // of classes whose room is not a room to give out
};
// Over the classes whose field of the kind is the element.
DistributionHours CountDistributionHours(int listKind, const std::vector<DistributionClass>& classes, int kind, int element);
// The hours of the classes in the room whose field of the chosen kind is the
// chosen element; 0 without a chosen element or with a chosen room.
int CountRoomHoursOfChosen(int listKind, const std::vector<DistributionClass>& classes, int room, int chosenKind,
                           int chosenElement);

}  // namespace blocks
