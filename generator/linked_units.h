#pragma once
// Units tied by day relations (relation words with bit 15): how many of them
// stand on other days than their partners.
namespace generator {

// CountLinkedUnitsOnOtherDays: over the placed units, the day relations to
// placed units of higher number that stand on another day.
int CountLinkedUnitsOnOtherDays();

}  // namespace generator
