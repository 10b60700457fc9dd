#pragma once
// The teachers who teach one group in more than one class: over the listed
// units ("Profesores con varias asignaturas en un grupo...") or over all
// blocks ("Profesores con varias clases en un grupo..."), shown in
// ProfGrupoMas1, which sorts them, keeps their teachers as a selection and
// prints them.
#include <vector>

#include "platform/types.h"

namespace units {

// One class in which a teacher teaches a group another class also has.
struct TeacherGroupFinding {
  int number = 0;  // the unit or block
  int group = 0;
  int teacher = 0;
};

// The findings over the units of the list (valid, with a group that is not
// multiple), or over every block.
std::vector<TeacherGroupFinding> FindTeacherGroupRepeatsInUnits();
std::vector<TeacherGroupFinding> FindTeacherGroupRepeatsInBlocks();

// The commands: the findings in ProfGrupoMas1 (also when there are none).
void ListTeacherGroupRepeatsInUnits(platform::WindowHandle owner);
void ListTeacherGroupRepeatsInBlocks(platform::WindowHandle owner);

}  // namespace units
