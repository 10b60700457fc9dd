#pragma once
// "Profesores de las asignaturas: Elija profesor de ..." (ELIJAPROASI): the
// classes of one subject given to teachers as classes of no block, or taken
// back; a class tied to a block is untied by taking the teacher out of the
// block entry. Works on the teacher class lists and the subject-teacher
// index the caller built (the index in display order).
#include "platform/types.h"

namespace blocks {

void RunSubjectTeachersDialog(platform::WindowHandle owner, int subject);

}  // namespace blocks
