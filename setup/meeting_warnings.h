#pragma once
// Meetings that no teacher attends, found before a run for the warning
// "Reuniones no ficticias sin profesor".
namespace setup {

// 1 when a valid unit has a meeting with an entry without a teacher, the
// subjects of those entries marked (bit 1 of the element marks, the others
// cleared); 0 when none or when the warning is silenced.
int FindMeetingsWithoutTeacher();

}  // namespace setup
