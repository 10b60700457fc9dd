#pragma once
// The repair of the linked group (byte 150) and the four disjoint groups
// (bytes 152..155) of every group: both sides of a pair must name each
// other. Run after a timetable is read and when the groups' data window
// opens.
namespace model {

constexpr int kLinkedGroupsRepairedMessage = 297;
constexpr int kDisjointGroupsRepairedMessage = 298;

// Clears every byte that names no group, the group itself, or a group that
// does not name it back; errors 297 and 298 once each when such a byte was
// found. withMultipleWarning: also the warning of every multiple group with
// disjoint groups (CheckDisjointMultipleGroup).
void CheckGroupPartnerBytes(bool withMultipleWarning);

}  // namespace model
