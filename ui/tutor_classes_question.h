#pragma once
// The question asked before work that relies on the principal tutors giving
// their groups more than one class alone.

namespace ui {

// While the initial condition "Mínimas clases tutor" is below 2, asks up to
// five times a run whether to go on with it (string 4198): 1 on "Sí" or when
// not asked, 0 on "No".
int ConfirmMinTutorClasses();

}  // namespace ui
