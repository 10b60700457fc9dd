#pragma once
// The marks the Poner/Cambiar passes and restarts put on elements and units
// to choose which placed units to take out: the elements the marked units
// use (bit 0 a group, bit 1 a room, bit 2 a teacher), the relatives of a
// unit, and the taking out of units implicated with the difficult units.
#include <cstdint>
#include <vector>

#include "model/model.h"

namespace runs {

// The linked groups of a group record: kLinkedGroups group numbers from
// byte kLinkedGroupsOffset on.
constexpr int kLinkedGroupsOffset = 152;
constexpr int kLinkedGroups = 4;

constexpr int kMarkGroup = 0x01;
constexpr int kMarkRoom = 0x02;
constexpr int kMarkTeacher = 0x04;

// ElementMarks: one byte per element number, for every kind at once.
void ClearElementMarks();
// The unit's rooms with every room of their structure or ring, its teachers
// and its groups with their linked groups get their bits.
void MarkUnitElements(int unit);
// 1 when a room (or a room of its multiple-room chain), a teacher or a group
// of the unit carries its bit.
int UnitSharesMarkedElement(int unit);
// The element marks as they stand, and the same test against such a copy:
// a list builder whose marks grow with the units it takes out still tests
// against the marks of the unit it started from.
std::vector<std::uint8_t> CopyElementMarks();
int UnitSharesElementIn(int unit, const std::vector<std::uint8_t>& marks);
// 1 when a group of the unit that is no multiple group carries its bit.
int UnitSharesMarkedGroup(int unit);
// The unit's chain and the chains of the units its members name in their
// relation words get bits in table (one byte per unit); nothing for a unit
// whose relatives are kept out of the run.
void MarkUnitRelatives(int unit, std::uint8_t* table, int bits);
// The next room of the room's ring of equivalent rooms.
int NextRoomOfRing(int room);

// Calls visit(room) for every room of the room: a multiple room's chain of
// larger rooms, or an ordinary room's ring of equivalent rooms.
template <typename Visit>
void ForEachRoomOfRoom(int room, Visit visit) {
  if (room <= 0) return;
  const int rooms = model::ElementCountOfKind(2);
  if (model::GetRoomMaxClasses(room) != 0) {
    for (int r = room, step = 0; r > 0 && step < rooms; r = model::GetLargerRoom(r), ++step) visit(r);
    return;
  }
  for (int r = room, step = 0; step < rooms; ++step) {
    visit(r);
    r = NextRoomOfRing(r);
    if (r == room || r <= 0) break;
  }
}
// Takes out, from the first pending position - 1 down to lowerBound, up to
// count placed units that share an element with a difficult pending unit:
// the number taken out.
int RemoveImplicatedUnits(int lowerBound, int count);

}  // namespace runs
