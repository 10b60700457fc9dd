#pragma once
// Chief header of the placement engine and the generation runs: what the
// other subsystems use of them.
#include "generator/condition_account.h"
#include "generator/day_condition_tests.h"
#include "generator/engine_services.h"
#include "generator/multiple_groups.h"
#include "generator/pending_units.h"
#include "generator/possible_cells.h"
#include "generator/ring_choice.h"
#include "generator/run_state.h"
#include "generator/selection.h"
#include "generator/split_units.h"
#include "generator/teacher_day_gaps.h"
#include "generator/teacher_gap_minutes.h"
#include "generator/teacher_marks.h"
#include "generator/teacher_preferences.h"
#include "generator/unit_class_queries.h"
