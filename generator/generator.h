#pragma once
// Chief header of the placement engine and the generation runs: what the
// other subsystems use of them.
#include "generator/engine_services.h"
#include "generator/multiple_groups.h"
#include "generator/possible_cells.h"
#include "generator/ring_choice.h"
#include "generator/run_state.h"
