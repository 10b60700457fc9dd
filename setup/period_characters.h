#pragma once
// Two small dialogs over the grid of periods: the periods that count as the
// same hour when teachers with the same timetable are sought
// (PideHorasIguales), and the characters that name each day and period in
// the exported timetables (PideHorasExporta).
#include <array>

#include "platform/types.h"

namespace setup {

// Working characters of the equal hours, one per period: class n shows as
// "1" + n up to 8, "A" + (n - 9) up to 34, then "a" + (n - 35).
char EqualHourCharacter(int classNumber);
std::array<char, 48>& EqualHourCharacters();
// Takes the classes of the model's map as characters.
void LoadEqualHourCharacters();
// Numbers the classes by first appearance of their characters into the map.
void StoreEqualHourCharacters();
// Periods with the same start and end (both set) take the first one's
// character; apply 0 only tells whether something would change (1).
int MarkSameTimePeriodsEqual(int apply);
// Each period gives its character to the later periods totally incompatible
// with it; apply 0 only tells whether something would change (1).
int MarkIncompatiblePeriodsEqual(int apply);
// 1 when two periods share a character.
int HasEqualPeriodMarks();

// "Horarios iguales para profesores": 1 when accepted (the map updated), -1.
int RunEqualHoursDialog(platform::WindowHandle owner);
// "Caracteres de los días y horas para exportar" over 7 day characters and
// two characters per period: 1, or -1 with both restored.
int RunExportCharactersDialog(platform::WindowHandle owner, std::array<char, 7>& days, std::array<char, 96>& periods);

}  // namespace setup
