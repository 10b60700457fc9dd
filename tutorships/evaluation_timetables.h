#pragma once
// "Generar archivo horarios evaluaciones..." and "... uniones...": a
// timetable file written as a copy of the open timetable whose units are
// one unplaced unit per listed group (the evaluation session of its
// teachers) or per union of groups (the teachers of all its groups), under
// a fictitious subject "EVAL" added to the copy. The open timetable stays
// as it was.
#include <string>

#include "platform/types.h"

namespace tutorships {

// Asks the file name (save-as of a timetable file) and writes the copy.
void WriteEvaluationTimetable(platform::WindowHandle owner, bool unions);
// Writes the copy to the path; 1 when written, -1 after an error message.
int WriteEvaluationTimetableTo(const std::string& path, bool unions);

}  // namespace tutorships
