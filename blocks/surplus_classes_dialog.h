#pragma once
// The rebuild of the teacher class lists that lets the user choose, subject
// by subject, which teacher gives up an unassigned class when the lists
// hold more classes of a subject than its blocks (dialog ElijaProfError).
#include "platform/types.h"

namespace blocks {

// Builds the lists; for each subject with too many classes the dialog asks
// whose class goes ("Aceptar todas" lets the automatic choice finish), and
// `asked`, when given, is set. 1 on success, 0 after a failure or
// "Cancelar".
int BuildTeacherClassListsAsking(platform::WindowHandle owner, bool* asked = nullptr);
// The main-window command: the lists rebuilt with the questions, then
// released; when no subject had too many classes, the notice says so.
void ReviewSurplusTeacherClasses(platform::WindowHandle owner);

}  // namespace blocks
