#pragma once
// Validation of the element rings when a data window opens or closes and when
// a working timetable is built or loaded. A broken ring is reset for the whole
// kind (the user defines it again) and reported; the result is then 0.
namespace model {

// Equivalent-room rings (room byte 146): messages 446, 456, then 236.
int CheckEquivalentRoomRings();
// Complementary-group rings (group byte 177, a lone group points to
// itself): a ring that does not close makes every group point to itself,
// without a message.
int CheckComplementaryGroupRings();
// Linked groups (group byte 146): message 362.
int CheckLinkedGroups();
// The group's linked group, 255 when none or invalid.
int LinkedGroupOf(int group);
// Same-timetable (word 162, message 303) and "Varios prof." (word 186,
// message 419) teacher rings.
int CheckTeacherRings();
// The display order of every kind: an element beyond the count or shown
// twice, or (rooms and teachers) position 0 not showing element 0, resets
// that kind's order to the identity with message 237 + kind. 1 when every
// order was valid.
int CheckElementOrders();

}  // namespace model
