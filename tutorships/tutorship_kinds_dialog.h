#pragma once
// "Elija tutorías" (EligeTiposTutoria): which of the tutorship kinds found
// the tutorships window lists.
#include "tutorships/tutorship_table.h"

namespace tutorships {

// Marks the kinds chosen in the table's kind marks: the number chosen, or
// -2 for "Cancelar".
int ChooseTutorshipKinds(TutorshipTable& table);

}  // namespace tutorships
