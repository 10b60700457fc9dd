#pragma once
// The substitutions: absences of teachers and groups away on excursions,
// date by date, with the substitutes who cover their classes. Below the
// substitutions window: its list with its order, the substitute-subject
// values and the candidate score with its options, and the automatic
// choice of substitutes, the criteria of the list; and the window itself.
#include "substitutions/automatic_choice.h"
#include "substitutions/candidate_score.h"
#include "substitutions/substitution_criteria.h"
#include "substitutions/substitution_list.h"
#include "substitutions/substitution_order.h"
#include "platform/types.h"

namespace substitutions {

// "Sustituciones..." (1168): opens the substitutions window over the working
// timetable; 1 when it is open.
int OpenSubstitutionsWindow();
platform::WindowHandle SubstitutionsWindowHandle();

}  // namespace substitutions
