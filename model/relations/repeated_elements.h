#pragma once
// Strip and restore of the rooms and teachers that a unit names more than
// once (allowed by bits 6 and 7 of the repetition option byte). Editors,
// report windows and runs strip them while they work and put them back from
// the RepeatedElementSaveList when they end.
#include <cstdint>
#include <vector>

namespace model {

constexpr int kRepetitionOptionOffset = 1193;  // ParameterBlock byte
constexpr int kRepeatRoomsAllowed = 0x40;
constexpr int kRepeatTeachersAllowed = 0x80;

// Options of StripRepeatedBlockElements.
constexpr int kStripSave = 1;
constexpr int kStripLeaveRooms = 2;
constexpr int kStripLeaveTeachers = 4;

// The repetition option byte of the ParameterBlock.
int RepetitionOptions();

// Strips the repeated rooms and teachers of every valid unit; with kStripSave
// what is stripped is kept in the save list for RestoreBlockElements.
void StripRepeatedBlockElements(int options);
// Puts back what the last saving strip took out, where the unit still holds
// the entry it was taken from; free = 1 then drops the save list.
void RestoreBlockElements(int free);
// Keeps only the first entry of each room (kind 2, multiple rooms excepted)
// or teacher (kind 3) in every valid unit, for good.
void RemoveRepeatedElements(int kind);

// The save list as words (empty when none exists), for tests and the undo.
const std::vector<std::uint16_t>& RepeatedElementSaveList();
bool HasRepeatedElementSaveList();

}  // namespace model
