#pragma once
// "AnadeUnidadSimple" (or "AnadeUnidadSimple1"): simple units (one subject,
// one teacher, the chosen groups or none) added one after another, beside
// the classes the chosen teacher already has; a lone class without room can
// be deleted from there.
#include <functional>
#include <vector>

#include "platform/types.h"

namespace units {

// Appends the simple block or unit (list kind 4 or 6): one entry of the
// subject, the teacher and the groups, room 0 (a unit not placed). Its
// number, or 0.
int AddSimpleRecord(int listKind, int subject, int teacher, const std::vector<int>& groups);
// Whether the unit has exactly one entry, no relation words and is alone in
// its chain.
bool IsLoneSingleEntryUnit(int unit);
// The same for a block or unit (list kind 4 or 6): a block without
// incompatible blocks.
bool IsLoneSingleEntryRecord(int listKind, int number);

// Runs the dialog over the units (list kind 6) or the blocks (4, with the
// blocks window's deletion of a block) with the subject position to select
// (-1 none); the groups whose byte in the element mark array is not 0 start
// selected. -2 when the user left with "Salir" or an addition failed.
int RunSimpleUnitDialog(platform::WindowHandle owner, int subjectPosition, int listKind = 6,
                        std::function<bool(int block)> deleteBlock = nullptr);

}  // namespace units
