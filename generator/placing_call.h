#pragma once
// What one call of PlaceUnit keeps while it walks the chain: the level its
// conditions are tested at, where it stands in the chain, word 0 of the
// ViolatedConditionMask, and the conditions it sets in the global words.
#include <bitset>
#include <cstdint>

#include "generator/class_counters.h"

namespace generator {

struct PlacingCall {
  int unit = 0;   // the unit the chain is entered at
  int cell = 0;   // and its cell
  int level = 0;  // the effective level: -1 with the editor flag on
  bool editor = false;
  bool selection = false;  // the form with a day-hour selection
  bool elements = true;    // rooms and teachers are entered (not in a selection that holds the chain)
  bool gapsEveryUnit = false;
  int position = 1;        // of the current unit in the chain, from 1
  bool last = false;       // the current unit is the last of its chain
  int currentUnit = 0;
  int chargedKinds = 0;    // relaxed preference kinds charged in this call
  std::uint32_t word0 = 0;
  std::bitset<256> difficultGroups;  // groups whose difficult class of the day is counted
  bool shiftChanged[2] = {false, false};  // a teacher's shift became used (for the global bands)
};

// Sets bit n of the ViolatedConditionMask (bits 32..95 in the global words).
void SetCondition(PlacingCall& call, int bit);
// Sets the bit and records the element for it.
void SetConditionOf(PlacingCall& call, int bit, int kind, int element);
// A refused placement: bit 0 with the condition's own bit, the element
// recorded for it.
void Refuse(PlacingCall& call, int bit, int kind, int element);
// Whether a condition with when-word W, exceeded by `excess`, is enforced at
// the call's level.
bool Enforced(const PlacingCall& call, int word, int excess);
// Charges relaxed preference kind k once per call: the run's credit falls by
// 1 (unless word 29 lets a unit break several) and a credit below 0 refuses.
void ChargeKind(PlacingCall& call, int kind);

// The condition tests of a teacher's, a group's, a room's and a subject's
// class as the placing enters it (the occupancy and counters included).
void PlaceTeacherClass(PlacingCall& call, const ClassCell& c, int teacher, int subject);
void PlaceRoomClass(PlacingCall& call, const ClassCell& c, std::uint8_t* entry);
void PlaceGroupClass(PlacingCall& call, const ClassCell& c, int group, bool groupEdge, bool difficult);
void PlaceCellLoads(PlacingCall& call, const ClassCell& c);

}  // namespace generator
