#pragma once
// Separated groups: fictitious groups "GSP" and a number added to units
// whose classes must keep a number of blank cells between them (the group's
// separation word), and the separation fields of groups, rooms and
// teachers as the separation dialogs show them.
#include <string>
#include <vector>

namespace units {

constexpr const char* kSeparatedGroupPrefix = "GSP";

// 1 plus the largest n of the groups abbreviated "GSP" and the two
// characters of n; 1 when there is none.
int NextSeparatedGroupNumber();
// Adds the group "GSP" + NextSeparatedGroupNumber() with the separation
// word: fictitious, linked to no group, alone in its ring, its missing
// cells blocked. Its number, or -1 (nothing added) when memory ran out.
int AddSeparatedGroup(int separationWord);
// Every valid unit given gets the group at the end of its last entry's
// groups; a unit that would grow too long shows "Unidad demasiado larga"
// and stays as it was. The number of units that received it.
int GiveGroupToUnits(int group, const std::vector<int>& units);

// Whether a group, room or teacher carries a separation (a group's word at
// 178, a room's at 148, a teacher's byte 196).
bool HasSeparation(int kind, int element);
// The separation field's label without its colon, ": " and its value.
std::string SeparationFieldText(int kind, int element);

}  // namespace units
