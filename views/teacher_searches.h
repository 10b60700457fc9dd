#pragma once
// The Buscar searches of the timetable editor: the next teacher (or free
// room) with a property at the cursor cell or over the week, shown in the
// other grid as the search result while the cursor stays where it is.
#include <functional>

namespace views {

// Preference bytes of the searches.
constexpr int kPrefMorningsAsked = 117;
constexpr int kPrefAfternoonsAsked = 118;

// The search commands (teacher tests, gap searches with their keys, the
// mornings and afternoons, "Aulas libres"); true when the command is one.
// A repeat ("Siguiente", "Anterior") asks nothing.
bool RunTeacherSearchCommand(int command, bool repeat = false);
bool IsTeacherSearchCommand(int command);
// A teacher search with the given test: from the teacher after the search
// position, in the search direction, over the searchable teachers. The
// teacher found (shown in the other grid, the command kept for "Siguiente"),
// or -1 after "No se encuentra".
int RunTeacherSearch(int command, const std::function<bool(int)>& test);

}  // namespace views
